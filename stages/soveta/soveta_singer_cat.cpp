#include "stages/soveta/soveta_singer_cat.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/kit_patterns.h"
#include "stages/soveta/soveta_kinds.h"

namespace {

constexpr int kRunInMs = 500;
constexpr float kRunInSpeed = 250;
constexpr float kDriftSpeed = 125;
constexpr float kRightExit = 850;
constexpr float kLeftExit = -50;

constexpr int kHeadingRight = 1;

}  // namespace

// ---- cats -----------------------------------------------------------------------

SovetaSingerCat::SovetaSingerCat() : EnemyController(kSovetaSingerCat, CreateKitShot(kSovetaNoteShot)) {}

void SovetaSingerCat::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> cat = NewBody(x, y);
  EnterFromSide(cat.Get(), x, y, side);
  cat->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  cat->SetTag(g_engine->GetTimeMs());  // its last ring: none yet
  Enlist(cat.Get());
}

bool SovetaSingerCat::Update(Sprite* cat, float dt) {
  const int now = g_engine->GetTimeMs();
  const bool right = cat->GetUserValue(kPropDirection) == kHeadingRight;
  const float sideways = right ? 1.0f : -1.0f;
  if (now - cat->GetUserValue(kPropSpawnTime) < kRunInMs) {
    cat->SetX(cat->GetX() + sideways * kRunInSpeed * dt);
  } else {
    cat->SetX(cat->GetX() + sideways * kDriftSpeed * dt);
    cat->SetY(cat->GetY() + kDriftSpeed * dt);
  }

  if (now - cat->GetTag() > 2000 + 800 * g_difficulty) {
    FireRing(20 - 8 * g_difficulty, [&](float angle) { m_shots->Spawn(cat->GetX(), cat->GetY(), angle); });
    cat->SetTag(g_engine->GetTimeMs());
  }

  if (right ? cat->GetScreenX() > kRightExit : cat->GetScreenX() < kLeftExit) return false;
  // Drifting down, one that has passed the bottom edge would sing on from
  // out of sight until it crossed its exit line: it goes now instead.
  return !PastEdge(cat, ScreenEdge::kBottom);
}

EnginePtr<SovetaSingerCat> CreateSovetaSingerCat() { return CreateObject<SovetaSingerCat>(); }
