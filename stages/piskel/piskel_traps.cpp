/*
 * Runs stage piskel's three traps and the bucket that a flag drops. Each Spawn makes a body, keeps
 * per-sprite state in user values and the tag, and enlists it, and each Update returns whether
 * that sprite stays. Boxes fire an aimed hammer ball whenever DropPastLine says so. Shooters slide
 * at an edge and, while firing, either open one beam or spray a fan on a timer. Flags drift along
 * their angle and spring a bucket that rides on the player. The tag means something different in
 * each: spawn time for boxes, the last fan shot for shooters, distance to the player for flags.
 */
#include "stages/piskel/piskel_traps.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/edge_slider.h"
#include "stages/piskel/piskel_kinds.h"

namespace {

constexpr float kHammerSpeed = 500;

// The shooter: 1 until its beam is out; its variant.
constexpr int kPropBeamPending = kPropLocal60;
constexpr int kPropVariant = kPropLocal74;
constexpr float kMuzzle = 20;
// The beam's value comes from kBeamMs minus kBeamEasyShorter × g_difficulty: 2000 at difficulty 0
// and 1200 at difficulty 1.
constexpr int kBeamMs = 2000;
constexpr int kBeamEasyShorter = 800;
// A fan shot leaves at most every 40 + 40 × g_difficulty ms, so every 40 ms at 0 and every 80 ms
// at 1, and only while the shooter is younger than kFanUntilMs.
constexpr int kFanMs = 40;
constexpr int kFanEasyExtra = 40;
constexpr int kFanUntilMs = 4000;
constexpr float kFanLow = 1.07f;
constexpr float kFanSpeed = 90;

// The flag: 1 until its bucket has dropped.
constexpr int kPropFlagArmed = kPropLocal60;
constexpr float kFlagDrift = 100;
// This is compared with the distance after it is truncated to an int, so 69.9 px counts as 69 and
// springs the trap.
constexpr int kSpringDistance = 70;

const ShotKind kBucketKind{"zeltana stage01 enemy03 shot01 initialized and started",
                           "zeltana stage01 enemy03 shot01 terminated", BulletHitForm::kLasting};
constexpr int kBucketDamage = 20;
// The bucket stops colliding after 500 ms but is kept until 5000 ms.
constexpr int kBucketHarmfulMs = 500;
constexpr int kBucketMs = 5000;

}  // namespace

// ---- boxes ---------------------------------------------------------------------

PiskelTrapBoxEnemy::PiskelTrapBoxEnemy() : EnemyController(kPiskelTrapBox, CreateKitShot(kPiskelHammerBall)) {}

void PiskelTrapBoxEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> box = NewBody(x, y);
  ArmDropper(box.Get(), kPiskelBoxDrop);
  box->SetTag(g_engine->GetTimeMs());
  Enlist(box.Get());
}

bool PiskelTrapBoxEnemy::Update(Sprite* box, float dt) {
  bool gone = false;
  if (DropPastLine(box, dt, kPiskelBoxDrop, gone)) {
    float angle = 0;
    // AimAt writes the heading from the box to the player into angle.
    AimAt(box->GetX(), box->GetY(), g_playerX, g_playerY, angle);
    shots_->Spawn(box->GetX(), box->GetY(), angle, kHammerSpeed);
  }
  return !gone;
}

// ---- shooters ------------------------------------------------------------------

PiskelTrapShooterEnemy::PiskelTrapShooterEnemy()
    : EnemyController(kPiskelTrapShooter, {CreateTwoPartBeam(kPiskelShooterBeam), CreateKitShot(kPiskelShooterAmmo)}) {}

void PiskelTrapShooterEnemy::Spawn(float x, float y, int side, int variant) {
  EnginePtr<Sprite> shooter = NewBody(x, y);
  PlaceSlider(shooter.Get(), x, y, side);
  shooter->SetUserValue(kPropBeamPending, 1);
  shooter->SetUserValue(kPropVariant, variant);
  shooter->SetTag(g_engine->GetTimeMs());
  Enlist(shooter.Get());
}

