/*
 * Runs three things the boss sets down on the field. The hell mark writes its position to
 * g_hellMarkX/Y on every update. It fades in while shrinking until it can be touched, clings to
 * the player once hit, and fades out after 4 s. The candle is a fading shooter whose death spawns
 * one bullet at the player. The flower blooms from a bud, scatters its bullets once after 2 s,
 * then swells and fades out.
 */
#include "stages/ormo/ormo_marks.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/ormo/ormo_kinds.h"

// Each mark's Update overwrites these, so with several marks alive the last one updated in a frame
// wins.
float g_hellMarkX = 0;
float g_hellMarkY = 0;

namespace {

constexpr int kLayer = 40;
// Once transparency passes this, Update returns false and the mark or flower is dropped.
constexpr float kGone = 95;

// The mark: 2 free, 1 stuck to the player.
constexpr int kPropMarkHold = kPropLocal60;
constexpr int kMarkFree = 2;
constexpr int kMarkStuck = 1;
constexpr int kMarkFadeInMs = 2000;
constexpr float kMarkFadeIn = 80;
constexpr float kMarkShrink = 100;
constexpr float kMarkSize = 50;
constexpr int kMarkFadeOutMs = 4000;
constexpr float kMarkFadeOut = 200;

// The candle: shootable once faded in, from 1.5 s no more fading in.
const FadingShooterRow kCandleFades{
    .fadeRate = 100, .fadeInUntilMs = 1500, .fadeInFloor = 1, .hittableOnceShown = true, .fireAtMs = -1,
    .fadeOutFromMs = 4000, .fadeOutRate = 100,
};
constexpr float kCandleBulletSpeed = 50;

// The flower: 1 until it has scattered its bullets.
constexpr int kPropFlowerArmed = kPropLocal60;
constexpr int kFlowerFadeInMs = 2000;
constexpr float kFlowerFadeIn = 100;
constexpr float kFlowerBudSize = 1;
constexpr float kFlowerBloom = 100;
constexpr float kFlowerSize = 80;
constexpr int kFlowerFireMs = 2000;
constexpr int kFlowerFadeOutMs = 4000;
constexpr float kFlowerSwell = 150;
constexpr int kRingBullets = 30;
constexpr float kRingStep = 0.20933335f;
constexpr float kRingSpeed = 60;
constexpr int kRingFrame = 2;
constexpr int kFans = 3;
constexpr int kFanBullets = 30;
constexpr float kFanStep = 0.157f;
constexpr float kFanReach = 50;
constexpr float kFanSpeed = 80;
constexpr float kFanTurn = 2.0933335f;

ShotKind MarkLogs(BulletHitForm form) { return BossSpreadAmmo(form); }

}  // namespace

// ---- the hell mark --------------------------------------------------------------------

OrmoHellMark::OrmoHellMark() : EnemyShotController(MarkLogs(BulletHitForm::kSoundOnly)) {}

void OrmoHellMark::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> mark = g_engine->CreateSprite("hell_mark", kLayer);
  mark->SetX(x);
  mark->SetY(y);
  mark->SetAngle(angle);
  mark->SetTransparency(100);
  // Spawn sets no collision kind; Update gives it the beam collision only when its scale reaches
  // kMarkSize.
  mark->SetUserValue(kPropMarkHold, kMarkFree);
  mark->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(mark.Get());
}

bool OrmoHellMark::Update(Sprite* mark, float dt) {
  g_hellMarkX = mark->GetX();
  g_hellMarkY = mark->GetY();
  const int age = g_engine->GetTimeMs() - mark->GetUserValue(kPropSpawnTime);
  if (age < kMarkFadeInMs) {
    FadeIn(mark, 1, kMarkFadeIn, dt);
    // Shrunk to half it can be touched.
    if (mark->GetScaleX() > kMarkSize) {
      // It shrinks by 100 per second, so from a scale of 100 it reaches 50 in half a second. There
      // it snaps to 50 and becomes touchable.
      mark->SetScaleX(mark->GetScaleX() - kMarkShrink * dt);
      mark->SetScaleY(mark->GetScaleY() - kMarkShrink * dt);
      if (mark->GetScaleX() <= kMarkSize) {
        mark->SetScale(kMarkSize);
        mark->SetCollisionKind(kCollideEnemyBeam);
      }
    }
  }
  // A stuck mark drops its collision so it cannot be hit again. It follows the player each frame,
  // which also moves the boss's bolt target.
  if (mark->GetUserValue(kPropMarkHold) == kMarkStuck) {
    mark->SetCollisionKind(kCollideNone);
    mark->SetX(g_playerX);
    mark->SetY(g_playerY);
  }
  // For the first 4 s it stays. After that, transparency rises by 200 per second until it passes
  // 95.
  if (age <= kMarkFadeOutMs) return true;
  mark->SetTransparency(mark->GetTransparency() + kMarkFadeOut * dt);
  return mark->GetTransparency() <= kGone;
}

