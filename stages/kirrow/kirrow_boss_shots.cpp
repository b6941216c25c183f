/*
 * Two boss bullet controllers. The pellaflow controller creates and owns a pellet KitShot and a
 * pillar controller in its constructor, and spawns into both once when its shot enters the edge
 * band. A pillar moves to the screen edge its variant names, rests, and then narrows until it is
 * removed. Each sprite's state lives in its own user values: the burst flag, the variant and the
 * spawn time.
 */
#include "stages/kirrow/kirrow_boss_shots.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/sprite_walk.h"
#include "stages/kirrow/kirrow_kinds.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr int kPropBurstPending = kPropLocal60;
constexpr int kPropVariant = kPropLocal74;
// Anchor codes passed to SetAnchor: top for pellaflows and variant-0 pillars, bottom for variant-1
// pillars.
constexpr int kAnchorTop = 1, kAnchorBottom = 5;

constexpr float kPellaflowSpeed = 150;
constexpr float kPellaflowFade = 250;
constexpr int kPellaflowDamage = 30;
// The burst fires when y is above 580 or below 20.
constexpr float kBurstBelow = 580, kBurstAbove = 20;
constexpr int kPellets = 7;
constexpr float kPelletStep = 0.5f;
constexpr float kPelletSpeed = 70;
// Seven pellets 0.5 rad apart span 3 rad. The upward fan covers 1.57 to 4.57 and the downward fan
// covers 4.71 to 7.71.
constexpr float kUpFanFrom = 1.57f, kDownFanFrom = 4.71f;

constexpr float kPillarSpeed = 300;
constexpr float kPillarBottom = 600;
constexpr int kPillarDamage = 55;
constexpr int kPillarRestMs = 4000;
constexpr float kPillarNarrowing = 400;  // percent of width per second
constexpr float kPillarGoneBelow = 3;

ShotKind ZeltanaEnemyOneShot() {
  return {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
          BulletHitForm::kSoundOnly};
}

}  // namespace

// ---- pillar ----------------------------------------------------------------------

KirrowPillarShot::KirrowPillarShot() : EnemyShotController(ZeltanaEnemyOneShot()) {}

void KirrowPillarShot::Spawn(float x, float y, float angle, int variant) {
  EnginePtr<Sprite> pillar = g_engine->CreateSprite("pellaflow2", 39);
  pillar->SetX(x);
  pillar->SetY(y);
  pillar->SetAngle(angle);
  // Variant 0 hangs from its top. Variant 1 is mirrored and stands on its bottom, so it grows back
  // toward the screen.
  if (variant == 0) {
    pillar->SetAnchor(kAnchorTop);
  } else {
    pillar->SetMirrorY(VARIANT_TRUE);
    pillar->SetAnchor(kAnchorBottom);
  }
  pillar->SetUserValue(kPropVariant, variant);
  pillar->SetCollisionKind(kCollideEnemyBeam);
  pillar->SetUserValue(kPropDamage, kPillarDamage);
  // The spawn time starts the 4000-ms rest clock checked in Update.
  pillar->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(pillar.Get());
}

// It ends by narrowing only, never for being off screen.
bool KirrowPillarShot::Update(Sprite* pillar, float dt) {
  if (pillar->GetUserValue(kPropVariant) == 0) {
    // Each pillar moves 300 per second toward its edge and is clamped there, so it never
    // overshoots.
    if (pillar->GetY() > 0) pillar->SetY(pillar->GetY() - kPillarSpeed * dt);
    if (pillar->GetY() < 0) pillar->SetY(0);
  } else {
    if (pillar->GetY() < kPillarBottom) pillar->SetY(pillar->GetY() + kPillarSpeed * dt);
    if (pillar->GetY() > kPillarBottom) pillar->SetY(kPillarBottom);
  }
  // After 4000 ms the width shrinks by 400 a second until it falls under 3. Returning false then
  // removes the pillar.
  if (g_engine->GetTimeMs() - pillar->GetUserValue(kPropSpawnTime) > kPillarRestMs) {
    pillar->SetScaleX(pillar->GetScaleX() - kPillarNarrowing * dt);
    if (pillar->GetScaleX() < kPillarGoneBelow) return false;
  }
  return true;
}

// ---- pellaflow ---------------------------------------------------------------------

KirrowPellaflowShot::KirrowPellaflowShot() : EnemyShotController(BossSpreadAmmo(BulletHitForm::kSoundOnly)) {
  pellets_ = CreateKitShot(kKirrowBurstShot);
  pillars_ = CreateKirrowPillarShot();
}

void KirrowPellaflowShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> shot = g_engine->CreateSprite("pellaflow", 35);
  shot->SetX(x);
  shot->SetY(y);
  shot->SetAngle(angle);
  shot->SetAnchor(kAnchorTop);
  // The shot starts fully transparent, and FadeIn brings it in at 250 per second.
  shot->SetTransparency(100);
  shot->SetCollisionKind(kCollideEnemyBeam);
  shot->SetUserValue(kPropDamage, kPellaflowDamage);
  // This flag allows exactly one burst per shot.
  shot->SetUserValue(kPropBurstPending, 1);
  shot->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(shot.Get());
}

bool KirrowPellaflowShot::Update(Sprite* shot, float dt) {
  FadeIn(shot, 1, kPellaflowFade, dt);
  StepAlong(shot, shot->GetAngle(), kPellaflowSpeed * dt);
  // Once only: at the bottom a pillar up and pellets up; at the top the same, downward.
  if (shot->GetUserValue(kPropBurstPending) == 1 && (shot->GetY() > kBurstBelow || shot->GetY() < kBurstAbove)) {
    const bool bottom = shot->GetY() > kBurstBelow;
    // Near the bottom the pillar is variant 0, which runs up to y 0. Near the top it is variant 1,
    // which runs down to y 600.
    pillars_->Spawn(shot->GetX(), shot->GetY(), 0, bottom ? 0 : 1);
    const float from = bottom ? kUpFanFrom : kDownFanFrom;
    for (int k = 0; k < kPellets; ++k) {
      pellets_->Spawn(shot->GetX(), shot->GetY(), from + kPelletStep * static_cast<float>(k), kPelletSpeed);
    }
    // Clearing the flag keeps a shot that lingers in the band from bursting every frame.
    shot->SetUserValue(kPropBurstPending, 0);
  }
  // The pellaflow itself ends only by leaving the screen.
  return shot->IsOffScreen() == 0;
}

EnginePtr<KirrowPillarShot> CreateKirrowPillarShot() { return CreateObject<KirrowPillarShot>(); }
EnginePtr<KirrowPellaflowShot> CreateKirrowPellaflowShot() { return CreateObject<KirrowPellaflowShot>(); }
