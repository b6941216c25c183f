/*
 * Moves braking divers down at a shrinking speed value stored on the body, then back up after
 * climbFromMs at whatever value is left. Each fires a pair opened by its depth on a timer until it
 * leaves above.
 */
#include "stages/kit/enemies/braking_diver.h"

#include "engine/factory.h"
#include "game/globals.h"

// row_ is a copy, so the row passed in need not outlive the diver.
BrakingDiver::BrakingDiver(const EnemyKind& kind, const ShotRow& shot, const BrakingDiverRow& row)
    : EnemyController(kind, CreateKitShot(shot)), row_(row) {}

void BrakingDiver::Spawn(float x, float y) {
  EnginePtr<Sprite> diver = NewBody(x, y);
  const int32_t now = g_engine->GetTimeMs();
  diver->SetUserValue(kPropSpawnTime, now);
  diver->SetUserValue(kPropShotSpeed, row_.startValue);
  diver->SetTag(now);  // its last pair: none yet
  Enlist(diver.Get());
}

bool BrakingDiver::Update(Sprite* diver, float dt) {
  const int32_t now = g_engine->GetTimeMs();
  const int32_t age = now - diver->GetUserValue(kPropSpawnTime);
  int32_t value = diver->GetUserValue(kPropShotSpeed);
  if (age < row_.climbFromMs) {
    // The brake takes the frame's seconds off a whole number: one a frame,
    // whatever the frame's length, as the game has it.
    if (diver->GetY() > row_.brakeBelow) {
      value = static_cast<int32_t>(static_cast<float>(value) - dt);
      diver->SetUserValue(kPropShotSpeed, value);
    }
    // A value of 2000 over divisor 7 moves it about 286 px/s.
    diver->SetY(diver->GetY() + static_cast<float>(value) * dt / row_.divisor);
  } else {
    diver->SetY(diver->GetY() - static_cast<float>(value) * dt / row_.divisor);
  }
  if (now - diver->GetTag() > row_.pairMs + row_.pairEasyExtraMs * g_difficulty) {
    const float x = diver->GetX(), y = diver->GetY();
    // At y 300 the pair leaves at +3 and −3 rad.
    shots_->Spawn(x, y, y / 100);
    shots_->Spawn(x, y, -y / 100);
    diver->SetTag(now);
  }
  // Both must hold: older than goneFromMs and above goneAbove; a diver still low at that age lives
  // on.
  return !(age > row_.goneFromMs && diver->GetScreenY() < row_.goneAbove);
}

EnginePtr<BrakingDiver> CreateBrakingDiver(const EnemyKind& kind, const ShotRow& shot, const BrakingDiverRow& row) {
  return CreateObject<BrakingDiver>(kind, shot, row);
}
