/*
 * Three boss bullet controllers. Each Spawn makes a sprite, keeps that bullet's own state in user
 * values or its tag, and hands it over with Enlist. Update then runs for each enlisted sprite and
 * returns false to drop it once it leaves the screen. The arrow mode global is defined here; the
 * boss's script writes it and the arrow Update reads it.
 */
#include "stages/lirune/lirune_boss_shots.h"

#include <cmath>

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/lirune/lirune_kinds.h"

int32_t g_liruneArrowMode = 0;

namespace {

constexpr int kEffectLayer = 15;
// Per-sprite user-value slots. Each controller reads back only the ones its own Spawn set.
constexpr int kPropBurstMs = kPropLocal60;
constexpr int kPropAimPending = kPropLocal61;
constexpr int kPropRetarget = kPropLocal62;
constexpr int kPropHeadingMilli = kPropLocal64;

constexpr int kCorveshPink = 0xFFA6DA;
constexpr float kCorveshAcross = 800;  // px/s of the burst across
constexpr float kCorveshDown = 300;    // and along the screen's height
constexpr int kCorveshStillMs = 1120;
// 360 px/s once aimed.
constexpr float kCorveshSpeed = 1.2f * 300;

constexpr int kArrowHangMs = 1000;
constexpr float kArrowSpeed = 90;
constexpr float kCentreX = 400, kCentreY = 300;

constexpr float kSphereSpeed = 100;
constexpr float kSphereSpin = 1;

}  // namespace

// ---- corvesh ------------------------------------------------------------------------

LiruneCorveshShot::LiruneCorveshShot() : EnemyShotController(BossSpreadAmmo()) {}

void LiruneCorveshShot::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> shot = g_engine->CreateSprite("corvesh", 40);
  shot->SetFrame(0);
  shot->SetCollisionKind(kCollideEnemyShot);
  shot->SetX(x);
  shot->SetY(y);
  shot->SetScale(80);
  shot->SetAngle(heading);
  StartBlueShotFlash("boss01shot02_flash", x, y, Identity(), 10, 50, "flash", kCorveshPink);
  shot->SetTransparency(100);
  // Cleared after the first aim, so each shot turns toward the player only once.
  shot->SetUserValue(kPropAimPending, 1);
  // Each shot's burst lasts its own 100..380 ms, for Random from 0 to 1.
  shot->SetUserValue(kPropBurstMs, static_cast<int>(shot->Random() * 280 + 100));
  shot->SetUserValue(kPropDamage, 30);
  shot->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(shot.Get());
}

// Out fast across and slower down for its own burst time, still for 1.12 s,
// then once at the player and on at 360 px/s.
bool LiruneCorveshShot::Update(Sprite* shot, float dt) {
  FadeIn(shot, 1, 300, dt);
  const int age = g_engine->GetTimeMs() - shot->GetUserValue(kPropSpawnTime);
  const int burst = shot->GetUserValue(kPropBurstMs);
  const float heading = shot->GetAngle();
  if (age < burst) {
    // Cosine drives y and sine drives x, so heading 0 bursts straight down. Between burst and
    // burst + 1120 ms neither branch runs and the shot stands still.
    shot->SetY(shot->GetY() + std::cos(heading) * kCorveshDown * dt);
    shot->SetX(shot->GetX() + std::sin(heading) * kCorveshAcross * dt);
  }
  if (age > burst + kCorveshStillMs) {
    shot->SetScaleX(70);
    shot->SetScaleY(95);
    if (shot->GetUserValue(kPropAimPending) == 1) {
      StartEmitter({.effect = "boss01shot02_flash", .image = "flash", .layer = kEffectLayer, .perEmit = 3,
                    .count = 3, .growth = 400, .fade = 50, .lifetime = 300, .sizeMin = 10, .sizeMax = 50,
                    .colour = kCorveshPink},
                   shot->GetX(), shot->GetY(), Identity());
      float aim = heading;
      // When AimAt returns false the shot keeps its old heading.
      if (AimAt(shot->GetX(), shot->GetY(), g_playerX, g_playerY, aim)) shot->SetAngle(aim);
      shot->SetUserValue(kPropAimPending, 0);
    }
    StepAlong(shot, shot->GetAngle(), kCorveshSpeed * dt);
  }
  return shot->IsOffScreen() == 0;
}

// ---- arrows -------------------------------------------------------------------------

LiruneArrowShot::LiruneArrowShot() : EnemyShotController(BossSpreadAmmo()) {}

