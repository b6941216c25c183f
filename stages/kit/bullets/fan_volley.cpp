/*
 * Spawns fan volleys through a KitShot and gives crossing runners their heading.
 */
#include "stages/kit/bullets/fan_volley.h"

#include "game/codes.h"
#include "stages/kit/bullets/aiming.h"

void FireFanVolley(KitShot& shots, float x, float y, float heading, const FanVolleyRow& row) {
  float speed = row.firstSpeed;
  for (int fan = 0; fan < row.fans; ++fan) {
    for (const float offset : row.spread) shots.Spawn(x, y, heading + offset, speed);
    // Fans 3, firstSpeed 100 and speedStep 20 fire at 100, 120 and 140.
    speed += row.speedStep;
  }
}

float CrossingHeading(Sprite* runner) {
  return runner->GetUserValue(kPropDirection) == 1 ? kQuarterTurn : kHalfTurn + kQuarterTurn;
}
