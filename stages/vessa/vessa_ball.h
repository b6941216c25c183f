// Stage vessa's balls: they drop in near a top corner, fire fans toward the
// middle every two seconds and roll out sideways after five.
#pragma once

#include "stages/enemy_controller.h"

class VessaBallShot : public EnemyShotController {
 public:
  VessaBallShot();
  // One bullet with its flash: it creeps for 90 ms, then flies along the
  // angle (0 down) at `speed` px/s.
  void Spawn(float x, float y, float angle, float speed);

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

class VessaBallEnemy : public EnemyController<VessaBallShot> {
 public:
  VessaBallEnemy();
  // One ball at (x, y) or (800 − x, y), chosen at random.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* ball, float dt) override;
};

EnginePtr<VessaBallEnemy> CreateVessaBallEnemy();
EnginePtr<VessaBallShot> CreateVessaBallShot();
