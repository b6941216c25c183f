#include "stages/kit/enemies/singer.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

constexpr float kRunInSpeed = 250;
constexpr float kDriftSpeed = 125;
constexpr float kRightExit = 850;
constexpr float kLeftExit = -50;

constexpr int kHeadingRight = 1;

}  // namespace

Singer::Singer(const SingerKind& kind) : EnemyController(kind.enemy, CreateKitShot(kind.notes)), kind_(kind) {}

void Singer::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> singer = NewBody(x, y);
  EnterFromSide(singer.Get(), x, y, side);
  singer->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  singer->SetTag(g_engine->GetTimeMs());  // its last ring: none yet
  Enlist(singer.Get());
}

bool Singer::Update(Sprite* singer, float dt) {
  const int now = g_engine->GetTimeMs();
  const bool right = singer->GetUserValue(kPropDirection) == kHeadingRight;
  const float sideways = right ? 1.0f : -1.0f;
  if (now - singer->GetUserValue(kPropSpawnTime) < kind_.runInMs) {
    singer->SetX(singer->GetX() + sideways * kRunInSpeed * dt);
  } else {
    singer->SetX(singer->GetX() + sideways * kDriftSpeed * dt);
    singer->SetY(singer->GetY() + kDriftSpeed * dt);
  }

  if (now - singer->GetTag() > kind_.ringInterval + kind_.ringEasyExtra * g_difficulty) {
    FireRing(20 - 8 * g_difficulty, [&](float angle) { shots_->Spawn(singer->GetX(), singer->GetY(), angle); });
    singer->SetTag(g_engine->GetTimeMs());
  }

  if (right ? singer->GetScreenX() > kRightExit : singer->GetScreenX() < kLeftExit) return false;
  // Drifting down, one that has passed the bottom edge would sing on from
  // out of sight until it crossed its exit line: it goes now instead, unless
  // its kind is bound by that line alone.
  return OwnBoundOnly() || !PastEdge(singer, ScreenEdge::kBottom);
}

EnginePtr<Singer> CreateSinger(const SingerKind& kind) { return CreateObject<Singer>(kind); }
