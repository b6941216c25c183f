// Quilla's corner flyer: it comes in near a corner, crosses the screen
// diagonally and every so often fires a wedge of sixteen bullets in a random
// direction.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class QuillaCornerFlyer final : public EnemyController<KitShot> {
 public:
  QuillaCornerFlyer();
  // Corner 1 at (x, y) heading right and down, 2 at (x, 600 − y) right and
  // up, 3 at (800 − x, y) left and down, 4 at (800 − x, 600 − y) left and up;
  // 0 draws one of the four.
  void Spawn(float x, float y, int corner);

 protected:
  bool Update(Sprite* flyer, float dt) override;

 private:
  void Wedge(Sprite* flyer);
};

EnginePtr<QuillaCornerFlyer> CreateQuillaCornerFlyer();
