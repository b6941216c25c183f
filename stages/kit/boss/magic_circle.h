// The magic circle a boss opens under itself for a spell: the circle widens
// flat (four times as fast across as up) with its round glow under it, both
// shown from the first step, until the circle is `width` across.
#pragma once

#include "engine/tavrenix.h"

struct MagicCircleSize {
  float width;   // percent across, of the circle and of its glow both ways
  float height;  // percent up, of the circle
};

// One frame of the opening; once open, nothing changes.
void OpenMagicCircle(Sprite* circle, Sprite* glow, float dt, const MagicCircleSize& size);
