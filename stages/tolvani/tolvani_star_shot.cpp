/*
 * Spawns and moves tolvani's boss stars by one StarFlight row: Spawn sets each star up, and
 * Update, per star each frame, fades and spins it, moves it by the legs covering its age and may
 * turn it once on the player. The flight direction lives only in the tag, times 1000.
 */
#include "stages/tolvani/tolvani_star_shot.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/bullets/kit_shot.h"

namespace {

constexpr float kStarScale = 70;
constexpr float kFadeRate = 200;
constexpr float kSpin = 1;
// 1 while the star has still to turn on the player.
constexpr int kPropAimPending = kPropLocal72;

// Undoes Spawn's scaling: a tag of 1571 reads back as 1.571 radians.
float Direction(Sprite* star) { return static_cast<float>(star->GetTag()) * 0.001f; }

}  // namespace

// Only a reference is kept, so the row must outlive the controller.
TolvaniStarShot::TolvaniStarShot(const StarFlight& flight) : EnemyShotController(flight.logs), flight_(flight) {}

void TolvaniStarShot::Spawn(float x, float y, float direction, int frame) {
  EnginePtr<Sprite> star = g_engine->CreateSprite("star_ammo", flight_.layer);
  star->SetX(x);
  star->SetY(y);
  star->SetFrame(frame);
  star->SetAngle(0);
  star->SetScale(kStarScale);
  star->SetTag(static_cast<int32_t>(direction * 1000));
  star->SetTransparency(100);
  star->SetCollisionKind(flight_.lastingOnStandard ? StandardLastingKind() : kCollideEnemyShot);
  star->SetUserValue(kPropDamage, flight_.damage);
  // Left unset on rows that never turn; Update tests reAimAfterMs first, so such stars never turn
  // either way.
  if (flight_.reAimAfterMs > 0) star->SetUserValue(kPropAimPending, 1);
  star->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(star.Get());
}

bool TolvaniStarShot::Update(Sprite* star, float dt) {
  const int32_t age = g_engine->GetTimeMs() - star->GetUserValue(kPropSpawnTime);
  FadeIn(star, 1, kFadeRate, dt);
  star->SetAngle(star->GetAngle() + kSpin * dt);
  for (const StarLeg& leg : flight_.legs) {
    // Every covering leg applies in array order, so overlapping legs both step the star and the
    // later leg's frame wins; the strict bounds skip age exactly fromMs.
    if (leg.toMs == 0 || !(leg.fromMs < age && age < leg.toMs)) continue;
    if (leg.frame >= 0) star->SetFrame(leg.frame);
    if (leg.speed != 0) StepAlong(star, Direction(star), leg.speed * dt);
  }
  // Level with the player the turn is spent and the direction kept.
  if (flight_.reAimAfterMs > 0 && age > flight_.reAimAfterMs && star->GetY() < flight_.reAimAboveY &&
      star->GetUserValue(kPropAimPending) == 1) {
    float direction = Direction(star);
    if (AimAt(star->GetX(), star->GetY(), g_playerX, g_playerY, direction)) {
      star->SetTag(static_cast<int32_t>(direction * 1000));
    }
    // The flag drops even when AimAt fails, so a star turns at most once.
    star->SetUserValue(kPropAimPending, 0);
  }
  return star->IsOffScreen() == 0;
}

BulletHitForm TolvaniStarShot::HitForm() const {
  return flight_.lastingOnStandard ? StandardLastingForm() : BulletHitForm::kBurst;
}

EnginePtr<TolvaniStarShot> CreateTolvaniStarShot(const StarFlight& flight) {
  return CreateObject<TolvaniStarShot>(flight);
}
