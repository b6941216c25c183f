/*
 * Runs the two boss bullet controllers that do more than fly straight. Nigiri move at a fixed
 * speed, and those in look 4 throw needles through one KitShot. Invisible launchers curve and
 * leave flashing trail bullets through another KitShot. Each sprite's tag holds the time of its
 * last throw or trail, and Update returns true while the sprite is on screen.
 */
#include "stages/piskel/piskel_boss_shots.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/piskel/piskel_kinds.h"

namespace {

constexpr float kNigiriSpeed = 120;
constexpr int kNeedleLook = 4;
constexpr int kNeedleMs = 2000;
constexpr int kNeedles = 5;

// The launcher's way of turning (0: its angle grows) and the look it gives its trail.
constexpr int kPropTurnSense = kPropLocal60;
constexpr int kPropTrailLook = kPropLocal74;
constexpr float kLauncherSpeed = 150;
constexpr float kLauncherTurn = 1.0f / 3;  // rad/s
constexpr int kTrailMs = 60;
constexpr float kTrailSpeed = 65;
constexpr int kEffectLayer = 15;

}  // namespace

// ---- nigiri --------------------------------------------------------------------

PiskelNigiriShot::PiskelNigiriShot() : EnemyShotController(BossSpreadAmmo(BulletHitForm::kLasting), MadeLater{}) {
  random_ = g_engine->CreateRandom();
  needles_ = CreateKitShot(kPiskelNeedleShot);
  // Begin() runs only after random_ and needles_ exist, since Update uses both.
  Begin();
}

void PiskelNigiriShot::Spawn(float x, float y, float angle, int look) {
  const int now = g_engine->GetTimeMs();
  EnginePtr<Sprite> nigiri = g_engine->CreateSprite("nigiri", 39);
  nigiri->SetX(x);
  nigiri->SetY(y);
  nigiri->SetScale(100);
  nigiri->SetFrame(look);
  nigiri->SetAngle(angle);
  // The tag starts at the spawn time, so a look-4 nigiri throws its first needles 2000 ms after it
  // appears.
  nigiri->SetTag(now);
  nigiri->SetCollisionKind(kCollideEnemyBeam);
  nigiri->SetUserValue(kPropDamage, 20);
  nigiri->SetUserValue(kPropSpawnTime, now);
  Enlist(nigiri.Get());
}

bool PiskelNigiriShot::Update(Sprite* nigiri, float dt) {
  StepAlong(nigiri, nigiri->GetAngle(), kNigiriSpeed * dt);
  const int now = g_engine->GetTimeMs();
  if (nigiri->GetFrame() == kNeedleLook && now - nigiri->GetTag() > kNeedleMs) {
    for (int i = 0; i < kNeedles; ++i) needles_->Spawn(nigiri->GetX(), nigiri->GetY(), kFullTurn * random_->NextFloat());
    // The tag is reset to the current time instead of being advanced by 2000, so each throw comes
    // at least 2000 ms after the one before.
    nigiri->SetTag(now);
  }
  return nigiri->IsOffScreen() == 0;
}

// ---- launchers -----------------------------------------------------------------

PiskelLauncherShot::PiskelLauncherShot()
    : EnemyShotController(BossSpreadAmmo(BulletHitForm::kSoundOnly), MadeLater{}) {
  random_ = g_engine->CreateRandom();
  trail_ = CreateKitShot(kPiskelFlashAmmoShot);
  Begin();
}

void PiskelLauncherShot::Spawn(float x, float y, float angle, int look) {
  EnginePtr<Sprite> launcher = g_engine->CreateSprite("ammo", 39);
  launcher->SetX(x);
  launcher->SetY(y);
  launcher->SetAngle(angle);
  // A tag of 0 makes the first Update leave a trail bullet at once.
  launcher->SetTag(0);
  launcher->SetVisible(VARIANT_FALSE);
  // Drawn values above 0.5 give 0, an angle that grows; the rest give 1 and turn the other way.
  launcher->SetUserValue(kPropTurnSense, 10 * random_->NextFloat() > 5 ? 0 : 1);
  launcher->SetUserValue(kPropTrailLook, look);
  launcher->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // It carries no collision kind: nothing touches it.
  Enlist(launcher.Get());
}

bool PiskelLauncherShot::Update(Sprite* launcher, float dt) {
  // At 1/3 rad/s a launcher turns a full circle in about 19 s.
  const float turn = launcher->GetUserValue(kPropTurnSense) == 0 ? kLauncherTurn : -kLauncherTurn;
  launcher->SetAngle(launcher->GetAngle() + turn * dt);
  StepAlong(launcher, launcher->GetAngle(), kLauncherSpeed * dt);
  const int now = g_engine->GetTimeMs();
  // After more than 60 ms since the last trail, it leaves one trail bullet at 65 px/s in the
  // launcher's own look, plus a flash at the same point.
  if (now - launcher->GetTag() > kTrailMs) {
    const float x = launcher->GetX(), y = launcher->GetY();
    // Backwards, anywhere in the half turn behind it.
    const float angle = launcher->GetAngle() + kQuarterTurn + kHalfTurn * random_->NextFloat();
    trail_->SpawnLook(x, y, angle, launcher->GetUserValue(kPropTrailLook), kTrailSpeed);
    StartEmitter({.effect = "boss01shot05_flash", .image = "flash", .layer = kEffectLayer, .perEmit = 5,
                  .interval = 40, .count = 10, .growth = 400, .fade = -30, .lifetime = 400, .sizeMin = 50,
                  .sizeMax = 100},
                 x, y, Identity());
    launcher->SetTag(now);
  }
  return launcher->IsOffScreen() == 0;
}

EnginePtr<PiskelNigiriShot> CreatePiskelNigiriShot() { return CreateObject<PiskelNigiriShot>(); }
EnginePtr<PiskelLauncherShot> CreatePiskelLauncherShot() { return CreateObject<PiskelLauncherShot>(); }
