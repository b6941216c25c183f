/*
 * Runs hessla's ghost cats through EnemyController with a two-part beam as their shot. Spawn
 * places a fully transparent ghost that nothing can hit. Update ages it from its stored spawn
 * time. Over the first two seconds it sheds 100 transparency per second; just after two seconds it
 * fires its beams once. After four seconds it fades back and is dropped once past 95.
 */
#include "stages/hessla/hessla_ghost_cat.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/hessla/hessla_kinds.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr int kPropVolleyDue = kPropLocal60;

constexpr float kHittableBelow = 50;  // transparency
constexpr int kFadeInMs = 2000;
constexpr int kVolleyAfterMs = 2000;
constexpr int kFadeOutAfterMs = 4000;
constexpr float kFadeRate = 100;  // transparency per second
constexpr float kGoneAbove = 95;
constexpr float kBeamMs = 2000;

}  // namespace

HesslaGhostCat::HesslaGhostCat() : EnemyController(kHesslaGhostCat, CreateTwoPartBeam(kHesslaGhostBeam)) {}

void HesslaGhostCat::Spawn(float x, float y) {
  EnginePtr<Sprite> ghost = NewBody(x, y);
  ghost->SetCollisionKind(kCollideNone);
  ghost->SetTransparency(100);
  ghost->SetUserValue(kPropVolleyDue, 1);
  ghost->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  ghost->SetTag(0);
  Enlist(ghost.Get());
}

bool HesslaGhostCat::Update(Sprite* ghost, float dt) {
  const int age = g_engine->GetTimeMs() - ghost->GetUserValue(kPropSpawnTime);
  // Decided from the frame before's fade, so the kind lags it by a frame.
  ghost->SetCollisionKind(ghost->GetTransparency() < kHittableBelow ? kCollideEnemyBody : kCollideNone);
  if (age < kFadeInMs) {
    // Stops at 1 and then clamps to 0, so transparency never goes below zero.
    if (ghost->GetTransparency() > 1) ghost->SetTransparency(ghost->GetTransparency() - kFadeRate * dt);
    if (ghost->GetTransparency() <= 0) ghost->SetTransparency(0);
  }
  if (age > kVolleyAfterMs && ghost->GetUserValue(kPropVolleyDue) == 1) {
    ghost->SetUserValue(kPropVolleyDue, 0);
    // Only standard difficulty gets two beams; every other setting gets one.
    const int beams = g_difficulty == kDifficultyStandard ? 2 : 1;
    for (int i = 0; i < beams; ++i) shots_->Spawn(ghost->GetX(), ghost->GetY(), random_->NextFloat() * kFullTurn, kBeamMs);
  }
  if (age > kFadeOutAfterMs) ghost->SetTransparency(ghost->GetTransparency() + kFadeRate * dt);
  // The ghost is dropped only after four seconds, so its transparent start never ends it.
  return !(age > kFadeOutAfterMs && ghost->GetTransparency() > kGoneAbove);
}

EnginePtr<HesslaGhostCat> CreateHesslaGhostCat() { return CreateObject<HesslaGhostCat>(); }
