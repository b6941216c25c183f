// Spirals of creeping rings: rings of ten bullets 0.628 rad apart, each ring
// turned 0.1 rad further and 10 px/s faster than the last (40 up to 160, then
// 40 again with the next look); every bullet creeps 0.7 px a frame for its
// first milliseconds, then flies at the speed its ring gave it.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

// The row of such bullets: they creep for `creepMs`, then fly at their own speed.
ShotRow CreepingRingBullets(ShotKind logs, const char* image, int layer, int damage, float scale = 0,
                            int creepMs = 30);

// Where a spiral stands: the next ring's turn and speed, the rings fired and
// the looks begun. The owner keeps it and starts it afresh where its Part says.
struct RingSpiral {
  static constexpr int kBullets = 10;
  static constexpr float kSpacing = 0.628f;
  static constexpr float kTurnPerRing = 0.1f;
  static constexpr float kFirstSpeed = 40;
  static constexpr float kSpeedStep = 10;
  static constexpr float kTopSpeed = 160;

  float offset = 0;
  float speed = kFirstSpeed;
  int32_t rings = 0;
  int32_t looks = 0;

  // One ring: `fire(angle, speed, look)` for each bullet, then the spiral moves on.
  template <class Fire>
  void FireRing(Fire&& fire) {
    for (int k = 0; k < kBullets; ++k) fire(static_cast<float>(k) * kSpacing + offset, speed, looks % 3);
    offset += kTurnPerRing;
    speed += kSpeedStep;
    if (speed > kTopSpeed) {
      speed = kFirstSpeed;
      ++looks;
    }
    ++rings;
  }
};
