#include "stages/vessa/vessa_ball.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/boss_effects.h"

namespace {

constexpr EnemyKind kBallKind{
    "zeltana stage01 enemy03 initialized and started", "zeltana stage01 enemy03 terminated",
    75, 74,                     // jewel and item layers
    kDropChapterItem1 + 3, 25,  // chapter item 4, one in four
};

const ShotKind kBallShotKind{"zeltana stage01 enemy03 shot01 initialized and started",
                             "zeltana stage01 enemy03 shot01 terminated", BulletHitForm::kBurst};

constexpr float kDropSpeed = 100;
constexpr float kHangY = 50;
constexpr int kLeaveAfterMs = 5000;
constexpr float kRollSpeed = 100;
constexpr int kCreepMs = 90;
constexpr float kCreepPixels = 0.7f;  // per frame, whatever its length

}  // namespace

VessaBallShot::VessaBallShot() : EnemyShotController(kBallShotKind) {}

void VessaBallShot::Spawn(float x, float y, float angle, float speed) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite("ammo", 40);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetAngle(angle);
  bullet->SetFrame(0);
  bullet->SetScaleX(40);
  bullet->SetScaleY(70);
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  bullet->SetUserValue(kPropShotSpeed, static_cast<int>(speed));
  bullet->SetCollisionKind(kCollideEnemyShot);
  bullet->SetUserValue(kPropDamage, 15);
  StartBlueShotFlash("enemy03_flash", x, y, Identity());
  Enlist(bullet.Get());
}

bool VessaBallShot::Update(Sprite* bullet, float dt) {
  const int age = g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime);
  const float distance =
      age < kCreepMs ? kCreepPixels : static_cast<float>(bullet->GetUserValue(kPropShotSpeed)) * dt;
  StepAlongTurned(bullet, bullet->GetAngle(), distance);
  return bullet->IsOffScreen() == 0;
}

VessaBallEnemy::VessaBallEnemy() : EnemyController(kBallKind, CreateVessaBallShot()) {}

void VessaBallEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> ball = g_engine->CreateSprite("enemy_ball", 65);
  if (ball->Random() * 10 > 5) {
    ball->SetMirrorX(VARIANT_TRUE);
    ball->SetX(x);
    ball->SetY(y);
    ball->SetUserValue(kPropDirection, 1);
  } else {
    ball->SetX(800 - x);
    ball->SetY(y);
    ball->SetUserValue(kPropDirection, 0);
  }
  const int now = g_engine->GetTimeMs();
  ball->SetCollisionKind(kCollideEnemyBody);
  ball->SetUserValue(kPropHitPoints, 2500);
  ball->SetUserValue(kPropSpawnTime, now);
  ball->SetUserValue(kPropDamage, 40);
  ball->SetUserValue(kPropDropValue, 125);
  ball->SetTag(now);
  ball->LoopFrames(5, 2, 3, 0, 0);
  Enlist(ball.Get());
}

bool VessaBallEnemy::Update(Sprite* ball, float dt) {
  const int now = g_engine->GetTimeMs();
  const bool left = ball->GetUserValue(kPropDirection) == 1;
  if (ball->GetScreenY() < kHangY) ball->SetY(ball->GetY() + kDropSpeed * dt);
  if (now - ball->GetUserValue(kPropSpawnTime) > kLeaveAfterMs) {
    ball->SetX(ball->GetX() + (left ? -kRollSpeed : kRollSpeed) * dt);
  }
  if (now - ball->GetTag() > 2000 + 1000 * g_difficulty) {
    float speed = 60;
    for (int fan = 0; fan < 4; ++fan) {
      speed *= 1.45f;
      // Each fan leans toward the middle of the screen.
      const float lean = ball->Random() * kHalfTurn / 2;
      const float o = left ? lean : -lean;
      for (float d : {-0.2f, -0.4f, 0.0f, 0.2f, 0.4f}) m_shots->Spawn(ball->GetX(), ball->GetY(), o + d, speed);
    }
    ball->SetTag(now);
    ball->Pulse();
  }
  const float x = ball->GetScreenX();
  return !(left ? x < 0 : x > 800);
}

EnginePtr<VessaBallEnemy> CreateVessaBallEnemy() { return CreateObject<VessaBallEnemy>(); }
EnginePtr<VessaBallShot> CreateVessaBallShot() { return CreateObject<VessaBallShot>(); }
