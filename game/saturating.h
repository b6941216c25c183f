// Counters kept in the save file grow by additions that stop at the limit: a
// damaged or long-played file must not wrap round to a negative count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

constexpr int32_t AddCapped(int32_t value, int64_t gain, int32_t limit = std::numeric_limits<int32_t>::max()) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + gain, std::numeric_limits<int32_t>::min(), limit));
}
