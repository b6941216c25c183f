// Stage vessa's surfers: they cross the screen at 250 px/s scattering single
// bullets in random directions, each shot marked by a ripple.
#pragma once

#include "stages/kit_shot.h"

class VessaSurferEnemy : public EnemyController<KitShot> {
 public:
  VessaSurferEnemy();
  // Side 0: at (x, y) travelling right; 1: at (800 − x, y) travelling left;
  // 2: either at random.
  void Spawn(float x, float y, int side);

 protected:
  bool Update(Sprite* surfer, float dt) override;
};

EnginePtr<VessaSurferEnemy> CreateVessaSurferEnemy();