// Touched, it clings to the player; it deals no damage of its own.
HRESULT OrmoHellMark::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    // Graze contacts are ignored, so only a real touch makes the mark stick.
    if (other->GetCollisionKind() == kCollideGraze) return;
    own->SetUserValue(kPropMarkHold, kMarkStuck);
    HandleBulletContact(own, other, Identity(), BulletHitForm::kSoundOnly);
  });
}

// ---- the candle -----------------------------------------------------------------------

OrmoCandle::OrmoCandle() : FadingShooter(kOrmoCandle, kCandleFades, CreateKitShot(kOrmoAmmoShot)) {}

void OrmoCandle::Equip(Sprite* candle) { candle->SetUserValue(kPropStatusEffect, kStatusWeak); }

// Its death drops nothing but a bullet right on the player.
HRESULT OrmoCandle::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    // HandleEnemyContact runs this callback; the bullet spawns at the player's current position
    // with angle 0 and speed 50.
    HandleEnemyContact(own, other, Identity(),
                       [this](Sprite*) { shots_->Spawn(g_playerX, g_playerY, 0, kCandleBulletSpeed); });
  });
}

// ---- the flower -----------------------------------------------------------------------

OrmoFlower::OrmoFlower() : EnemyShotController(MarkLogs(BulletHitForm::kSoundOnly)) {
  random_ = g_engine->CreateRandom();
  shots_ = CreateKitShot(kOrmoFlowerShot);
}

// It starts as a bud at 1 % and blooms to 80 % within its first second.
void OrmoFlower::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> flower = g_engine->CreateSprite("ormo_flower", kLayer);
  flower->SetX(x);
  flower->SetY(y);
  flower->SetScale(kFlowerBudSize);
  // Picks frame 0, 1 or 2; Scatter later reuses it as the look of the fans.
  flower->SetFrame(static_cast<int>(flower->Random() * 3));
  flower->SetAngle(angle);
  flower->SetTransparency(100);
  flower->SetUserValue(kPropFlowerArmed, 1);
  flower->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(flower.Get());
}

bool OrmoFlower::Update(Sprite* flower, float dt) {
  const int age = g_engine->GetTimeMs() - flower->GetUserValue(kPropSpawnTime);
  if (age < kFlowerFadeInMs) {
    FadeIn(flower, 1, kFlowerFadeIn, dt);
    if (flower->GetScaleX() < kFlowerSize) {
      // It grows by 100 per second from 1, so it reaches 80 after about 0.79 s and is clamped
      // there.
      flower->SetScale(flower->GetScaleX() + kFlowerBloom * dt);
      if (flower->GetScaleX() >= kFlowerSize) flower->SetScale(kFlowerSize);
    }
  }
  // It fires on the first update past 2 s; clearing the flag stops it from firing again.
  if (age > kFlowerFireMs && flower->GetUserValue(kPropFlowerArmed) == 1) {
    Scatter(flower);
    flower->SetUserValue(kPropFlowerArmed, 0);
  }
  if (age <= kFlowerFadeOutMs) return true;
  // After 4 s, scale and transparency both rise by 150 per second until transparency passes 95.
  flower->SetScaleX(flower->GetScaleX() + kFlowerSwell * dt);
  flower->SetScaleY(flower->GetScaleY() + kFlowerSwell * dt);
  flower->SetTransparency(flower->GetTransparency() + kFlowerSwell * dt);
  return flower->GetTransparency() <= kGone;
}

// A ring of 30 from the flower, then three fans of 30 from spokes a third
// of a turn apart.
void OrmoFlower::Scatter(Sprite* flower) {
  const float x = flower->GetX(), y = flower->GetY();
  // One random base turns the whole set of fans; the ring always starts at angle 0.
  float base = random_->NextFloat() * kFullTurn;
  for (int i = 0; i < kRingBullets; ++i) {
    // 30 steps of 0.20933335 span 6.28 rad, one full turn.
    shots_->SpawnLook(x, y, static_cast<float>(i) * kRingStep, kRingFrame, kRingSpeed);
  }
  const int frame = flower->GetFrame();
  for (int j = 0; j < kFans; ++j) {
    // Each fan's origin sits 50 px from the flower along base, using sin for x and cos for y.
    const float fx = x + std::sin(base) * kFanReach, fy = y + std::cos(base) * kFanReach;
    for (int k = 0; k < kFanBullets; ++k) {
      // Each fan starts half a turn plus 0.785 from base and steps 0.157 per bullet, so its 30
      // bullets cover 29 × 0.157 = 4.55 rad.
      shots_->SpawnLook(fx, fy, static_cast<float>(k) * kFanStep + ((kHalfTurn + base) + 0.785f), frame, kFanSpeed);
    }
    base += kFanTurn;
  }
}

EnginePtr<OrmoHellMark> CreateOrmoHellMark() { return CreateObject<OrmoHellMark>(); }
EnginePtr<OrmoCandle> CreateOrmoCandle() { return CreateObject<OrmoCandle>(); }
EnginePtr<OrmoFlower> CreateOrmoFlower() { return CreateObject<OrmoFlower>(); }
