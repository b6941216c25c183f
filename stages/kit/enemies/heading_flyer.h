// The heading flyer: an enemy that flies straight along the heading it was
// spawned with and fires by its own rule. It goes once below the screen, or
// once wholly past a side edge (or the top, heading up): out there it would
// fire on from out of sight; a kind bound by the bottom alone flies on
// outside the sides while it heads down.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

struct HeadingFlyerRow {
  float speed;  // px/s
  // Nonzero: its picture turns at this rate (rad/s) and the heading is kept
  // apart, in thousandths of a radian (kPropLocal76).
  float spin = 0;
};

class HeadingFlyer : public EnemyController<KitShot> {
 public:
  // One flyer at (x, y) along `heading` (0 down the screen, rising toward +x).
  void Spawn(float x, float y, float heading);

 protected:
  HeadingFlyer(const EnemyKind& kind, const HeadingFlyerRow& row, EnginePtr<KitShot> shots);

  // At the spawn: the flyer's own values.
  virtual void Equip(Sprite* /*flyer*/) {}
  // After its step: what it fires now.
  virtual void Fire(Sprite* /*flyer*/) {}

  bool Update(Sprite* flyer, float dt) final;
  // The heading it flies along.
  float Heading(Sprite* flyer) const;

 private:
  HeadingFlyerRow row_;
};
