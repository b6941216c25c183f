// Stage vessa's balls: the kit's fan balls with vessa's row, each from a
// corner drawn at random.
#pragma once

#include "stages/kit/enemies/fan_ball.h"

class VessaBallEnemy : public FanBall {
 public:
  VessaBallEnemy();
  // One ball at (x, y) or (800 − x, y), chosen at random.
  void Spawn(float x, float y);
};

EnginePtr<VessaBallEnemy> CreateVessaBallEnemy();
