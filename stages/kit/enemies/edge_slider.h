// Enemies that ride an edge of the screen: sliders come in from the left or
// right edge, stand, fire for a while and leave; droppers fall from above and
// spring once when they pass a line drawn at random at their spawn. A stage's
// kind is a row; what they fire is the stage's.
#pragma once

#include <cstdint>

#include "engine/tavrenix.h"

struct EdgeSlideRow {
  float slideSpeed;  // px/s in from the edge
  int32_t slideMs;   // it slides only while younger than this
  float inset;       // where it stops: this far in from the edge
  int32_t fireFromMs;
  int32_t restAtMs;  // back to frame 0
  int32_t leaveAtMs; // from here it falls at leaveSpeed
  float leaveSpeed;
  float goneBelow;   // y past which it goes
};

// Places a slider on its side (see EnterFromSide) with frame 0 and its spawn
// time; true for the left edge.
bool PlaceSlider(Sprite* slider, float x, float y, int side);

// One frame of a slider of age `age`; true while it may fire (from fireFromMs
// on). Answers through `gone` whether it has left for good.
bool SlideAtEdge(Sprite* slider, int32_t age, float dt, const EdgeSlideRow& row, bool& gone);

struct DropRow {
  float fallSpeed;  // px/s down the screen (along its angle turned a quarter)
  float lineFrom;   // the trigger line lies in lineFrom .. lineFrom + lineSpan
  float lineSpan;
};

// Arms a dropper: its trigger line drawn from the sprite's own random source.
void ArmDropper(Sprite* dropper, const DropRow& row);

// One frame of a dropper: it falls, and answers true on the one frame it is
// first below its line. `gone` is set once it has passed the bottom edge.
bool DropPastLine(Sprite* dropper, float dt, const DropRow& row, bool& gone);
