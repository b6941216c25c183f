#include "stages/soveta/soveta_singer_cat.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/soveta/soveta_kinds.h"

namespace {

constexpr int kRunInMs = 500;
constexpr float kRunInSpeed = 250;
constexpr float kDriftSpeed = 125;
constexpr float kMirrorWidth = 800;  // the far side's spawn line, fixed
constexpr float kRightExit = 850;
constexpr float kLeftExit = -50;

constexpr int kHeadingLeft = 0;
constexpr int kHeadingRight = 1;

}  // namespace

// ---- cats -----------------------------------------------------------------------

SovetaSingerCat::SovetaSingerCat() : EnemyController(kSovetaSingerCat, CreateKitShot(kSovetaNoteShot)) {}

void SovetaSingerCat::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> cat = NewBody(x, y);
  const bool fromLeft = side == 0 || (side == 2 && cat->Random() * 10 > 5);
  if (fromLeft) {
    cat->SetMirrorX(VARIANT_TRUE);
    cat->SetX(x);
    cat->SetY(y);
    cat->SetUserValue(kPropDirection, kHeadingRight);
  } else {
    cat->SetX(kMirrorWidth - x);
    cat->SetY(y);
    cat->SetUserValue(kPropDirection, kHeadingLeft);
  }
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
    const int notes = 20 - 8 * g_difficulty;
    const float step = kFullTurn / static_cast<float>(notes);
    float angle = 0;
    for (int i = 0; i < notes; ++i) {
      m_shots->Spawn(cat->GetX(), cat->GetY(), angle);
      angle += step;
    }
    cat->SetTag(g_engine->GetTimeMs());
  }

  if (right ? cat->GetScreenX() > kRightExit : cat->GetScreenX() < kLeftExit) return false;
  // Drifting down, one that has passed the bottom edge would sing on from
  // out of sight until it crossed its exit line: it goes now instead.
  return cat->GetScreenY() - cat->GetHeight() / 2 <= static_cast<float>(g_engine->GetScreenHeight());
}

EnginePtr<SovetaSingerCat> CreateSovetaSingerCat() { return CreateObject<SovetaSingerCat>(); }
