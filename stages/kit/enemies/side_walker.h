// The side walker: the one mover of the enemies that come in over the left
// or right edge and cross the screen sideways at their speed, firing by their
// own rule; a walker may halt to fire, and a row may have it drift down for
// a while first. It goes once past its exit; a halted one that stands off
// screen goes too, since it would fire on from out of sight.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

// Where a crosser leaves: heading left once its centre is past the edge and
// heading right once wholly beyond it; or 50 px beyond either edge (or
// wholly past it, whichever comes first, unless its kind is bound by the
// line alone).
enum class FlyerExit { kOwnWidth, kPastFifty };

struct SideWalkerRow {
  float speed;  // px/s across
  bool mirroredHeadingRight = false;  // its picture faces left (false) or right
  FlyerExit exit = FlyerExit::kOwnWidth;
  // For its first driftMs after kPropSpawnTime it drifts down: half its pace
  // across, as much down.
  int driftMs = 0;
};

class SideWalker : public EnemyController<KitShot> {
 public:
  // Side 0 from the left at x, 1 from the right at 800 − x, 2 either (one
  // draw of the new sprite's random).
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
  void Step(Sprite* walker, bool right, float dt);
  bool Stays(Sprite* walker, bool right);

  SideWalkerRow row_;
};
