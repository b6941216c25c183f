/*
 * Runs the fan ball. Spawn places a ball by its side and starts both its age and its volley clock
 * at now. Each frame, Update drops it to the hang line, rolls it out after its leave time and
 * fires fans through the shared KitShot controller. A ball is removed once past its own side's
 * edge.
 */
#include "stages/kit/enemies/fan_ball.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

constexpr float kDropSpeed = 100;
constexpr float kHangY = 50;
constexpr int kLeaveAfterMs = 5000;
constexpr float kRollSpeed = 100;
constexpr int kFans = 4;
constexpr float kFirstSpeed = 60;
constexpr float kSpeedUp = 1.45f;

}  // namespace

FanBall::FanBall(const FanBallKind& kind) : EnemyController(kind.enemy, CreateKitShot(kind.bullets)), kind_(kind) {}

void FanBall::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> ball = NewBody(x, y);
  EnterFromSide(ball.Get(), x, y, side);
  const int now = g_engine->GetTimeMs();
  ball->SetUserValue(kPropSpawnTime, now);
  // The tag is the time of the last volley, kept apart from the spawn time that decides when it
  // rolls out.
  ball->SetTag(now);
  Enlist(ball.Get());
}

bool FanBall::Update(Sprite* ball, float dt) {
  const int now = g_engine->GetTimeMs();
  const bool left = ball->GetUserValue(kPropDirection) == 1;
  if (ball->GetScreenY() < kHangY) ball->SetY(ball->GetY() + kDropSpeed * dt);
  if (now - ball->GetUserValue(kPropSpawnTime) > kLeaveAfterMs) {
    ball->SetX(ball->GetX() + (left ? -kRollSpeed : kRollSpeed) * dt);
  }
  // Volleys come every 2000 + 1000 × g_difficulty ms: 3000 ms at difficulty 1.
  if (now - ball->GetTag() > 2000 + 1000 * g_difficulty) {
    float speed = kFirstSpeed;
    for (int fan = 0; fan < kFans; ++fan) {
      // The speed grows before the first fan, so the fans go at 87, 126.15, about 182.9 and about
      // 265.2 px/s.
      speed *= kSpeedUp;
      // Each fan leans toward the middle of the screen.
      const float lean = ball->Random() * kHalfTurn / 2;
      // A left ball leans by a positive angle and a right ball by a negative one.
      const float o = left ? lean : -lean;
      for (int i = 0; i < kind_.fanSize; ++i) {
        shots_->Spawn(ball->GetX(), ball->GetY(), o + kind_.fan[static_cast<size_t>(i)], speed);
      }
    }
    ball->SetTag(now);
    ball->Pulse();
  }
  const float x = ball->GetScreenX();
  // It rolls out toward its own side, so only that side's edge is checked.
  return !(left ? x < 0 : x > 800);
}

EnginePtr<FanBall> CreateFanBall(const FanBallKind& kind) { return CreateObject<FanBall>(kind); }
