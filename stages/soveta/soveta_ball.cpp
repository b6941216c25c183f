#include "stages/soveta/soveta_ball.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr EnemyKind kBallKind{
    "soveta stage01 enemy03 initialized and started", "soveta stage01 enemy03 terminated",
    75, 75,  // jewel and item layers (nothing ever drops)
    0, 0,    // no chance item
};

const ShotRow kArrowRow{
    .logs = {"soveta stage01 enemy03 shot01 initialized and started", "soveta stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "arrow_ammo", .scaleX = 70, .scaleY = 70, .damage = 15, .status = kStatusNoGraze,
};

constexpr int kBallLayer = 65;
constexpr float kBallScale = 60;
constexpr int kBallDamage = 35;
constexpr float kRollSpeed = 420;
constexpr int kArrowIntervalMs = 100;
// The edges are placed on the game's fixed screen, not the engine's size;
// so is the middle of a run.
constexpr float kFoldWidth = 800;
constexpr float kFoldHeight = 600;
constexpr float kMiddleX = 400;
constexpr float kMiddleY = 300;

// kPropDirection: 1 the arrows point right or down, 0 left or up.
constexpr int kPointsBack = 0;
constexpr int kPointsForward = 1;
// 0 the ball runs down, 1 it runs right.
constexpr int kPropSovetaBallHorizontal = kPropLocal60;

constexpr int kHangMs = 3000;
constexpr float kBaseArrowSpeed = 100;
constexpr float kArrowSpeedStep = 20;

}  // namespace

// ---- arrows -----------------------------------------------------------------------

SovetaBallShot::SovetaBallShot() : KitShot(kArrowRow) {}

bool SovetaBallShot::Update(Sprite* arrow, float dt) {
  if (g_engine->GetTimeMs() - arrow->GetUserValue(kPropSpawnTime) > kHangMs) released_ = 1;
  if (released_ == 1) {
    StepAlong(arrow, arrow->GetAngle(), static_cast<float>(arrow->GetUserValue(kPropShotSpeed)) * dt);
    arrow->SetFrame(1);
  }
  return arrow->IsOffScreen() == 0;
}

// ---- balls ------------------------------------------------------------------------

SovetaBallEnemy::SovetaBallEnemy() : EnemyController(kBallKind, CreateSovetaBallShot()) {}

void SovetaBallEnemy::Spawn(float x, float y, float heading, int edge) {
  speedStep_ = 0;
  EnginePtr<Sprite> ball = g_engine->CreateSprite("ball_ammo", kBallLayer);
  const bool horizontal = edge >= 2;
  switch (edge) {
    case 0:
      ball->SetX(x);
      ball->SetY(y);
      break;
    case 1:
      ball->SetX(kFoldWidth - x);
      ball->SetY(y);
      break;
    case 2:
      ball->SetX(x);
      ball->SetY(-y);
      break;
    default:
      ball->SetX(x);
      ball->SetY(kFoldHeight + y);
      break;
  }
  ball->SetUserValue(kPropDirection, edge % 2 == 0 ? kPointsForward : kPointsBack);
  ball->SetUserValue(kPropSovetaBallHorizontal, horizontal ? 1 : 0);
  ball->SetAngle(heading);
  ball->SetScale(kBallScale);
  ball->SetCollisionKind(kCollideEnemyBeam);
  ball->SetTag(0);  // its last arrow: none yet
  ball->SetUserValue(kPropDamage, kBallDamage);
  // No listener: nothing the player does reaches it, and it never dies.
  sprites_->Add(ball.Get());
}

bool SovetaBallEnemy::Update(Sprite* ball, float dt) {
  const float a = ball->GetAngle();
  const bool forward = ball->GetUserValue(kPropDirection) == kPointsForward;
  if (ball->GetUserValue(kPropSovetaBallHorizontal) == 0) {
    ball->SetY(ball->GetY() + kRollSpeed * dt);
    const float y = ball->GetScreenY();
    if (y > 0) LeaveArrow(ball, y < kMiddleY, forward ? a + kQuarterTurn : a - kQuarterTurn, false);
    return ball->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + ball->GetHeight();
  }
  ball->SetX(ball->GetX() + kRollSpeed * dt);
  const float x = ball->GetScreenX();
  if (x > 0) LeaveArrow(ball, x < kMiddleX, forward ? a : a + kHalfTurn, true);
  return ball->GetScreenX() <= static_cast<float>(g_engine->GetScreenWidth()) + ball->GetWidth();
}

// Every 100 ms: the shared speed rises in the first half of a run and falls
// in the second; only the rightward runs hold it at 0.
void SovetaBallEnemy::LeaveArrow(Sprite* ball, bool firstHalf, float heading, bool floorAtZero) {
  const int now = g_engine->GetTimeMs();
  if (now - ball->GetTag() <= kArrowIntervalMs) return;
  ball->SetTag(now);
  speedStep_ += firstHalf ? 1 : -1;
  if (floorAtZero && speedStep_ < 0) speedStep_ = 0;
  shots_->Spawn(ball->GetX(), ball->GetY(), heading,
                 kBaseArrowSpeed + kArrowSpeedStep * static_cast<float>(speedStep_));
}

EnginePtr<SovetaBallEnemy> CreateSovetaBallEnemy() { return CreateObject<SovetaBallEnemy>(); }
EnginePtr<SovetaBallShot> CreateSovetaBallShot() { return CreateObject<SovetaBallShot>(); }
