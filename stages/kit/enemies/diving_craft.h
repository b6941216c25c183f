// Diving craft: enemies that dive from the top edge along a fixed heading
// (0 down, positive toward the right) and, once they are a few px into the
// screen, fire a pair of bullets every interval, `pairOffset` either side of
// the heading (a curling row turns the first one way, the second the other).
// One that leaves by a side would fire on from out of sight: it goes there,
// as below the bottom, unless its kind is bound by the bottom alone. Each
// stage's kind is a row.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

struct DivingCraftRow {
  int32_t interval;   // ms between pairs on standard
  int32_t easyExtra;  // added per step of g_difficulty
  float pairOffset;   // rad either side of the heading
  float speed = 450;  // px/s along the heading
};

class DivingCraft : public EnemyController<KitShot> {
 public:
  DivingCraft(const EnemyKind& kind, const DivingCraftRow& row, const ShotRow& shots);

  // One craft at (x, y) along `heading`.
  void Spawn(float x, float y, float heading);

 protected:
  bool Update(Sprite* craft, float dt) override;

 private:
  const DivingCraftRow& row_;
};

EnginePtr<DivingCraft> CreateDivingCraft(const EnemyKind& kind, const DivingCraftRow& row, const ShotRow& shots);
