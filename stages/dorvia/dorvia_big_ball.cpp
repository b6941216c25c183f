/*
 * Runs the big ball's whole life from its spawn time. It sinks during its first second, stays
 * still, and between 2 s and 9 s fires a volley of seven bullets and two beams in random
 * directions each time its volley gap has passed. After 12 s it sinks again, and it is removed
 * once it is below the screen.
 */
#include "stages/dorvia/dorvia_big_ball.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/dorvia/dorvia_kinds.h"

namespace {

constexpr float kSinkSpeed = 200;
constexpr int kDropInMs = 1000;
constexpr int kVolleysFromMs = 2000;
constexpr int kVolleysToMs = 9000;
constexpr int kSinkFromMs = 12000;
constexpr int kVolleyMs = 200;
constexpr int kEasyVolleyExtraMs = 300;
constexpr int kBullets = 7;
constexpr int kBeams = 2;
constexpr float kBeamMs = 3000;
// The game's own turn for these directions: 6.14, short of a full one.
constexpr float kTurn = 6.14f;

}  // namespace

DorviaBigBall::DorviaBigBall()
    : EnemyController(kDorviaBigBall, {CreateKitShot(kDorviaBigBallShot), CreateTwoPartBeam(kDorviaBigBallBeam)}) {}

void DorviaBigBall::Spawn(float x, float y) {
  EnginePtr<Sprite> ball = NewBody(x, y);
  ball->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // The tag holds the time of the last volley; setting it to the spawn time means the first gap
  // counts from the spawn.
  ball->SetTag(g_engine->GetTimeMs());
  Enlist(ball.Get());
}

bool DorviaBigBall::Update(Sprite* ball, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - ball->GetUserValue(kPropSpawnTime);
  // Its angle is never set: it moves straight down.
  const float sink = static_cast<float>(std::sin(static_cast<double>(ball->GetAngle()) + 1.57)) * kSinkSpeed * dt;
  // The ball moves only before 1 s and after 12 s, so it hovers through its volleys.
  if (age < kDropInMs) ball->SetY(ball->GetY() + sink);
  // Both bounds are strict; the gap is 200 ms plus 300 ms per difficulty level.
  if (kVolleysFromMs < age && age < kVolleysToMs && now - ball->GetTag() > kVolleyMs + kEasyVolleyExtraMs * g_difficulty) {
    ball->SetTag(now);
    const float x = ball->GetX(), y = ball->GetY();
    for (int i = 0; i < kBullets; ++i) shots_->Spawn(x, y, random_->NextFloat() * kTurn);
    // Each beam is given kBeamMs, 3000, as its duration.
    for (int i = 0; i < kBeams; ++i) moreShots_->Spawn(x, y, random_->NextFloat() * kTurn, kBeamMs);
  }
  if (age > kSinkFromMs) ball->SetY(ball->GetY() + sink);
  // Returns false only once the ball's screen y is more than its own height past the bottom of the
  // screen.
  return ball->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + ball->GetHeight();
}

EnginePtr<DorviaBigBall> CreateDorviaBigBall() { return CreateObject<DorviaBigBall>(); }
