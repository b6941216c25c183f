// The fan volley of runners that cross the screen: a few fans of three shots
// about the way the runner goes, all from one point, each fan a little
// faster than the one before, so that they part only as they fly. The shots
// are the kit's bullets ("ammo" that leaps clear at 800 px/s, then drifts).
#pragma once

#include <array>

#include "stages/kit/bullets/kit_shot.h"

struct FanVolleyRow {
  int fans;
  float firstSpeed;  // px/s of the first fan
  float speedStep;   // added for each next fan
  std::array<float, 3> spread;  // offsets of a fan's shots from the heading, in order
};

// One volley from (x, y) about `heading`.
void FireFanVolley(KitShot& shots, float x, float y, float heading, const FanVolleyRow& row);

// The heading of a runner that crosses the screen: right or left.
float CrossingHeading(Sprite* runner);
