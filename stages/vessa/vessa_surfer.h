// Stage vessa's surfers: they cross the screen at 250 px/s scattering single
// bullets in random directions, each shot marked by a ripple.
#pragma once

#include "stages/enemy_controller.h"

class VessaSurferShot : public EnemyShotController {
 public:
  VessaSurferShot();
  // One bullet flying along the angle (0 down) at 100 px/s.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

class VessaSurferEnemy : public EnemyController<VessaSurferShot> {
 public:
  VessaSurferEnemy();
  // Side 0: at (x, y) travelling right; 1: at (800 − x, y) travelling left;
  // 2: either at random.
  void Spawn(float x, float y, int side);

 protected:
  bool Update(Sprite* surfer, float dt) override;
};

EnginePtr<VessaSurferEnemy> CreateVessaSurferEnemy();
EnginePtr<VessaSurferShot> CreateVessaSurferShot();
