// Stage vessa's airplanes: they fly straight down and fire rings of bullets
// that burst out, hover, then fly once at the player.
#pragma once

#include "stages/enemy_controller.h"

class VessaAirplaneShot : public EnemyShotController {
 public:
  VessaAirplaneShot();

  // One bullet at (x, y) bursting out along the angle (0 down the screen).
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

class VessaAirplaneEnemy : public EnemyController<VessaAirplaneShot> {
 public:
  VessaAirplaneEnemy();

  // One airplane at (x, y).
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* airplane, float dt) override;
};

EnginePtr<VessaAirplaneEnemy> CreateVessaAirplaneEnemy();
EnginePtr<VessaAirplaneShot> CreateVessaAirplaneShot();
