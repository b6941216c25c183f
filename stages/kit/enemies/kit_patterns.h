// Shapes that the enemies of several stages share: where a side-entering
// enemy starts, when one has gone past an edge for good, rings of bullets,
// and the windowed shot counter.
#pragma once

#include <cstdint>

#include "engine/tavrenix.h"
#include "stages/kit/bullets/aiming.h"

// Side 0: at (x, y), mirrored, heading right (kPropDirection 1); side 1: at
// (800 − x, y), heading left (kPropDirection 0); side 2: either, by one
// draw of the sprite's random (above 5 of 10: side 0). True for side 0.
bool EnterFromSide(Sprite* sprite, float x, float y, int side);

enum class ScreenEdge { kLeft, kRight, kTop, kBottom };
// Wholly beyond that edge of the screen: an enemy there would fire on from
// out of sight, so it goes.
bool PastEdge(Sprite* sprite, ScreenEdge edge);

// Its screen y beyond the screen's height plus its own: the bottom bound of
// the enemies that fly down and out.
bool PastBottomBound(Sprite* sprite);

// A ring of `count` headings from 0, a full turn shared out, each passed to `fire`.
template <class Fire>
void FireRing(int count, Fire&& fire) {
  float heading = 0;
  for (int i = 0; i < count; ++i) {
    fire(heading);
    heading += kFullTurn / static_cast<float>(count);
  }
}

// A spread of `count` headings `step` apart about `centre`, in the order
// centre, +1, −1, +2, −2 steps…, each passed to `fire`.
template <class Fire>
void FireSpread(float centre, int count, float step, Fire&& fire) {
  for (int i = 0; i < count; ++i) {
    const int k = (i + 1) / 2;
    fire(i % 2 == 1 ? centre + static_cast<float>(k) * step : centre - static_cast<float>(k) * step);
  }
}

// The windowed shot counter: windows k = 1..count at period × k < age <
// period × k + length; each fires only when every earlier one has (the
// counter in `counterProp` counts down from count + 1), so a window that a
// long frame skips ends the firing. Answers the window that fires now, or 0.
int32_t WindowedShot(Sprite* sprite, int32_t age, int32_t period, int32_t length, int32_t count, int counterProp);
