/*
 * This file holds two of quilla's enemies. The slime trio runs on a FormationRoute: each slime
 * drops scattered still bullets when WindowedShot allows one, and its place in the row is passed
 * on as the bullet's look. The cooler is a FadingShooter that ignores the age it is given and
 * fires on its own clock, which Equip starts at its making. Both keep their state in sprite user
 * values; kPropLocal60 holds the trail count for a trio slime and the shots left for a cooler.
 */
#include "stages/quilla/quilla_trio_cooler.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/quilla/quilla_kinds.h"

namespace {

// A slime's trail: one bullet in each 190-ms window every 200 ms, 49 in all.
constexpr int kPropTrailCount = kPropLocal60;
constexpr int kPropPlace = kPropLocal74;
constexpr int kTrailWindows = 49;
constexpr int kTrailEveryMs = 200;
constexpr int kTrailWindowMs = 190;
constexpr float kTrailScatter = 100;  // within 50 px either way

constexpr FadingShooterRow kCoolerFades{
    .fadeRate = 200,
    .fadeInUntilMs = 1500,
    .fadeInFloor = 2,
    .hittableOnceShown = true,
    .fireAtMs = -1,
    .fadeOutFromMs = 4000,
    .fadeOutRate = 200,
    .goneAbove = 95,
};
constexpr int kPropShotsLeft = kPropLocal60;
constexpr int kPropNextHeading = kPropLocal76;  // thousandths of a radian
constexpr int kCoolerShots = 4;
constexpr int kShotEveryMs = 500;
constexpr int kEasyShotExtraMs = 300;
constexpr int kHeadingTurnBack = 500;
constexpr float kCoolerShotSpeed = 150;

}  // namespace

QuillaSlimeTrio::QuillaSlimeTrio()
    : FormationRoute(kQuillaSlimeTrio, kQuillaTrioRoute, CreateKitShot(kQuillaTrailShot)) {}

void QuillaSlimeTrio::Equip(Sprite* slime, int place) {
  slime->SetUserValue(kPropTrailCount, kTrailWindows + 1);
  // The place is saved here so that Fire can pass it to SpawnLook.
  slime->SetUserValue(kPropPlace, place);
}

void QuillaSlimeTrio::Fire(Sprite* slime) {
  const int age = g_engine->GetTimeMs() - slime->GetUserValue(kPropSpawnTime);
  // When WindowedShot returns zero, no trail bullet is due on this call.
  if (WindowedShot(slime, age, kTrailEveryMs, kTrailWindowMs, kTrailWindows, kPropTrailCount) == 0) return;
  const float r1 = random_->NextFloat();
  const float r2 = random_->NextFloat();
  const float r3 = random_->NextFloat();
  // Offsets are 50 − 100·r: for example, r3 = 0.25 moves the bullet 25 px right, and the bullet's
  // angle is random over the full turn.
  shots_->SpawnLook(slime->GetX() + kTrailScatter / 2 - kTrailScatter * r3,
                     slime->GetY() + kTrailScatter / 2 - kTrailScatter * r2, kFullTurn * r1,
                     slime->GetUserValue(kPropPlace));
}

QuillaCooler::QuillaCooler() : FadingShooter(kQuillaCooler, kCoolerFades, CreateKitShot(kQuillaCoolerShot)) {}

void QuillaCooler::Equip(Sprite* cooler) {
  cooler->SetTag(g_engine->GetTimeMs());
  // The first heading is stored in thousandths of a radian, from 6280 to 12560.
  cooler->SetUserValue(kPropNextHeading, static_cast<int>(random_->NextFloat() * 6280 + 6280));
  cooler->SetUserValue(kPropShotsLeft, kCoolerShots);
}

// Its clock runs from its making, not from the end of its fade.
void QuillaCooler::FireByAge(Sprite* cooler, int32_t /*age*/) {
  const int now = g_engine->GetTimeMs();
  const int left = cooler->GetUserValue(kPropShotsLeft);
  // The gap must exceed 500 ms plus 300 ms per difficulty step, for example 800 ms at difficulty
  // 1. The tag is set in Equip, so the first shot also waits that long.
  if (left <= 0 || now - cooler->GetTag() <= kShotEveryMs + kEasyShotExtraMs * g_difficulty) return;
  const int heading = cooler->GetUserValue(kPropNextHeading);
  shots_->Spawn(cooler->GetX(), cooler->GetY(), static_cast<float>(heading) * 0.001f, kCoolerShotSpeed);
  cooler->SetTag(now);
  // For example, a heading of 9000 fires at 9.0 rad, and the next shot goes at 8.5 rad.
  cooler->SetUserValue(kPropNextHeading, heading - kHeadingTurnBack);
  cooler->SetUserValue(kPropShotsLeft, left - 1);
}

EnginePtr<QuillaSlimeTrio> CreateQuillaSlimeTrio() { return CreateObject<QuillaSlimeTrio>(); }
EnginePtr<QuillaCooler> CreateQuillaCooler() { return CreateObject<QuillaCooler>(); }
