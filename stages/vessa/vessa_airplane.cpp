#include "stages/vessa/vessa_airplane.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"

namespace {

constexpr EnemyKind kAirplaneKind{
    "zeltana stage01 enemy01 initialized and started", "Zeltana stage01 enemy01 terminated",
    75, 75,  // jewel and item layers
    kDropChapterItem1 + 1, 0,  // chapter item 2, never
};

const ShotKind kAirplaneShotKind{"zeltana stage01 enemy01 shot01 initialized and started",
                                 "zeltana stage01 enemy01 shot01 terminated", BulletHitForm::kBurst};

constexpr int kAirplaneLayer = 65;
constexpr int kAirplaneHitPoints = 2500;
constexpr int kAirplaneDamage = 40;
constexpr int kAirplaneWorth = 90;
constexpr float kAirplaneSpeed = 200;
constexpr float kPicturesPerSecond = 5;

constexpr int kShotLayer = 40;
constexpr int kShotFrame = 2;
constexpr float kShotScale = 50;
constexpr int kShotDamage = 30;
constexpr int kBurstMs = 350;
constexpr int kHoverEndMs = 1000;
constexpr float kBurstSpeed = 200;
constexpr float kAimedSpeed = 100;

// 1 while the bullet has still to turn toward the player.
constexpr int kPropAimPending = kPropLocal72;

}  // namespace

// ---- bullets ------------------------------------------------------------------

VessaAirplaneShot::VessaAirplaneShot() : EnemyShotController(kAirplaneShotKind) {}

void VessaAirplaneShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite("ammo3", kShotLayer);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetAngle(angle);
  bullet->SetFrame(kShotFrame);
  bullet->SetScale(kShotScale);
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  bullet->SetUserValue(kPropDamage, kShotDamage);
  bullet->SetUserValue(kPropAimPending, 1);
  bullet->SetCollisionKind(kCollideEnemyShot);
  Enlist(bullet.Get());
}

bool VessaAirplaneShot::Update(Sprite* bullet, float dt) {
  const int age = g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime);
  if (age < kBurstMs) {
    StepAlong(bullet, bullet->GetAngle(), kBurstSpeed * dt);
  } else if (age > kHoverEndMs) {
    // Turns once, toward where the player is at that moment.
    if (bullet->GetUserValue(kPropAimPending) == 1) {
      float angle = bullet->GetAngle();
      if (AimAt(bullet->GetX(), bullet->GetY(), g_playerX, g_playerY, angle)) bullet->SetAngle(angle);
      bullet->SetUserValue(kPropAimPending, 0);
    }
    StepAlong(bullet, bullet->GetAngle(), kAimedSpeed * dt);
  }
  return bullet->IsOffScreen() == 0;
}

// ---- airplanes ------------------------------------------------------------------

VessaAirplaneEnemy::VessaAirplaneEnemy() : EnemyController(kAirplaneKind, CreateVessaAirplaneShot()) {}

void VessaAirplaneEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> airplane = g_engine->CreateSprite("enemy_airplane", kAirplaneLayer);
  airplane->SetX(x);
  airplane->SetY(y);
  airplane->SetCollisionKind(kCollideEnemyBody);
  airplane->SetUserValue(kPropHitPoints, kAirplaneHitPoints);
  airplane->SetUserValue(kPropDamage, kAirplaneDamage);
  airplane->SetUserValue(kPropDropValue, kAirplaneWorth);
  airplane->SetTag(g_engine->GetTimeMs());  // its last volley: none yet
  Enlist(airplane.Get());
}

bool VessaAirplaneEnemy::Update(Sprite* airplane, float dt) {
  airplane->SetY(airplane->GetY() + std::sin(airplane->GetAngle() + kQuarterTurn) * kAirplaneSpeed * dt);

  const int now = g_engine->GetTimeMs();
  if (now - airplane->GetTag() > 1500 + 800 * g_difficulty) {
    const int bullets = 20 - 8 * g_difficulty;
    float angle = 0;
    for (int i = 0; i < bullets; ++i) {
      m_shots->Spawn(airplane->GetX(), airplane->GetY(), angle);
      angle += kFullTurn / static_cast<float>(bullets);
    }
    airplane->SetTag(now);
  }

  const float height = airplane->GetHeight();
  if (airplane->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + height) return false;
  // Flying straight down, one wholly beside the screen never comes into
  // sight: it goes before it can fire from out there.
  const float halfWidth = airplane->GetWidth() / 2;
  const float x = airplane->GetScreenX();
  if (x + halfWidth < 0 || x - halfWidth > static_cast<float>(g_engine->GetScreenWidth())) return false;

  const int pictures = airplane->GetFrameCount();
  if (pictures < 1) return true;
  const float seconds = static_cast<float>(now) / 1000.0f;
  airplane->SetFrame(static_cast<int>(static_cast<float>(pictures) * airplane->Random() + seconds * kPicturesPerSecond) %
                     pictures);
  return true;
}

EnginePtr<VessaAirplaneEnemy> CreateVessaAirplaneEnemy() { return CreateObject<VessaAirplaneEnemy>(); }
EnginePtr<VessaAirplaneShot> CreateVessaAirplaneShot() { return CreateObject<VessaAirplaneShot>(); }
