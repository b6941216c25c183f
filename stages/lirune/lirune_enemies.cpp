#include "stages/lirune/lirune_enemies.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/lirune/lirune_kinds.h"

namespace {

// An airplane flies in and sweeps (1), then leaves (0).
constexpr int kPropAirplanePhase = kPropLocal60;
// The next beam's angle in thousandths of a radian.
constexpr int kPropSweepAngle = kPropLocal61;
constexpr int kPropStopY = kPropLocal62;
constexpr float kAirplaneSpeed = 200;
constexpr int kSweepStart = 6280;
constexpr int kSweepStep = 250;
constexpr int kSweepGapMs = 30;
constexpr int kFixedStopY = 500;

// 3 while the firing cat of a column is armed, 2 once it has fired.
constexpr int kPropRooterFire = kPropLocal65;
constexpr int kArmed = 3;
constexpr int kFired = 2;
constexpr int kFiringPlace = 2;
constexpr int kRooterFireMs = 3000;
constexpr int kRooterShotSize = 100;

constexpr float kBigBallBeamMs = 2000;

}  // namespace

LiruneAirplane::LiruneAirplane() : EnemyController(kLiruneAirplane, CreateKitShot(kLiruneGreenLineBeam)) {}

void LiruneAirplane::Spawn(float x, float y, int fixedDepth) {
  EnginePtr<Sprite> airplane = NewBody(x, y);
  airplane->SetUserValue(kPropSweepAngle, kSweepStart);
  airplane->SetUserValue(kPropAirplanePhase, 1);
  airplane->SetTag(0);
  airplane->SetUserValue(kPropStopY,
                         fixedDepth != 0 ? kFixedStopY : static_cast<int>(airplane->Random() * 400 + 100));
  Enlist(airplane.Get());
}

// Down to its depth, one turn of beams 30 ms apart from where it stands,
// then down and out through the bottom.
bool LiruneAirplane::Update(Sprite* airplane, float dt) {
  const float step = std::sin(airplane->GetAngle() + kQuarterTurn) * kAirplaneSpeed * dt;
  if (airplane->GetUserValue(kPropAirplanePhase) == 1) {
    if (static_cast<float>(airplane->GetUserValue(kPropStopY)) > airplane->GetY()) {
      airplane->SetY(airplane->GetY() + step);
    } else if (airplane->GetUserValue(kPropSweepAngle) > 0) {
      const int now = g_engine->GetTimeMs();
      if (now - airplane->GetTag() > kSweepGapMs) {
        airplane->SetTag(now);
        const int angle = airplane->GetUserValue(kPropSweepAngle);
        shots_->Spawn(airplane->GetX(), airplane->GetY(), static_cast<float>(angle) * 0.001f);
        airplane->SetUserValue(kPropSweepAngle, angle - kSweepStep);
      }
    } else {
      airplane->SetUserValue(kPropAirplanePhase, 0);
    }
  }
  if (airplane->GetUserValue(kPropAirplanePhase) == 0) airplane->SetY(airplane->GetY() + step);
  return airplane->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + airplane->GetHeight();
}

LiruneBigBall::LiruneBigBall()
    : FadingShooter(kLiruneBigBall, kLiruneBigBallFades, CreateTwoPartBeam(kLiruneBigBallBeam)) {}

// One beam on easy, two on standard, each in a direction of its own.
void LiruneBigBall::Fire(Sprite* ball) {
  for (int beam = 0; beam < 2 - g_difficulty; ++beam) {
    shots_->Spawn(ball->GetX(), ball->GetY(), random_->NextFloat() * kFullTurn, kBigBallBeamMs);
  }
}

LiruneRooterCat::LiruneRooterCat(const ShotRow& shots)
    : FormationRoute(kLiruneRooterCat, kLiruneRooterRoute, CreateKitShot(shots)) {}

void LiruneRooterCat::Equip(Sprite* cat, int place) {
  if (place == kFiringPlace) cat->SetUserValue(kPropRooterFire, kArmed);
}

// The third cat fires once, three seconds in, where the player is; level
// with her it aims straight along the line.
void LiruneRooterCat::Fire(Sprite* cat) {
  if (cat->GetUserValue(kPropRooterFire) != kArmed ||
      g_engine->GetTimeMs() - cat->GetUserValue(kPropSpawnTime) <= kRooterFireMs) {
    return;
  }
  cat->SetUserValue(kPropRooterFire, kFired);
  const float aim = AimAlways(cat->GetX(), cat->GetY(), g_playerX, g_playerY, 0);
  shots_->SpawnBranching(cat->GetX(), cat->GetY(), aim, kRooterShotSize);
}

EnginePtr<LiruneAirplane> CreateLiruneAirplane() { return CreateObject<LiruneAirplane>(); }
EnginePtr<LiruneSideCat> CreateLiruneSideCat() { return CreateCrossingFlyer(kLiruneSideCatRow); }
EnginePtr<LiruneBigBall> CreateLiruneBigBall() { return CreateObject<LiruneBigBall>(); }
EnginePtr<LiruneRooterCat> CreateLiruneRooterCat() { return CreateObject<LiruneRooterCat>(kLiruneRooterShot); }
EnginePtr<LiruneOval> CreateLiruneOval() { return CreateCrossingFlyer(kLiruneOvalRow); }
