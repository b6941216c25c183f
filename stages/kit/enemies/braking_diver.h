// Braking divers: they dive from the top, brake once past a line, climb out
// after a while and leave above the screen, firing a pair of bullets opened
// by their depth (±y/100 rad) as they go. A stage's kind is its enemy and
// bullet rows and the diver's numbers.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

struct BrakingDiverRow {
  int32_t pairMs;              // between pairs, + pairEasyExtraMs × g_difficulty
  int32_t pairEasyExtraMs;
  int32_t startValue = 2000;   // its speed value; it moves at value / divisor px/s
  float divisor = 7;
  float brakeBelow = 200;      // below this y the dive loses one of its value a frame
  int32_t climbFromMs = 2500;  // from this age it climbs at what speed it has left
  int32_t goneFromMs = 3000;   // from this age it goes once above goneAbove
  float goneAbove = -50;
};

class BrakingDiver : public EnemyController<KitShot> {
 public:
  BrakingDiver(const EnemyKind& kind, const ShotRow& shot, const BrakingDiverRow& row);
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* diver, float dt) override;

 private:
  BrakingDiverRow row_;
};

EnginePtr<BrakingDiver> CreateBrakingDiver(const EnemyKind& kind, const ShotRow& shot, const BrakingDiverRow& row);
