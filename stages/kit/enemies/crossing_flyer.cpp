/*
 * Adds timed fire to the side walker's crossing. Equip stamps the spawn time, and after each step
 * AfterStep fires a volley once the interval since the tag has passed, counting volleys for rows
 * that cap them.
 */
#include "stages/kit/enemies/crossing_flyer.h"

#include "engine/factory.h"
#include "game/globals.h"

namespace {

// The volleys a flyer has fired.
constexpr int kPropVolleysFired = kPropLocal60;

SideWalkerRow Crossing(const CrossingFlyerRow& row) {
  // Only the crossing's numbers pass to the side walker.
  return {.speed = row.speed, .mirroredHeadingRight = row.mirroredHeadingRight, .exit = row.exit,
          .driftMs = row.driftMs};
}

}  // namespace

CrossingFlyer::CrossingFlyer(const CrossingFlyerRow& row)
    : SideWalker(*row.kind, Crossing(row), CreateKitShot(*row.shot)), row_(row) {}

void CrossingFlyer::Equip(Sprite* flyer) { flyer->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs()); }

void CrossingFlyer::AfterStep(Sprite* flyer) {
  const bool right = flyer->GetUserValue(kPropDirection) == 1;
  const int now = g_engine->GetTimeMs();
  const int extra = right ? row_.easyExtraRight : row_.easyExtraLeft;
  const int fired = flyer->GetUserValue(kPropVolleysFired);
  // With volleys 0 the count still rises but never stops the fire.
  if ((row_.volleys != 0 && fired >= row_.volleys) || now - flyer->GetTag() <= row_.volleyMs + extra * g_difficulty) {
    return;
  }
  flyer->SetUserValue(kPropVolleysFired, fired + 1);
  if (row_.volley != nullptr) {
    row_.volley(*shots_.Get(), flyer, Identity());
  } else {
    // The pair leaves at ±pairHeading with opposite senses, so each curls back across the other.
    shots_->SpawnCurling(flyer->GetX(), flyer->GetY(), row_.pairHeading, -1);
    shots_->SpawnCurling(flyer->GetX(), flyer->GetY(), -row_.pairHeading, 1);
  }
  flyer->SetTag(now);
}

EnginePtr<CrossingFlyer> CreateCrossingFlyer(const CrossingFlyerRow& row) { return CreateObject<CrossingFlyer>(row); }
