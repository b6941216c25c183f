/*
 * Stage brevalt's mossalt walks in to a stand point, throws one smoke cheese at 2000 ms and walks
 * back out after 4000 ms. The cheese, run by its own shot controller, arcs sideways. After 2800 ms
 * it bursts and sets g_brevaltCoinBurst, which the boss's CoinBurst reads and clears.
 */
#include "stages/brevalt/brevalt_mossalt.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/brevalt/brevalt_kinds.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

// Shared with the boss: it stays 1 from a cheese burst until the boss's sixteenth coin ring.
uint8_t g_brevaltCoinBurst = 0;

namespace {

// 1 until the mossalt has thrown its cheese.
constexpr int kPropThrowPending = kPropLocal60;

constexpr int kFromLeft = 1;
constexpr float kWalkSpeed = 200;
constexpr float kLeftStand = 200;
constexpr float kRightStand = 600;
constexpr int kThrowMs = 2000;
constexpr int kLeaveMs = 4000;
constexpr float kRightExit = 850;
constexpr float kLeftExit = -50;

constexpr int kCheeseLayer = 60;
constexpr int kCheeseHitPoints = 3000;
constexpr int kCheeseDamage = 10;
constexpr int kCheeseSpeed = 100;
constexpr int kCheeseBurstMs = 2800;
constexpr int kDriftRight = 1;

}  // namespace

// ---- smoke cheeses -------------------------------------------------------------------

BrevaltCheeseShot::BrevaltCheeseShot()
    : EnemyShotController({"zeltana stage01 enemy01 shot01 initialized and started",
                           "zeltana stage01 enemy01 shot01 terminated", BulletHitForm::kBurst}) {}

void BrevaltCheeseShot::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> cheese = g_engine->CreateSprite("smoke_cheese", kCheeseLayer);
  cheese->SetX(x);
  cheese->SetY(y);
  cheese->SetAngle(0);
  cheese->SetFrame(0);
  cheese->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  cheese->SetUserValue(kPropDamage, kCheeseDamage);
  cheese->SetUserValue(kPropHitPoints, kCheeseHitPoints);
  cheese->SetUserValue(kPropShotSpeed, kCheeseSpeed);
  cheese->SetCollisionKind(kCollideEnemyBody);
  cheese->SetTag(0);  // its flight time in ms
  // Only side 1 drifts right; any other side is stored as 0 and drifts left.
  cheese->SetUserValue(kPropDirection, side == kDriftRight ? kDriftRight : 0);
  if (side == kDriftRight) cheese->SetMirrorX(VARIANT_TRUE);
  Enlist(cheese.Get());
}

bool BrevaltCheeseShot::Update(Sprite* cheese, float dt) {
  // It rises and sinks again on an arc while drifting ever faster sideways.
  cheese->SetTag(cheese->GetTag() + static_cast<int>(std::lround(dt * 1000)));
  const float phi = static_cast<float>(cheese->GetTag()) * 0.001f;
  const auto v = static_cast<float>(cheese->GetUserValue(kPropShotSpeed));
  // phi is the flight time in seconds, so the cheese rises while cos(phi) > 0, up to about 1571
  // ms, then sinks; at 1000 ms and speed 100 it climbs about 27 px/s and drifts about 84 px/s
  // sideways.
  cheese->SetY(cheese->GetY() - std::cos(phi) * v * dt / 2);
  const float sideways = cheese->GetUserValue(kPropDirection) == kDriftRight ? 1.0f : -1.0f;
  cheese->SetX(cheese->GetX() + sideways * std::sin(phi) * v * dt);

  // The burst goes by spawn time, not by the flight clock, so it comes 2800 ms after Spawn
  // whatever the frame rounding.
  if (g_engine->GetTimeMs() - cheese->GetUserValue(kPropSpawnTime) > kCheeseBurstMs) {
    StartEmitter({.effect = "smoke_cheese_fxs", .image = "item_flash", .layer = 15, .growth = 1500, .fade = -20,
                  .lifetime = 100, .sizeMin = 50, .sizeMax = 100, .spin = 10},
                 cheese->GetX(), cheese->GetY(), Identity());
    g_brevaltCoinBurst = 1;
    return false;
  }
  // Never removed off screen: it bursts or is shot down.
  return true;
}

HRESULT BrevaltCheeseShot::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    // Contact goes through the shared enemy helper, with an empty death callback.
    HandleEnemyContact(own, other, Identity(), [](Sprite*) {}, kSmallExplosion, false, kSmallHitFlash);
  });
}

EnginePtr<BrevaltCheeseShot> CreateBrevaltCheeseShot() { return CreateObject<BrevaltCheeseShot>(); }

// ---- mossalts ------------------------------------------------------------------------

BrevaltMossalt::BrevaltMossalt() : EnemyController(kBrevaltMossalt, CreateBrevaltCheeseShot()) {}

void BrevaltMossalt::Spawn(float x, float y) {
  EnginePtr<Sprite> mossalt = NewBody(x, y);
  EnterFromSide(mossalt.Get(), x, y, 2);
  mossalt->Pulse();
  mossalt->SetUserValue(kPropThrowPending, 1);
  mossalt->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(mossalt.Get());
}

bool BrevaltMossalt::Update(Sprite* mossalt, float dt) {
  const int t = g_engine->GetTimeMs() - mossalt->GetUserValue(kPropSpawnTime);
  const bool fromLeft = mossalt->GetUserValue(kPropDirection) == kFromLeft;
  // The walk speed is scaled by the sine of the angle plus kQuarterTurn; the same step serves
  // walking in and walking out.
  const float step = kWalkSpeed * std::sin(mossalt->GetAngle() + kQuarterTurn) * dt;
  // Before 2000 ms it walks to its stand, x 200 when from the left or 600 when from the right,
  // then stands still until 4000 ms.
  if (t < kThrowMs) {
    if (!fromLeft && mossalt->GetX() > kRightStand) mossalt->SetX(mossalt->GetX() - step);
    if (fromLeft && mossalt->GetX() < kLeftStand) mossalt->SetX(mossalt->GetX() + step);
  }
  if (t > kThrowMs && mossalt->GetUserValue(kPropThrowPending) == 1) {
    mossalt->SetFrame(1);
    // Its direction becomes the cheese's side, so a mossalt that came from the left throws a
    // cheese that drifts right; the pending flag keeps it to one throw.
    shots_->Spawn(mossalt->GetX(), mossalt->GetY(), mossalt->GetUserValue(kPropDirection));
    mossalt->SetUserValue(kPropThrowPending, 0);
  }
  if (t > kLeaveMs) {
    // It turns round and leaves by the edge it came from.
    mossalt->SetFrame(0);
    mossalt->SetMirrorX(fromLeft ? VARIANT_FALSE : VARIANT_TRUE);
    mossalt->SetX(mossalt->GetX() + (fromLeft ? -step : step));
    // Once its screen x passes −50 or 850 on its own side, returning false finishes it.
    if (fromLeft ? mossalt->GetScreenX() < kLeftExit : mossalt->GetScreenX() > kRightExit) return false;
  }
  return true;
}

EnginePtr<BrevaltMossalt> CreateBrevaltMossalt() { return CreateObject<BrevaltMossalt>(); }
