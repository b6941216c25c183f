// Hessla's looping chains: a train of three enters along the top or bottom
// from a side, swings into a loop of radius 280 once past the middle, fires
// one ring each five seconds after it came, and after six seconds leaves the
// loop on the far side and flies on out.
#pragma once

#include "stages/kit/enemies/sun_train.h"

class HesslaChain final : public SunTrain {
 public:
  HesslaChain();
  // Corner 1: (x, y) running right, looping down; 2: right, looping up;
  // 3: left, looping down; 4: left, looping up.
  void Spawn(float x, float y, int corner);

 protected:
  bool Update(Sprite* member, float dt) override;
};

EnginePtr<HesslaChain> CreateHesslaChain();
