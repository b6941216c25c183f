#include "stages/soveta/soveta_maid_cat.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/soveta/soveta_kinds.h"

namespace {

constexpr float kRunSpeed = 250;
constexpr int kStopMs = 4000;
constexpr int kFireFromMs = 1000;  // after the stop begins
// The corners are folded on the game's fixed screen, not the engine's size.
constexpr float kFoldWidth = 800;
constexpr float kFoldHeight = 600;
constexpr float kBottomExit = 650;
constexpr float kTopExit = -50;

// kPropDirection: 1 on the left firing right, 0 on the right firing left.
constexpr int kFiresLeft = 0;
constexpr int kFiresRight = 1;
// 1 runs down from the top, 0 up from the bottom.
constexpr int kPropSovetaMaidFromTop = kPropLocal64;
// Length of the first run in ms.
constexpr int kPropSovetaMaidRunIn = kPropLocal65;

// A spray within 0.5 rad of straight left or right.
constexpr float kLeftSprayTop = 5.21f;
constexpr float kRightSprayTop = 2.07f;
constexpr float kSprayWidth = 1;
constexpr float kSprayHeight = 20;

}  // namespace

// ---- cats -------------------------------------------------------------------------

SovetaMaidCat::SovetaMaidCat() : EnemyController(kSovetaMaidCat, CreateKitShot(kSovetaMaidShot)) {}

void SovetaMaidCat::Spawn(float x, float y, int corner, int runInMs) {
  EnginePtr<Sprite> cat = NewBody(x, y);
  const bool right = corner % 2 != 0;  // corners 1 and 3
  const bool bottom = corner >= 2;     // corners 2 and 3
  if (!right) cat->SetMirrorX(VARIANT_TRUE);
  cat->SetX(right ? kFoldWidth - x : x);
  cat->SetY(bottom ? kFoldHeight - y : y);
  cat->SetUserValue(kPropDirection, right ? kFiresLeft : kFiresRight);
  cat->SetUserValue(kPropSovetaMaidFromTop, bottom ? 0 : 1);
  const int now = g_engine->GetTimeMs();
  cat->SetUserValue(kPropSpawnTime, now);
  cat->SetUserValue(kPropSovetaMaidRunIn, runInMs);
  cat->SetTag(now);  // its last bullet: none yet
  Enlist(cat.Get());
}

bool SovetaMaidCat::Update(Sprite* cat, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - cat->GetUserValue(kPropSpawnTime);
  const int runIn = cat->GetUserValue(kPropSovetaMaidRunIn);
  const bool fromTop = cat->GetUserValue(kPropSovetaMaidFromTop) == 1;
  if (age < runIn || age > runIn + kStopMs) cat->SetY(cat->GetY() + (fromTop ? kRunSpeed : -kRunSpeed) * dt);

  if (age > runIn + kFireFromMs && age < runIn + kStopMs && now - cat->GetTag() > 30 + 50 * g_difficulty) {
    const bool firesLeft = cat->GetUserValue(kPropDirection) == kFiresLeft;
    const float heading = (firesLeft ? kLeftSprayTop : kRightSprayTop) - cat->Random() * kSprayWidth;
    const float y = cat->GetY() + kSprayHeight / 2 - cat->Random() * kSprayHeight;
    m_shots->Spawn(cat->GetX(), y, heading);
    cat->SetTag(now);
    cat->Pulse();
  }

  return fromTop ? cat->GetScreenY() <= kBottomExit : cat->GetScreenY() >= kTopExit;
}

EnginePtr<SovetaMaidCat> CreateSovetaMaidCat() { return CreateObject<SovetaMaidCat>(); }
