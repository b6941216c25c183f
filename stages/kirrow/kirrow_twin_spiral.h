// The opening both bosses of the stage share: a mirrored arrow spiral of 69
// pairs per 9-second cycle, a half-circle fan, and a side step across the
// screen (100 ↔ 700) late in each cycle. Each boss keeps its own state and
// fires its own bullets.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

struct TwinSpiral {
  int32_t lastArrowStep = 0;
  int32_t lastFan = 0;
  int32_t cycleStart = 0;  // also the jitter cycle of the later phases
  float angle = 0;
  float speed = 60;
  int32_t steps = 0;
  bool stepRight = true;

  // Back to the start values, the cycle starting now.
  void Reset(bool firstStepRight);
  // One frame of the opening at the boss.
  void Run(Sprite* boss, float dt, KitShot& arrows, KitShot& fans);
};
