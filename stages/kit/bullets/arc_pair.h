// The arc pairs of the cat troupes: the troupe's leader drops a pair of
// bullets across its heading in each of its windows, the pairs in order (a
// window that a long frame skips ends the firing). The bullets themselves are
// kit rows that hang, then drift.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

struct ArcPairRow {
  int32_t period;     // ms between windows (+ easyExtra × g_difficulty)
  int32_t easyExtra;
  int32_t window;     // ms each window lasts
  int32_t pairs;      // windows in all
  float turnPerMs;    // radians of heading per unit of the cat's tag
};

// The leader (kPropLocal82 1; counter in kPropLocal60, set to pairs + 1 at
// its spawn) of age `age`: in a window, two bullets at ±1.57 about its turn.
void FireArcPair(Sprite* cat, int32_t age, KitShot& shots, const ArcPairRow& row);

// Marks the member that fires and starts its counter.
void ArmArcPairLeader(Sprite* cat, const ArcPairRow& row);
