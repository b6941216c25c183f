// The game's time is an int of milliseconds that stops at its largest value
// after 24.8 days. The difference of two times read from the clock is always
// defined; a time plus an interval is not, near the stop. Sums go through
// TimeAfter instead: a moment past the stop reads as the stop, so a test
// "now > moment" stays false there, as with the exact sum, and "now - moment"
// stays defined.
#pragma once

#include <cstdint>
#include <limits>

#include "game/saturating.h"

inline constexpr int32_t kTimeStopMs = std::numeric_limits<int32_t>::max();

// The time `interval` after `time`, no later than the stop.
constexpr int32_t TimeAfter(int32_t time, int64_t interval) { return AddCapped(time, interval); }

// A time reckoned in float (whose steps near the stop are 128 ms wide, the
// stop itself rounding up past it), no later than the stop.
constexpr int32_t TimeFromFloat(float time) { return time < 2147483648.0f ? static_cast<int32_t>(time) : kTimeStopMs; }

// Milliseconds from `then` to `now`, exact whatever the two are (`then` may
// lie before the clock's start).
constexpr int64_t MsBetween(int32_t then, int32_t now) { return int64_t{now} - then; }