bool PiskelTrapShooterEnemy::Update(Sprite* shooter, float dt) {
  const int now = g_engine->GetTimeMs();
  // Age is measured from kPropSpawnTime, not from the tag, because each fan shot overwrites the
  // tag.
  const int age = now - shooter->GetUserValue(kPropSpawnTime);
  bool gone = false;
  const bool firing = SlideAtEdge(shooter, age, dt, kPiskelShooterSlide, gone);
  if (gone) return false;
  if (!firing) return true;
  // kPropDirection 1 puts the muzzle 20 px to the right and turns the shot by +kQuarterTurn; any
  // other value mirrors both.
  const float side = shooter->GetUserValue(kPropDirection) == 1 ? 1.0f : -1.0f;
  const float x = shooter->GetX() + side * kMuzzle, y = shooter->GetY();
  if (shooter->GetUserValue(kPropVariant) == 0) {
    // Once the single beam is out, a variant 0 shooter only slides.
    if (shooter->GetUserValue(kPropBeamPending) != 1) return true;
    shooter->SetFrame(1);
    shooter->SetUserValue(kPropBeamPending, 0);
    shots_->Spawn(x, y, side * kQuarterTurn, static_cast<float>(kBeamMs - kBeamEasyShorter * g_difficulty));
    return true;
  }
  if (now - shooter->GetTag() > kFanMs + kFanEasyExtra * g_difficulty && age < kFanUntilMs) {
    shooter->SetFrame(1);
    shooter->SetTag(now);
    // The heading is side × (1.07 + a random float), so each shot in the fan gets its own angle.
    moreShots_->Spawn(x, y, side * (kFanLow + random_->NextFloat()), kFanSpeed);
  }
  return true;
}

// ---- flags and buckets ---------------------------------------------------------

PiskelBucketShot::PiskelBucketShot() : EnemyShotController(kBucketKind) {}

void PiskelBucketShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> bucket = g_engine->CreateSprite("bucket", 40);
  bucket->SetX(x);
  bucket->SetY(y);
  bucket->SetAngle(angle);
  bucket->SetCollisionKind(kCollideEnemyBeam);
  bucket->SetUserValue(kPropDamage, kBucketDamage);
  bucket->SetUserValue(kPropStatusEffect, kStatusReverse);
  bucket->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(bucket.Get());
}

bool PiskelBucketShot::Update(Sprite* bucket, float /*dt*/) {
  const int age = g_engine->GetTimeMs() - bucket->GetUserValue(kPropSpawnTime);
  // The bucket is pinned to the player every frame, so the angle it was given never moves it.
  bucket->SetY(g_playerY);
  bucket->SetX(g_playerX);
  // Turning collision off after 500 ms is what limits the hurt to the first half second.
  if (age > kBucketHarmfulMs) bucket->SetCollisionKind(kCollideNone);
  return age <= kBucketMs;
}

PiskelTrapFlagEnemy::PiskelTrapFlagEnemy() : EnemyController(kPiskelTrapFlag, CreateObject<PiskelBucketShot>()) {}

void PiskelTrapFlagEnemy::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> flag = NewBody(x, y);
  flag->SetAngle(angle);
  // The tag starts at 0; the first Update overwrites it with the distance to the player.
  flag->SetTag(0);
  flag->SetUserValue(kPropFlagArmed, 1);
  Enlist(flag.Get());
}

bool PiskelTrapFlagEnemy::Update(Sprite* flag, float dt) {
  const float a = flag->GetAngle();
  // The flag moves at 100 px/s along angle + 1.57. With angle 0, cos is about 0 and sin is about
  // 1, so it falls straight down.
  flag->SetX(flag->GetX() - std::cos(a + 1.57f) * kFlagDrift * dt);
  flag->SetY(flag->GetY() + std::sin(a + 1.57f) * kFlagDrift * dt);
  const float dx = flag->GetX() - g_playerX, dy = flag->GetY() - g_playerY;
  flag->SetTag(static_cast<int>(std::sqrt(dx * dx + dy * dy)));
  // A flag springs at most once, and only while the player is not already hit.
  if (flag->GetTag() < kSpringDistance && !g_playerHit && flag->GetUserValue(kPropFlagArmed) == 1) {
    shots_->Spawn(g_playerX, g_playerY, 0);
    flag->SetUserValue(kPropFlagArmed, 0);
  }
  // The flag is dropped only once it falls a full body height below the screen; it has no test at
  // the top or the sides.
  return flag->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + flag->GetHeight();
}

EnginePtr<PiskelTrapBoxEnemy> CreatePiskelTrapBoxEnemy() { return CreateObject<PiskelTrapBoxEnemy>(); }
EnginePtr<PiskelTrapShooterEnemy> CreatePiskelTrapShooterEnemy() { return CreateObject<PiskelTrapShooterEnemy>(); }
EnginePtr<PiskelTrapFlagEnemy> CreatePiskelTrapFlagEnemy() { return CreateObject<PiskelTrapFlagEnemy>(); }
