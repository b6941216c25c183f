/*
 * Drives drovain's cats. Spawn writes each cat's side, stop age, volley count and speed counter
 * into sprite user values. Update reads them back every frame to climb diagonally, halt, fire
 * through Volley and then rise away. The sprite tag holds the time of the last volley and starts
 * at the spawn time.
 */
#include "stages/drovain/drovain_cat.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/drovain/drovain_kinds.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr int kPropVolleysLeft = kPropLocal60;
constexpr int kPropSide = kPropLocal74;
constexpr int kPropStopAge = kPropLocal86;
// 250 minus the next volley's speed.
constexpr int kPropSpeedLeft = kPropShotSpeed;

constexpr int kVolleys = 5;
constexpr int kStopAfterDelayMs = 1000;
constexpr float kSpeed = 170;
constexpr int kVolleyMs = 150;
constexpr int kEasyVolleyExtraMs = 150;
// Volley speed is 250 minus this counter, read before the 30 is taken off, so the five volleys go
// at 100, 120, 140, 160 and 180 px/s.
constexpr int kFirstSpeedLeft = 150;
constexpr int kSpeedRise = 30;
constexpr float kTopSpeed = 250;
constexpr float kBarGap = 20;
constexpr float kGoneAbove = -50;

}  // namespace

DrovainCat::DrovainCat() : EnemyController(kDrovainCat, CreateKitShot(kDrovainRectShot)) {}

void DrovainCat::Spawn(float x, float y, int32_t side, int32_t delay) {
  EnginePtr<Sprite> cat = NewBody(0, 0);
  if (side == 1) {
    cat->SetX(x);
    cat->SetY(y);
  } else if (side == 2) {
    cat->SetX(800 - x);
    cat->SetY(y);
  }
  const int now = g_engine->GetTimeMs();
  cat->SetTag(now);
  cat->SetUserValue(kPropVolleysLeft, kVolleys);
  cat->SetUserValue(kPropSide, side);
  cat->SetUserValue(kPropSpawnTime, now);
  cat->SetUserValue(kPropSpeedLeft, kFirstSpeedLeft);
  // Age counts from spawn, so with delay 2000 the cat climbs until it is 3000 ms old.
  cat->SetUserValue(kPropStopAge, delay + kStopAfterDelayMs);
  Enlist(cat.Get());
}

bool DrovainCat::Update(Sprite* cat, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - cat->GetUserValue(kPropSpawnTime);
  // Its angle is never set: sin(0 + 1.57) keeps the game's speed.
  const float step = std::sin(cat->GetAngle() + kQuarterTurn) * kSpeed * dt;
  const int side = cat->GetUserValue(kPropSide);
  if (age < cat->GetUserValue(kPropStopAge) && (side == 1 || side == 2)) {
    cat->SetX(cat->GetX() + (side == 1 ? step : -step));
    cat->SetY(cat->GetY() - step);
  }
  // A volley needs over 150 ms plus 150 ms per g_difficulty since the tag, and at most one fires
  // per frame.
  if (age >= cat->GetUserValue(kPropStopAge) && cat->GetUserValue(kPropVolleysLeft) > 0 &&
      now - cat->GetTag() > kVolleyMs + kEasyVolleyExtraMs * g_difficulty) {
    Volley(cat);
    cat->SetUserValue(kPropVolleysLeft, cat->GetUserValue(kPropVolleysLeft) - 1);
    cat->SetUserValue(kPropSpeedLeft, cat->GetUserValue(kPropSpeedLeft) - kSpeedRise);
    cat->SetTag(now);
  }
  // With every volley spent, it rises straight up by the same per-frame step as its climb.
  if (cat->GetUserValue(kPropVolleysLeft) == 0) cat->SetY(cat->GetY() - step);
  // The cat is dropped once its screen y goes above −50.
  return cat->GetScreenY() >= kGoneAbove;
}

// Four bars of three, each lying across its way: down, right, up, left.
void DrovainCat::Volley(Sprite* cat) {
  const float v = kTopSpeed - static_cast<float>(cat->GetUserValue(kPropSpeedLeft));
  const float x = cat->GetX(), y = cat->GetY();
  for (int bar = 0; bar < 4; ++bar) {
    const float a = static_cast<float>(bar) * kQuarterTurn;
    const bool across = bar % 2 == 0;  // down and up: the bar lies along x
    for (float offset : {0.0f, kBarGap, -kBarGap}) {
      // Even bars (angles 0 and π) spread their three shots along x at 0, +20 and −20; odd bars
      // spread them along y.
      shots_->Spawn(across ? x + offset : x, across ? y : y + offset, a, v);
    }
  }
}

EnginePtr<DrovainCat> CreateDrovainCat() { return CreateObject<DrovainCat>(); }
