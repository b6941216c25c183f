/*
 * Turns the angle convention of aiming.h into aims and steps; each step goes through
 * Sprite::MoveBy.
 */
#include "stages/kit/bullets/aiming.h"

#include <cmath>

bool AimAt(float x, float y, float targetX, float targetY, float& angle) {
  if (y < targetY) {
    // With the shooter at (100, 0) and the target at (0, 100), atan(100 / −100) = −0.785, and the
    // (sin, cos) of that steps left and down toward the target.
    angle = std::atan((x - targetX) / (y - targetY));
    return true;
  }
  if (y > targetY) {
    angle = std::atan((x - targetX) / (y - targetY)) + kHalfTurn;
    return true;
  }
  return false;
}

float AimAlways(float x, float y, float targetX, float targetY, float angle) {
  if (AimAt(x, y, targetX, targetY, angle)) return angle;
  if (x < targetX) return kQuarterTurn;
  if (x > targetX) return -kQuarterTurn;
  return angle;
}

void StepAlong(Sprite* sprite, float angle, float distance) {
  sprite->MoveBy(std::sin(angle) * distance, std::cos(angle) * distance);
}

void StepAlongTurned(Sprite* sprite, float angle, float distance) {
  // cos(a − 1.57) is sin a and sin(a + 1.57) is cos a, up to the rounding of 1.57.
  sprite->MoveBy(std::cos(angle - kQuarterTurn) * distance, std::sin(angle + kQuarterTurn) * distance);
}

void StepCrosswise(Sprite* sprite, float angle, float distance) {
  sprite->MoveBy(-(std::cos(angle) * distance), std::sin(angle) * distance);
}
