#include "stages/brevalt/brevalt_suit_diver.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/brevalt/brevalt_kinds.h"

namespace {

// Its vertical speed value: it moves this × dt / 7 px a frame.
constexpr int kPropSuitSpeed = kPropShotSpeed;
constexpr int kStartSpeed = 2000;
constexpr float kSpeedDivisor = 7;
constexpr float kSlowLine = 200;
constexpr int kClimbMs = 2500;
constexpr int kLeaveAfterMs = 3000;
constexpr float kTopExit = -50;

}  // namespace

BrevaltSuitDiver::BrevaltSuitDiver() : EnemyController(kBrevaltSuitDiver, CreateKitShot(kBrevaltBlueLineShot)) {}

void BrevaltSuitDiver::Spawn(float x, float y) {
  EnginePtr<Sprite> diver = NewBody(x, y);
  diver->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  diver->SetUserValue(kPropSuitSpeed, kStartSpeed);
  diver->SetTag(g_engine->GetTimeMs());  // its last pair: none yet
  Enlist(diver.Get());
}

bool BrevaltSuitDiver::Update(Sprite* diver, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - diver->GetUserValue(kPropSpawnTime);
  if (age < kClimbMs) {
    // Past the line it loses one from its speed value each frame (the
    // seconds of a frame, cut to a whole number).
    if (diver->GetY() > kSlowLine) {
      diver->SetUserValue(kPropSuitSpeed,
                          static_cast<int>(static_cast<float>(diver->GetUserValue(kPropSuitSpeed)) - dt));
    }
    diver->SetY(diver->GetY() + static_cast<float>(diver->GetUserValue(kPropSuitSpeed)) * dt / kSpeedDivisor);
  } else {
    diver->SetY(diver->GetY() - static_cast<float>(diver->GetUserValue(kPropSuitSpeed)) * dt / kSpeedDivisor);
  }

  if (now - diver->GetTag() > 500 + 300 * g_difficulty) {
    // The pair mirrors about the vertical and turns with the height.
    const float angle = diver->GetY() / 100;
    shots_->Spawn(diver->GetX(), diver->GetY(), angle);
    shots_->Spawn(diver->GetX(), diver->GetY(), -angle);
    diver->SetTag(now);
  }

  // It dips below the bottom and climbs back, so only the top ends it.
  return !(age > kLeaveAfterMs && diver->GetScreenY() < kTopExit);
}

EnginePtr<BrevaltSuitDiver> CreateBrevaltSuitDiver() { return CreateObject<BrevaltSuitDiver>(); }
