/*
 * Fires a ring of shots from one train member, and each shot carries the member's kPropPlace value
 * as its look.
 */
#include "stages/sun_train.h"

#include "stages/kit_patterns.h"

void SunTrain::FireRing(Sprite* member, int count) {
  const float x = member->GetX(), y = member->GetY();
  const int look = member->GetUserValue(kPropPlace);
  ::FireRing(count, [&](float heading) { m_shots->SpawnLook(x, y, heading, look); });
}
