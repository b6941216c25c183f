// Directions of stage sprites. Angle 0 points down the screen; a sprite at
// angle a moving d pixels goes (sin a, cos a) × d. The game writes its turns
// as the decimals 1.57, 3.14 and 6.28.
#pragma once

#include "engine/tavrenix.h"

constexpr float kQuarterTurn = 1.57f;
constexpr float kHalfTurn = 3.14f;
constexpr float kFullTurn = 6.28f;

// The aim from (x, y) at a target: atan((x − tx) / (y − ty)), plus 3.14 when
// the shooter is below the target. Level with it there is no answer and the
// angle stays as it is; the result says whether it was set.
bool AimAt(float x, float y, float targetX, float targetY, float& angle);

// The same for shooters that must always turn: level with the target they
// aim straight along the line to it (on the target itself the angle stays).
float AimAlways(float x, float y, float targetX, float targetY, float angle);

// Moves the sprite `distance` pixels along the angle: x by sin, y by cos.
void StepAlong(Sprite* sprite, float angle, float distance);

// The enemies' form of the same step: x by cos(a − 1.57), y by sin(a + 1.57).
void StepAlongTurned(Sprite* sprite, float angle, float distance);

// A third form: x by −cos a, y by sin a (angle 0 flies left, 1.57 down).
void StepCrosswise(Sprite* sprite, float angle, float distance);
