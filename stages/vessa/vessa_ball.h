// Stage vessa's balls: they drop in near a top corner, fire fans toward the
// middle every two seconds and roll out sideways after five.
#pragma once

#include "stages/kit_shot.h"

class VessaBallEnemy : public EnemyController<KitShot> {
 public:
  VessaBallEnemy();
  // One ball at (x, y) or (800 − x, y), chosen at random.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* ball, float dt) override;
};

EnginePtr<VessaBallEnemy> CreateVessaBallEnemy();
