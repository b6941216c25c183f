/*
 * Runs the blue sphere and the arrows it leaves, which are linked through the shared
 * g_zeltanaArrowRelease flag. Spawn clears that flag. The sphere's Update first drops it straight
 * down for 100 ms, then steers it round an ever-faster curve, spawning arrows through shots_ in
 * timed bursts, and sets the flag at 7000 ms. Each arrow stands still until the flag is set, then
 * turns once toward (400, 300) and flies. From 9000 ms the sphere's stored speed falls, and below
 * 10 it fades until its transparency passes 95.
 */
#include "stages/zeltana/zeltana_blue_sphere.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/zeltana/zeltana_globals.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace {

constexpr int kShotLayer = 40;
constexpr float kArrowScale = 70;
constexpr float kArrowSpeed = 220;
constexpr float kCentreX = 400;
constexpr float kCentreY = 300;
constexpr int kPropTurnPending = kPropLocal72;

constexpr float kSphereScale = 70;
constexpr int kSphereSpeed = 700;
constexpr int32_t kDropMs = 100;
// The turn rate steps up after each whole turn of its heading.
constexpr float kFirstTurnRate = 2.4f;
// Once the heading passes 12.56 rad, the 3.4 rad/s rate holds for the rest of the sphere's life.
constexpr float kSecondTurnRate = 2.9f;
constexpr float kThirdTurnRate = 3.4f;
constexpr float kSecondTurnFrom = 6.28f;
constexpr float kThirdTurnFrom = 12.56f;
// Bursts of arrows: 100-ms windows every 270 ms from 150 ms, 36 in all.
constexpr int32_t kBurstFirstMs = 150;
constexpr int32_t kBurstEveryMs = 270;
constexpr int32_t kBurstLengthMs = 100;
constexpr int kBursts = 36;
constexpr int32_t kArrowGapMs = 17;
constexpr int32_t kReleaseMs = 7000;
constexpr int32_t kSlowFromMs = 9000;
constexpr int kFadeBelowSpeed = 10;
constexpr float kFadeRate = 100;
constexpr float kGone = 95;

}  // namespace

// ---- arrows ------------------------------------------------------------------------

ZeltanaSphereArrowShot::ZeltanaSphereArrowShot() : EnemyShotController(kZeltanaSphereArrowKind) {}

void ZeltanaSphereArrowShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> arrow = g_engine->CreateSprite("arrow_ammo", kShotLayer);
  arrow->SetX(x);
  arrow->SetY(y);
  arrow->SetAngle(angle);
  StartBlurFlash("shot_flash", x, y, Identity());
  arrow->SetUserValue(kPropDamage, 40);
  arrow->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  arrow->SetScaleX(kArrowScale);
  arrow->SetScaleY(kArrowScale);
  arrow->SetUserValue(kPropTurnPending, 1);
  arrow->SetCollisionKind(StandardLastingKind());
  Enlist(arrow.Get());
}

bool ZeltanaSphereArrowShot::Update(Sprite* arrow, float dt) {
  // Until the release, an arrow stays exactly where the sphere left it.
  if (g_zeltanaArrowRelease != 0) {
    if (arrow->GetUserValue(kPropTurnPending) == 1) {
      float angle = arrow->GetAngle();
      // AimAt writes a heading into angle, and the arrow takes it only when the call returns true.
      // Either way the pending mark is cleared, so an arrow aims at most once and then keeps that
      // heading.
      if (AimAt(arrow->GetX(), arrow->GetY(), kCentreX, kCentreY, angle)) arrow->SetAngle(angle);
      arrow->SetUserValue(kPropTurnPending, 0);
    }
    StepAlong(arrow, arrow->GetAngle(), kArrowSpeed * dt);
  }
  // Arrows live until they are off screen, which a standing arrow only is if it was made there.
  return arrow->IsOffScreen() == 0;
}

BulletHitForm ZeltanaSphereArrowShot::HitForm() const { return StandardLastingForm(); }

