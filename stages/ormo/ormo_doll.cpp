/*
 * Sets up each doll of the row and decides its shots. Each doll shows its place's frame, is
 * mirrored when the pattern is 2 or lower, and starts with a shot counter of kShots + 1. On each
 * fire check, the kit's windowed timer decides whether the doll spawns one bullet at a random
 * angle across a full turn.
 */
#include "stages/ormo/ormo_doll.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/ormo/ormo_kinds.h"

namespace {

constexpr int kPropShotCounter = kPropLocal60;
constexpr int kShots = 49;
constexpr int kPeriodMs = 350;
constexpr int kEasyPeriodExtraMs = 200;
constexpr int kWindowMs = 340;

}  // namespace

OrmoDoll::OrmoDoll() : FormationRoute(kOrmoDoll, kOrmoDollRoute, CreateKitShot(kOrmoDollShot)) {}

// Each doll is its place's frame; the rows from the left are the mirrored ones.
void OrmoDoll::Equip(Sprite* doll, int place) {
  doll->SetFrame(place);
  doll->SetMirrorX(Pattern() <= 2 ? VARIANT_TRUE : VARIANT_FALSE);
  doll->SetUserValue(kPropShotCounter, kShots + 1);
}

void OrmoDoll::Fire(Sprite* doll) {
  const int age = g_engine->GetTimeMs() - doll->GetUserValue(kPropSpawnTime);
  // The period grows with g_difficulty: 350 ms at 0, and 350 + 200 = 550 ms at 1.
  const int period = kPeriodMs + kEasyPeriodExtraMs * g_difficulty;
  if (WindowedShot(doll, age, period, kWindowMs, kShots, kPropShotCounter) == 0) return;
  shots_->Spawn(doll->GetX(), doll->GetY(), random_->NextFloat() * kFullTurn);
}

EnginePtr<OrmoDoll> CreateOrmoDoll() { return CreateObject<OrmoDoll>(); }
