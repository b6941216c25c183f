// Stage vessa's cat troupes: five cats in single file that walk in from one
// side, dip down in a half circle and walk back out; the leader drops pairs
// of arc bullets that hang for two seconds, then drift away.
#pragma once

#include "stages/enemy_controller.h"

class VessaArcShot : public EnemyShotController {
 public:
  VessaArcShot();

  // One bullet at (x, y); after 2 s it drifts along the angle (0 down).
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

class VessaCatTroupeEnemy : public EnemyController<VessaArcShot> {
 public:
  VessaCatTroupeEnemy();

  // Five cats at height y: direction 0 heads right from x (the others
  // behind it to the left), any other heads left.
  void Spawn(float x, float y, int direction);

 protected:
  bool Update(Sprite* cat, float dt) override;

 private:
  void FireVolley(Sprite* cat);
};

EnginePtr<VessaCatTroupeEnemy> CreateVessaCatTroupeEnemy();
EnginePtr<VessaArcShot> CreateVessaArcShot();
