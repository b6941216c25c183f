// Hessla's ghost cats: one comes out of nothing where the flow says, stands,
// fires one beam in a random direction two seconds after it came (two on
// standard), then fades away. Shots reach it only while it is more than half
// shown.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/enemies/enemy_controller.h"

class HesslaGhostCat final : public EnemyController<TwoPartBeam> {
 public:
  HesslaGhostCat();
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* ghost, float dt) override;
};

EnginePtr<HesslaGhostCat> CreateHesslaGhostCat();
