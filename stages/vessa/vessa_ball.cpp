#include "stages/vessa/vessa_ball.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/kit_patterns.h"
#include "stages/vessa/vessa_kinds.h"

namespace {

constexpr float kDropSpeed = 100;
constexpr float kHangY = 50;
constexpr int kLeaveAfterMs = 5000;
constexpr float kRollSpeed = 100;

}  // namespace

VessaBallEnemy::VessaBallEnemy() : EnemyController(kVessaBall, CreateKitShot(kVessaBallShot)) {}

void VessaBallEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> ball = NewBody(x, y);
  EnterFromSide(ball.Get(), x, y, 2);
  const int now = g_engine->GetTimeMs();
  ball->SetUserValue(kPropSpawnTime, now);
  ball->SetTag(now);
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
