// Stage vessa's cat troupes: five cats in single file that walk in from one
// side, dip down in a half circle and walk back out; the leader drops pairs
// of arc bullets that hang for two seconds, then drift away.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

class VessaCatTroupeEnemy : public EnemyController<KitShot> {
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
