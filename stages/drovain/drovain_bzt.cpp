#include "stages/drovain/drovain_bzt.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/drovain/drovain_kinds.h"

namespace {

constexpr int kPropSide = kPropLocal80;
constexpr int kPropRingDue = kPropLocal60;

constexpr float kSpeed = 280;
constexpr int kHaltFromMs = 3110;
constexpr int kHaltToMs = 5000;
constexpr int kRingMs = 4000;
constexpr float kRightTurn = 750;
constexpr float kLeftTurn = 50;
constexpr int kRingBullets = 40;
constexpr int kEasyFewer = 15;

}  // namespace

DrovainBzt::DrovainBzt() : SunTrain(kDrovainBzt, kSunRingShot) {}

void DrovainBzt::Spawn(float x, float y, int32_t side) {
  const int now = g_engine->GetTimeMs();
  SpawnTrain(x, y, side <= 2 ? 1.0f : -1.0f, [&](Sprite* member, int) {
    member->SetUserValue(kPropSide, side);
    member->SetUserValue(kPropSpawnTime, now);
    member->SetUserValue(kPropRingDue, 1);
  });
}

bool DrovainBzt::Update(Sprite* member, float dt) {
  const int side = member->GetUserValue(kPropSide);
  const bool fromLeft = side <= 2;
  const bool up = side == 1 || side == 3;
  const int age = g_engine->GetTimeMs() - member->GetUserValue(kPropSpawnTime);
  if (age < kHaltFromMs || age > kHaltToMs) {
    // Across to the far column, then (read again) up or down.
    if (fromLeft ? member->GetScreenX() <= kRightTurn : member->GetScreenX() >= kLeftTurn) {
      member->SetX(member->GetX() + (fromLeft ? kSpeed : -kSpeed) * dt);
    }
    if (fromLeft ? member->GetScreenX() > kRightTurn : member->GetScreenX() < kLeftTurn) {
      member->SetY(member->GetY() + (up ? -kSpeed : kSpeed) * dt);
    }
  }
  if (age > kRingMs && member->GetUserValue(kPropRingDue) == 1) {
    // Only the rows from the left fire fewer on easy.
    FireRing(member, fromLeft ? kRingBullets - kEasyFewer * g_difficulty : kRingBullets);
    member->SetUserValue(kPropRingDue, 0);
  }
  const float y = member->GetScreenY();
  const float height = member->GetHeight();
  return !(y > static_cast<float>(g_engine->GetScreenHeight()) + height || y < -height);
}

EnginePtr<DrovainBzt> CreateDrovainBzt() { return CreateObject<DrovainBzt>(); }
