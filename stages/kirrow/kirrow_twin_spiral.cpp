/*
 * Runs one boss's shared opening from the engine clock. Reset seeds the timers and start values,
 * and Run, called each frame, fires mirrored arrow pairs and a fan on separate timers. It also
 * restarts the spiral every 9 s and slides the boss sideways late in each cycle.
 */
#include "stages/kirrow/kirrow_twin_spiral.h"

#include "game/globals.h"

namespace {

constexpr int kArrowStepMs = 40;
constexpr int32_t kPairsPerCycle = 69;
constexpr float kAngleStep = 0.1f;
constexpr float kSpeedStep = 5;
constexpr float kFirstSpeed = 60;
constexpr float kFullTurn = 6.28f;
constexpr int kFanMs = 300, kFanEasyExtra = 200;
constexpr int kFanSize = 11;
constexpr float kFanFrom = -1.57f, kFanStep = 0.314f;
constexpr float kFanSpeed = 80;
constexpr int kCycleMs = 9000;
constexpr int kSideStepFrom = 5000, kSideStepTo = 8000;
constexpr float kSideSpeed = 350;
constexpr float kLeftX = 100, kRightX = 700;

}  // namespace

void TwinSpiral::Reset(bool firstStepRight) {
  lastArrowStep = 0;
  lastFan = 0;
  cycleStart = g_engine->GetTimeMs();
  angle = 0;
  speed = kFirstSpeed;
  steps = 0;
  stepRight = firstStepRight;
}

void TwinSpiral::Run(Sprite* boss, float dt, KitShot& arrows, KitShot& fans) {
  const int32_t now = g_engine->GetTimeMs();
  if (now - lastArrowStep > kArrowStepMs) {
    lastArrowStep = now;
    steps += 1;
    // Steps past 69 keep counting without firing until the cycle restarts; the last pair flies at
    // angles 6.9 and 6.28 − 6.9, at speed 60 + 69 × 5 = 405.
    if (steps <= kPairsPerCycle) {
      angle += kAngleStep;
      speed += kSpeedStep;
      arrows.Spawn(boss->GetX(), boss->GetY(), angle, speed);
      arrows.Spawn(boss->GetX(), boss->GetY(), kFullTurn - angle, speed);
    }
  }
  // The gap grows with difficulty: 0 gives over 300 ms and 2 gives over 700 ms; the 11 bullets
  // span −1.57 to +1.57 rad in 0.314 steps.
  if (now - lastFan > kFanMs + kFanEasyExtra * g_difficulty) {
    lastFan = now;
    for (int i = 0; i < kFanSize; ++i) {
      fans.Spawn(boss->GetX(), boss->GetY(), kFanFrom + kFanStep * static_cast<float>(i), kFanSpeed);
    }
  }
  if (now - cycleStart > kCycleMs) {
    angle = 0;
    speed = kFirstSpeed;
    steps = 0;
    cycleStart = now;
    stepRight = !stepRight;
  }
  const int32_t inCycle = now - cycleStart;
  // The boss moves only between 5 and 8 s into a cycle and is clamped at 100 and 700; at 350 px/s
  // the 600 px crossing takes about 1.7 s, inside that window.
  if (kSideStepFrom < inCycle && inCycle < kSideStepTo) {
    if (stepRight && boss->GetX() <= kRightX) {
      boss->SetX(boss->GetX() + kSideSpeed * dt);
      if (boss->GetX() > kRightX) boss->SetX(kRightX);
    } else if (!stepRight && boss->GetX() >= kLeftX) {
      boss->SetX(boss->GetX() - kSideSpeed * dt);
      if (boss->GetX() < kLeftX) boss->SetX(kLeftX);
    }
  }
}
