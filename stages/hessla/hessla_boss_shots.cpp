/*
 * Defines the four controllers behind hessla's boss bullets. Each is an EnemyShotController whose
 * Spawn builds and enlists a sprite and whose Update moves it each frame, returning false to drop
 * it. Ages come from the spawn time stored in kPropSpawnTime. The decoy sparks read
 * g_hesslaCompanionVisible, defined here and flipped by the boss, once at spawn. The bomb and
 * turret controllers own further controllers (shards and red beams, or blue beams), which their
 * constructors create before Begin.
 */
#include "stages/hessla/hessla_boss_shots.h"

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "stages/hessla/hessla_kinds.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"

uint8_t g_hesslaCompanionVisible = 0;

namespace {

constexpr int kShotLayer = 40;
constexpr int kEffectLayer = 15;
constexpr float kSlowSpeed = 80;
constexpr float kDecoyFadeRate = 120;

// Milliseconds since the sprite's stored spawn time; only meaningful once kPropSpawnTime has been
// set.
int Age(Sprite* sprite) { return g_engine->GetTimeMs() - sprite->GetUserValue(kPropSpawnTime); }

// Every bullet made here goes on layer 40, shows its look as the frame, and is stamped with its
// spawn time for Age.
EnginePtr<Sprite> NewBullet(const char* image, float x, float y, float angle, int frame) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite(image, kShotLayer);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetAngle(angle);
  bullet->SetFrame(frame);
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  return bullet;
}

bool OnScreen(Sprite* bullet) { return bullet->IsOffScreen() == 0; }

}  // namespace

// ---- decoy sparks -----------------------------------------------------------------

HesslaDecoyShot::HesslaDecoyShot() : EnemyShotController(BossSpreadAmmo()) {}

void HesslaDecoyShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> spark = g_engine->CreateSprite("sexual_ammo", kShotLayer);
  // The look is drawn once from the sprite's own random value and never changes.
  const bool firstLook = spark->Random() * 10 > 5;
  spark->SetFrame(firstLook ? 0 : 1);
  // The kind is fixed now: a later toggle of the companion leaves it.
  const bool hurts = firstLook == (g_hesslaCompanionVisible == 1);
  // Frame 0 with the flag at 1 gives true == true, so the spark hurts. Frame 0 with the flag at 0
  // gives true == false, so the spark passes through. Frame 1 behaves the other way round.
  spark->SetCollisionKind(hurts ? kCollideEnemyShot : kCollideNone);
  spark->SetX(x);
  spark->SetY(y);
  spark->SetAngle(angle);
  StartBlueShotFlash("boss01shot02_flash", x, y, Identity());
  // Starts fully transparent; FadeIn in Update brings it up at kDecoyFadeRate.
  spark->SetTransparency(100);
  spark->SetUserValue(kPropDamage, 50);
  spark->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(spark.Get());
}

bool HesslaDecoyShot::Update(Sprite* spark, float dt) {
  FadeIn(spark, 1, kDecoyFadeRate, dt);
  StepAlong(spark, spark->GetAngle(), kSlowSpeed * dt);
  // Sparks have no lifetime; only leaving the screen ends them.
  return OnScreen(spark);
}

// ---- ring and spiral bullets ------------------------------------------------------------

namespace {
// Must equal the boss's spiral look value, or spiral bullets would get flashes and show at once.
constexpr int kSpiralLook = 2;
constexpr int kSpiralHiddenMs = 1000;
}  // namespace

HesslaAmmoShot::HesslaAmmoShot() : EnemyShotController(BossSpreadAmmo()) {}

void HesslaAmmoShot::Spawn(float x, float y, float angle, int look) {
  EnginePtr<Sprite> bullet = NewBullet("ammo", x, y, angle, look);
  bullet->SetScaleX(40);
  bullet->SetScaleY(70);
  // Only ring bullets start a flash; spiral bullets appear silently.
  if (look != kSpiralLook) StartBlueShotFlash("boss01shot06_flash", x, y, Identity());
  bullet->SetTransparency(100);
  bullet->SetUserValue(kPropDamage, 20);
  bullet->SetCollisionKind(kCollideEnemyShot);
  Enlist(bullet.Get());
}

bool HesslaAmmoShot::Update(Sprite* bullet, float dt) {
  // A spiral bullet still moves while unseen: at 80 px/s it is about 80 px out before it starts to
  // fade in.
  if (bullet->GetFrame() != kSpiralLook || Age(bullet) > kSpiralHiddenMs) FadeInBullet(bullet, dt);
  StepAlong(bullet, bullet->GetAngle(), kSlowSpeed * dt);
  return OnScreen(bullet);
}

// ---- falling bombs ----------------------------------------------------------------

namespace {

constexpr int kPropBurstDue = kPropLocal60;
constexpr int kPropHaltAfter = kPropLocal75;
constexpr float kBombSpeed = 150;
constexpr int kHaltMs = 2000;
constexpr int kBurstAfterHaltMs = 500;
constexpr int kShards = 12;
constexpr float kShardStep = 0.5233334f;
constexpr float kRedBeamMs = 2000;
constexpr float kBombGoneBelow = 600;

}  // namespace

