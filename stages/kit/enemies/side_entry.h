// Side entries: enemies that walk in over the left or the right edge until
// they are `line` px inside it (x 50 or 750), then sink straight down at the
// same speed. One from the right starts at 800 − x, walks left and is drawn
// mirrored unless its row says the left one is. Past the line the stage's
// hook may fire, every frame; below the screen the enemy goes. Each stage's
// kind is a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

struct SideEntryRow {
  float line = 50;    // px inside the edge where it turns down
  float speed = 200;  // px/s, in and down
  bool mirrorLeft = false;  // true: the one from the left is the mirrored one
};

class SideEntry : public EnemyController<KitShot> {
 public:
  // One enemy at (x, y) entering from the left (side 0) or at (800 − x, y)
  // from the right (side 1).
  void Spawn(float x, float y, int side);

 protected:
  SideEntry(const EnemyKind& kind, const SideEntryRow& row, const ShotRow& shots);
  // At the spawn: its own values.
  virtual void Equip(Sprite* /*enemy*/) {}
  // Once a frame while it is past its line.
  virtual void Fire(Sprite* /*enemy*/, bool /*fromLeft*/) {}
  bool Update(Sprite* enemy, float dt) final;

 private:
  const SideEntryRow& row_;
};
