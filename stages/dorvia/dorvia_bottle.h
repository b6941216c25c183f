// Dorvia's bottle: a vertical sinker. One of the first look, destroyed, leaves
// no drops but an unseen strike on the player's place of that moment.
#pragma once

#include "stages/kit/enemies/vertical_sinker.h"

class DorviaBottle final : public VerticalSinker {
 public:
  DorviaBottle();
  // One bottle at (x, y) in look 0 or 1.
  void Spawn(float x, float y, int frame);

 protected:
  void LeaveDrops(Sprite* dying) override;
};

EnginePtr<DorviaBottle> CreateDorviaBottle();
