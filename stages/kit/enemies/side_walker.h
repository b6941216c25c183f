// The side walker: an enemy that comes in over the left or right edge and
// walks straight across at its speed, firing by its own rule; a walker may
// halt to fire. It goes once past the far edge; a halted one that stands off
// screen goes too, since it would fire on from out of sight.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

struct SideWalkerRow {
  float speed;  // px/s across
  // true: it goes once its screen x is past goneLeft (walking left) or
  // goneRight (walking right), in place of the screen's own edges.
  bool ownBounds = false;
  float goneLeft = 0;
  float goneRight = 0;
};

class SideWalker : public EnemyController<KitShot> {
 public:
  // Side 0 from the left at x, 1 from the right at 800 − x, 2 either (one
  // draw of the new sprite's random). A walker from the right is mirrored.
  void Spawn(float x, float y, int side);

 protected:
  SideWalker(const EnemyKind& kind, const SideWalkerRow& row, EnginePtr<KitShot> shots);

  // At the spawn, once placed: the walker's own values.
  virtual void Equip(Sprite* /*walker*/) {}
  // Before its step: what it fires now; false holds it still this frame.
  virtual bool BeforeStep(Sprite* /*walker*/) { return true; }
  // After its step: what it fires from where it now stands.
  virtual void AfterStep(Sprite* /*walker*/) {}

  bool Update(Sprite* walker, float dt) final;

 private:
  SideWalkerRow row_;
};
