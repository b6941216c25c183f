/*
 * Drives droppers that fall, slow and fire inside a screen band, and then fall on out below. Spawn
 * stamps the body's time as its tag, which Update reads as the moment of its last shot, so the
 * first shot waits a full interval. Outside the band the frame jitters; inside it the frame is
 * fixed and the shots come.
 */
#include "stages/kit/enemies/band_dropper.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr float kFallSpeed = 200;
constexpr float kBandSpeed = 100;
constexpr int kBandFrame = 2;
constexpr float kMuzzleRise = 10;
constexpr float kGoneBelow = 650;
constexpr float kSpread = 0.5f;

}  // namespace

// The row is held by reference and must outlive the dropper.
BandDropper::BandDropper(const BandDropperRow& row) : EnemyController(*row.kind, CreateKitShot(*row.shot)), row_(row) {}

void BandDropper::Spawn(float x, float y) {
  EnginePtr<Sprite> dropper = NewBody(x, y);
  dropper->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  dropper->SetTag(g_engine->GetTimeMs());
  Enlist(dropper.Get());
}

bool BandDropper::Update(Sprite* dropper, float dt) {
  const float sy = dropper->GetScreenY();
  const float fall = std::sin(dropper->GetAngle() + kQuarterTurn) * dt;
  const int now = g_engine->GetTimeMs();
  if (row_.bandTop < sy && sy < row_.bandBottom) {
    dropper->SetY(dropper->GetY() + fall * kBandSpeed);
    dropper->SetFrame(kBandFrame);
    // The interval grows with difficulty: shotMs 600, easyExtraMs 200 and g_difficulty 1 need more
    // than 800 ms.
    if (now - dropper->GetTag() > row_.shotMs + row_.easyExtraMs * g_difficulty) {
      const float x = dropper->GetX(), y = dropper->GetY();
      float heading = 0;
      // Level with the player it fires nothing, yet the interval restarts.
      if (AimAt(x, y, g_playerX, g_playerY, heading)) {
        if (row_.pairFast != 0) {
          shots_->Spawn(x, y - kMuzzleRise, heading, row_.pairFast);
          shots_->Spawn(x, y - kMuzzleRise, heading + kHalfTurn, row_.pairSlow);
        } else {
          // A draw of 0.3 from NextFloat turns the shot 0.2 rad off the aim.
          shots_->Spawn(x, y - kMuzzleRise, heading + kSpread - random_->NextFloat());
        }
      }
      dropper->SetTag(now);
    }
  } else {
    dropper->SetY(dropper->GetY() + fall * kFallSpeed);
    const int n = dropper->GetFrameCount();
    // A picture without frames keeps its only one.
    if (n > 0) {
      const auto pick = static_cast<int>(static_cast<float>(n) * dropper->Random() - 1 +
                                         15 * static_cast<float>(now) / 1000);
      // The double modulo wraps a negative pick: with n 4, a pick of −1 gives frame 3, plus
      // frameShift.
      dropper->SetFrame(((pick % n) + n) % n + row_.frameShift);
    }
  }
  return dropper->GetScreenY() <= kGoneBelow;
}

EnginePtr<BandDropper> CreateBandDropper(const BandDropperRow& row) { return CreateObject<BandDropper>(row); }