// ---- the sphere --------------------------------------------------------------------

ZeltanaBlueSphere::ZeltanaBlueSphere() : EnemyController(kZeltanaBlueSphere, CreateZeltanaSphereArrowShot()) {}

void ZeltanaBlueSphere::Spawn(float x, float y) {
  EnginePtr<Sprite> sphere = NewBody(x, y);
  // It takes part in no contact.
  sphere->SetCollisionKind(kCollideNone);
  sphere->SetScale(kSphereScale);
  const int32_t now = g_engine->GetTimeMs();
  sphere->SetUserValue(kPropSpawnTime, now);
  sphere->SetUserValue(kPropShotSpeed, kSphereSpeed);
  sphere->SetTag(now);  // its last arrow: none yet
  g_zeltanaArrowRelease = 0;
  Enlist(sphere.Get());
}

bool ZeltanaBlueSphere::Update(Sprite* sphere, float dt) {
  const int32_t now = g_engine->GetTimeMs();
  const int32_t age = now - sphere->GetUserValue(kPropSpawnTime);
  const auto speed = static_cast<float>(sphere->GetUserValue(kPropShotSpeed));
  // The same stored speed, 700 px/s, drives both the straight drop and the curve that follows.
  if (age < kDropMs) {
    sphere->SetY(sphere->GetY() + speed * dt);
  } else {
    // Each test reads the heading the one before left: a frame that passes a
    // whole turn takes both rates.
    if (sphere->GetAngle() < kSecondTurnFrom) sphere->SetAngle(sphere->GetAngle() + kFirstTurnRate * dt);
    if (sphere->GetAngle() >= kSecondTurnFrom && sphere->GetAngle() < kThirdTurnFrom) {
      sphere->SetAngle(sphere->GetAngle() + kSecondTurnRate * dt);
    }
    if (sphere->GetAngle() >= kThirdTurnFrom) sphere->SetAngle(sphere->GetAngle() + kThirdTurnRate * dt);
    const float a = sphere->GetAngle();
    // x falls with cos while y grows with sin, so at heading 0 the sphere moves left. The heading
    // keeps growing past a full turn, and cos and sin wrap it.
    sphere->SetX(sphere->GetX() - std::cos(a) * speed * dt);
    sphere->SetY(sphere->GetY() + std::sin(a) * speed * dt);
  }
  for (int k = 0; k < kBursts; ++k) {
    const int32_t from = kBurstFirstMs + kBurstEveryMs * k;
    // Window k opens at 150 + 270k ms and lasts 100 ms, so k = 2 covers 690 to 790 ms and the
    // last, k = 35, starts at 9600 ms. Within a window, an arrow comes on each frame more than 17
    // ms after the previous one.
    if (from <= age && age < from + kBurstLengthMs && now - sphere->GetTag() > kArrowGapMs) {
      shots_->Spawn(sphere->GetX(), sphere->GetY(), sphere->GetAngle());
      sphere->SetTag(now);
    }
  }
  // The flag stays set from here on, so arrows made in the bursts after 7000 ms turn and fly on
  // their first frame.
  if (age >= kReleaseMs) g_zeltanaArrowRelease = 1;
  if (age >= kSlowFromMs) {
    // One step less per frame; it stays at 0 once there.
    sphere->SetUserValue(kPropShotSpeed, static_cast<int32_t>(speed - dt));
  }
  // At 100 a second, the fade takes 0.95 s to carry the transparency from 0 past 95.
  if (sphere->GetUserValue(kPropShotSpeed) < kFadeBelowSpeed) {
    sphere->SetTransparency(sphere->GetTransparency() + kFadeRate * dt);
  }
  return sphere->GetTransparency() <= kGone;
}

EnginePtr<ZeltanaSphereArrowShot> CreateZeltanaSphereArrowShot() { return CreateObject<ZeltanaSphereArrowShot>(); }
EnginePtr<ZeltanaBlueSphere> CreateZeltanaBlueSphere() { return CreateObject<ZeltanaBlueSphere>(); }
