/*
 * Runs the shield bullets of one ShotShieldRow. Spawn makes a shield sprite that starts at scale 1
 * and stamps its damage and birth time. Update pins the shield each frame to the boss position the
 * row points at, and grows or shrinks it by age. OnHit swaps a touching player shot for an arrow
 * from the row's arrow controller. The row is held by reference, so it must outlive the
 * controller.
 */
#include "stages/kit/boss/shot_shield.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr float kFullSize = 100;
constexpr float kGoneSize = 5;
constexpr int kRingLayer = 15;

}  // namespace

ShotShield::ShotShield(const ShotShieldRow& row)
    : EnemyShotController(row.logs), row_(row), arrows_(CreateKitShot(*row.arrow)) {}

void ShotShield::Spawn(float x, float y, float /*angle*/) {
  EnginePtr<Sprite> shield =
      g_engine->CreateNamedSprite(row_.image, row_.image, row_.layer, static_cast<int>(x), static_cast<int>(y));
  shield->SetX(x);
  shield->SetY(y);
  shield->SetCollisionKind(kCollideEnemyBody);
  // It opens from nothing.
  shield->SetScale(1);
  shield->SetUserValue(kPropDamage, row_.damage);
  shield->SetTransparency(row_.transparency);
  shield->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(shield.Get());
}

bool ShotShield::Update(Sprite* shield, float dt) {
  shield->SetX(*row_.bossX);
  shield->SetY(*row_.bossY);
  const int age = g_engine->GetTimeMs() - shield->GetUserValue(kPropSpawnTime);
  // The shield grows only while young and not yet full; e.g. openRate 200 and a 0.05 s frame add
  // 10 per frame, and the width is capped at 100.
  if (age < row_.openMs && shield->GetScaleX() < kFullSize) {
    shield->SetScaleX(shield->GetScaleX() + row_.openRate * dt);
    shield->SetScaleY(shield->GetScaleY() + row_.openRate * dt);
    if (shield->GetScaleX() >= kFullSize) shield->SetScaleX(kFullSize);
    if (shield->GetScaleY() >= kFullSize) shield->SetScaleY(kFullSize);
  }
  // Past shrinkFromMs it narrows at the same rate, but only past goneFromMs does a width under 5
  // end it.
  if (age > row_.shrinkFromMs) {
    shield->SetScaleX(shield->GetScaleX() - row_.openRate * dt);
    shield->SetScaleY(shield->GetScaleY() - row_.openRate * dt);
  }
  return !(age > row_.goneFromMs && shield->GetScaleX() < kGoneSize);
}

HRESULT ShotShield::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    if (other->GetCollisionKind() != kCollidePlayerShot) return;
    const float a = own->AngleTo(other);
    // A hit at angle 1.0 from the shield gives heading 0.57; one at 4.0 gives 2.43.
    const float heading = a > kHalfTurn ? a - kQuarterTurn : kQuarterTurn - a;
    const float x = other->GetX(), y = other->GetY();
    arrows_->Spawn(x, y, heading);
    if (row_.ringEffect != nullptr) {
      StartEmitter({.effect = row_.ringEffect, .image = row_.ringImage, .layer = kRingLayer, .interval = 10,
                    .count = 2, .growth = 3000, .fade = 500, .lifetime = 150, .sizeMin = 50, .sizeMax = 100},
                   x, y, Identity());
    }
    // The player shot is disposed only after its place has been read for the arrow and the ring.
    other->Dispose();
  });
}

EnginePtr<ShotShield> CreateShotShield(const ShotShieldRow& row) { return CreateObject<ShotShield>(row); }