// MadeLater holds off Begin until redBeams_ and shards_ exist.
HesslaBurstShot::HesslaBurstShot() : EnemyShotController(BossSpreadAmmo(), MadeLater{}) {
  redBeams_ = CreateTwoPartBeam(kHesslaRedBeam);
  shards_ = CreateKitShot(kHesslaShardShot);
  Begin();
}

void HesslaBurstShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> bomb = NewBullet("sexual_ammo", x, y, angle, 0);
  bomb->SetCollisionKind(kCollideEnemyBeam);
  bomb->SetUserValue(kPropDamage, 30);
  bomb->SetUserValue(kPropBurstDue, 1);
  // Random() * 3000 + 1000, truncated, gives the 1 to 4 s halt time.
  bomb->SetUserValue(kPropHaltAfter, static_cast<int>(bomb->Random() * 3000 + 1000));
  Enlist(bomb.Get());
}

bool HesslaBurstShot::Update(Sprite* bomb, float dt) {
  const int age = Age(bomb);
  const int halt = bomb->GetUserValue(kPropHaltAfter);
  // The bomb stands still for 2 s from its halt time. For example, with halt 1500 it moves until
  // 1500 ms, stands until 3500 ms, bursts just after 2000 ms, then moves on.
  if (age < halt || age > halt + kHaltMs) StepAlong(bomb, bomb->GetAngle(), kBombSpeed * dt);
  // kPropBurstDue drops to 0 here, so each bomb bursts only once.
  if (age > halt + kBurstAfterHaltMs && bomb->GetUserValue(kPropBurstDue) == 1) {
    const float x = bomb->GetX(), y = bomb->GetY();
    // Twelve shards 0.5233334 apart span about 6.28, a full ring.
    for (int k = 0; k < kShards; ++k) shards_->Spawn(x, y, static_cast<float>(k) * kShardStep);
    // Four beams at half, quarter, minus quarter and zero turns form a cross, each lasting 2000
    // ms.
    for (float a : {kHalfTurn, kQuarterTurn, -kQuarterTurn, 0.0f}) redBeams_->Spawn(x, y, a, kRedBeamMs);
    bomb->SetUserValue(kPropBurstDue, 0);
  }
  // Only the bottom edge ends it; one that drifts out sideways stays listed.
  return bomb->GetScreenY() <= kBombGoneBelow;
}

// ---- turrets ----------------------------------------------------------------------

namespace {

constexpr int kSpinAfterMs = 3000;
constexpr float kSpinRate = 7;
constexpr int kBeamEveryMs = 3000;
constexpr float kBlueBeamMs = 2500;
constexpr int kTurretLifeMs = 10000;

}  // namespace

// Begin runs only after blueBeams_ has been created.
HesslaTurretShot::HesslaTurretShot() : EnemyShotController(BossSpreadAmmo(), MadeLater{}) {
  blueBeams_ = CreateTwoPartBeam(kHesslaBlueBeam);
  Begin();
}

void HesslaTurretShot::Spawn(float x, float y, float angle) {
  StartEmitter({.effect = "boss01shot04_flash", .image = "blur_flash", .layer = kEffectLayer, .perEmit = 5,
                .count = 5, .fade = 120, .lifetime = 1000, .sizeMin = 120, .sizeMax = 120, .colour = 0x99ADFA},
               x, y, Identity());
  EnginePtr<Sprite> turret = NewBullet("sexual_ammo", x, y, angle, 1);
  // The tag is the beam clock, kept apart from the spawn time that NewBullet stores.
  turret->SetTag(g_engine->GetTimeMs());
  turret->SetCollisionKind(kCollideEnemyBeam);
  turret->SetUserValue(kPropDamage, 30);
  Enlist(turret.Get());
}

bool HesslaTurretShot::Update(Sprite* turret, float dt) {
  const int now = g_engine->GetTimeMs();
  // The turret spins only after its third second, at 7 per second scaled by dt.
  if (Age(turret) > kSpinAfterMs) turret->SetAngle(turret->GetAngle() + kSpinRate * dt);
  // A beam fires along the current facing each time more than 3 s has passed since the last one,
  // so the first comes about 3 s after spawn.
  if (now - turret->GetTag() > kBeamEveryMs) {
    blueBeams_->Spawn(turret->GetX(), turret->GetY(), turret->GetAngle(), kBlueBeamMs);
    turret->SetTag(now);
  }
  // The turret is dropped after 10 s wherever it is, having fired about three beams.
  return Age(turret) <= kTurretLifeMs;
}

EnginePtr<HesslaDecoyShot> CreateHesslaDecoyShot() { return CreateObject<HesslaDecoyShot>(); }
EnginePtr<HesslaAmmoShot> CreateHesslaAmmoShot() { return CreateObject<HesslaAmmoShot>(); }
EnginePtr<HesslaBurstShot> CreateHesslaBurstShot() { return CreateObject<HesslaBurstShot>(); }
EnginePtr<HesslaTurretShot> CreateHesslaTurretShot() { return CreateObject<HesslaTurretShot>(); }
