/*
 * Turns two random draws into a spawn point: the first table row whose bound exceeds q gives the
 * corner and its base heading, and r adds up to a quarter turn.
 */
#include "stages/kit/flow/corner_spawn.h"

#include <array>

#include "stages/kit/bullets/aiming.h"

namespace {

struct CornerRow {
  float below;  // q under this picks the row
  float x, y;
  float headingFrom;
};

constexpr std::array<CornerRow, 4> kCorners{{
    {2, 0, 0, 0},
    {4, 0, 600, kQuarterTurn},
    {6, 800, 600, kHalfTurn},
    {8, 800, 0, 4.71f},
}};

}  // namespace

CornerSpawn CornerSpawnFor(float q, float r) {
  for (const CornerRow& row : kCorners) {
    if (q < row.below) return {row.x, row.y, row.headingFrom + kQuarterTurn * r};
  }
  // A q of 8 or more matches no row and gets the last corner.
  const CornerRow& last = kCorners.back();
  return {last.x, last.y, last.headingFrom + kQuarterTurn * r};
}