void LiruneArrowShot::Spawn(float x, float y) {
  EnginePtr<Sprite> arrow = g_engine->CreateSprite("arrow_ammo", 40);
  arrow->SetFrame(3);
  arrow->SetX(x);
  arrow->SetY(y);
  arrow->SetScale(60);
  float angle = arrow->GetAngle();
  // Points the arrow at the screen's middle, (400, 300). It keeps its default angle if AimAt
  // returns false.
  if (AimAt(x, y, kCentreX, kCentreY, angle)) arrow->SetAngle(angle);
  arrow->SetUserValue(kPropDamage, 15);
  arrow->SetUserValue(kPropStatusEffect, kStatusReverse);
  // Lets mode 2 turn this arrow once. The flag is cleared after that turn.
  arrow->SetUserValue(kPropRetarget, 1);
  arrow->SetCollisionKind(kCollideEnemyShot);
  arrow->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(arrow.Get());
}

// Still for a second, then at 90 px/s (180 in mode 1); mode 2 turns it once
// toward the player, whatever its age.
bool LiruneArrowShot::Update(Sprite* arrow, float dt) {
  if (g_engine->GetTimeMs() - arrow->GetUserValue(kPropSpawnTime) > kArrowHangMs) {
    // 180 px/s in mode 1.
    const float speed = g_liruneArrowMode == 1 ? 2 * kArrowSpeed : kArrowSpeed;
    StepAlong(arrow, arrow->GetAngle(), speed * dt);
  }
  if (g_liruneArrowMode == 2 && arrow->GetUserValue(kPropRetarget) == 1) {
    float angle = arrow->GetAngle();
    if (AimAt(arrow->GetX(), arrow->GetY(), g_playerX, g_playerY, angle)) arrow->SetAngle(angle);
    arrow->SetUserValue(kPropRetarget, 0);
  }
  return arrow->IsOffScreen() == 0;
}

// ---- pink spheres ---------------------------------------------------------------------

// Nothing a sphere touches ends it.
LirunePinkSphere::LirunePinkSphere() : EnemyShotController(BossSpreadAmmo(BulletHitForm::kNoHit)) {
  pinkShots_ = CreateKitShot(kLirunePinkShot);
}

void LirunePinkSphere::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> sphere = g_engine->CreateSprite("pink_sphere", 39);
  sphere->SetX(x);
  sphere->SetY(y);
  sphere->SetAngle(heading);
  // The path heading is stored apart from the sprite angle, which spins. Thousandths truncate, so
  // 0.3927 is stored as 392 and read back as 0.392.
  sphere->SetUserValue(kPropHeadingMilli, static_cast<int32_t>(heading * 1000));
  sphere->SetTag(g_engine->GetTimeMs());
  sphere->SetCollisionKind(kCollideEnemyBeam);
  sphere->SetUserValue(kPropDamage, 50);
  Enlist(sphere.Get());
}

// Straight on at 100 px/s while it spins; every 60 ms (100 on easy) a pink
// shot into the half turn behind its spin.
bool LirunePinkSphere::Update(Sprite* sphere, float dt) {
  StepAlong(sphere, static_cast<float>(sphere->GetUserValue(kPropHeadingMilli)) * 0.001f, kSphereSpeed * dt);
  // The spin changes only the drawn angle. Movement uses the stored heading.
  sphere->SetAngle(sphere->GetAngle() + kSphereSpin * dt);
  const int now = g_engine->GetTimeMs();
  // A shot every 60 ms at difficulty 0 and every 100 ms at difficulty 1.
  if (now - sphere->GetTag() > 60 + 40 * g_difficulty) {
    const float a = sphere->GetAngle();
    const float r = sphere->Random();
    // With r = 0 the shot leaves at a + 3/4 turn, and with r near 1 at a + 1/4 turn. That covers
    // the half turn centred on a + a half turn.
    pinkShots_->Spawn(sphere->GetX(), sphere->GetY(), a + kHalfTurn + kQuarterTurn - r * kHalfTurn);
    sphere->Pulse();
    sphere->SetTag(now);
  }
  // Kept until its top edge (screen y minus height) passes 600.
  return sphere->GetScreenY() - sphere->GetHeight() <= 600;
}

EnginePtr<LiruneCorveshShot> CreateLiruneCorveshShot() { return CreateObject<LiruneCorveshShot>(); }
EnginePtr<LiruneArrowShot> CreateLiruneArrowShot() { return CreateObject<LiruneArrowShot>(); }
EnginePtr<LirunePinkSphere> CreateLirunePinkSphere() { return CreateObject<LirunePinkSphere>(); }
