#include "stages/vexa/vexa_craft.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/vexa/vexa_kinds.h"

namespace {

// ---- the faller ----
constexpr float kBandTop = 100;
constexpr float kBandBottom = 500;
constexpr float kFallSpeed = 200;
constexpr float kBandSpeed = 100;
constexpr int kBandFrame = 2;
constexpr float kMuzzleRise = 10;
constexpr float kGoneBelow = 650;
constexpr float kFastBeam = 150;
constexpr float kSlowBeam = 100;

// ---- the wedge craft ----
constexpr int kPropCorner = kPropLocal74;
constexpr float kCraftSpeed = 200;  // on each axis
constexpr float kFoldWidth = 800;
constexpr float kFoldHeight = 600;
constexpr float kWedgeStep = 0.10466667f;
// The wedge's rows, widest first: speed and wings on each side.
struct WedgeRow {
  float speed;
  int wings;
};
constexpr WedgeRow kWedgeRows[] = {{150, 3}, {120, 2}, {90, 1}, {60, 0}};

}  // namespace

// ---- the faller ---------------------------------------------------------------------

VexaFaller::VexaFaller() : EnemyController(kVexaFaller, CreateKitShot(kVexaLineBeam)) {}

void VexaFaller::Spawn(float x, float y) {
  EnginePtr<Sprite> faller = NewBody(x, y);
  faller->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  faller->SetTag(g_engine->GetTimeMs());
  Enlist(faller.Get());
}

bool VexaFaller::Update(Sprite* faller, float dt) {
  const float sy = faller->GetScreenY();
  const float fall = std::sin(faller->GetAngle() + kQuarterTurn) * dt;
  const int now = g_engine->GetTimeMs();
  if (kBandTop < sy && sy < kBandBottom) {
    faller->SetY(faller->GetY() + fall * kBandSpeed);
    faller->SetFrame(kBandFrame);
    if (now - faller->GetTag() > 400 + 200 * g_difficulty) {
      const float x = faller->GetX(), y = faller->GetY();
      float heading = 0;
      // The fast beam at the player, the slow one away along the same line;
      // level with the player none, yet the interval restarts.
      if (AimAt(x, y, g_playerX, g_playerY, heading)) {
        shots_->Spawn(x, y - kMuzzleRise, heading, kFastBeam);
        shots_->Spawn(x, y - kMuzzleRise, heading + kHalfTurn, kSlowBeam);
      }
      faller->SetTag(now);
    }
  } else {
    faller->SetY(faller->GetY() + fall * kFallSpeed);
    const int n = faller->GetFrameCount();
    // It flickers through frames -1 .. n − 2; -1 shows the first.
    if (n > 0) {
      const auto pick = static_cast<int>(static_cast<float>(n) * faller->Random() - 1 +
                                         15 * static_cast<float>(now) / 1000);
      faller->SetFrame(pick % n - 1);
    }
  }
  return faller->GetScreenY() <= kGoneBelow;
}

// ---- the wedge craft ----------------------------------------------------------------

VexaWedgeCraft::VexaWedgeCraft() : EnemyController(kVexaWedgeCraft, CreateKitShot(kVexaWedgeShot)) {}

void VexaWedgeCraft::Spawn(float x, float y, int corner) {
  if (corner < 1 || corner > 4) {
    const float r = random_->NextFloat() * 8;
    corner = r < 2 ? 1 : r < 4 ? 2 : r < 6 ? 3 : 4;
  }
  const bool left = corner >= 3;
  const bool up = corner == 2 || corner == 4;
  EnginePtr<Sprite> craft = NewBody(left ? kFoldWidth - x : x, up ? kFoldHeight - y : y);
  craft->SetAngle(0);
  craft->SetUserValue(kPropCorner, corner);
  craft->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  craft->SetTag(g_engine->GetTimeMs());
  Enlist(craft.Get());
}

bool VexaWedgeCraft::Update(Sprite* craft, float dt) {
  const int corner = craft->GetUserValue(kPropCorner);
  const bool left = corner >= 3;
  const bool up = corner == 2 || corner == 4;
  craft->SetX(craft->GetX() + (left ? -kCraftSpeed : kCraftSpeed) * dt);
  craft->SetY(craft->GetY() + (up ? -kCraftSpeed : kCraftSpeed) * dt);
  const int now = g_engine->GetTimeMs();
  if (now - craft->GetTag() > 1500 + 800 * g_difficulty) {
    FireWedge(craft->GetX(), craft->GetY());
    craft->SetTag(now);
  }
  // Flying up it leaves the screen by the top: there it would fire on
  // unseen, unless its kind lives on there.
  if (up && !OwnBoundOnly() && PastEdge(craft, ScreenEdge::kTop)) return false;
  return craft->GetScreenY() <= kGoneBelow;
}

// Sixteen bullets pointing back along one random heading: the centre line
// of every row first, then the wings of each row, widest first.
void VexaWedgeCraft::FireWedge(float x, float y) {
  const float a = random_->NextFloat() * kFullTurn;
  for (const WedgeRow& row : kWedgeRows) shots_->Spawn(x, y, a, row.speed);
  for (const WedgeRow& row : kWedgeRows) {
    for (int i = 1; i <= row.wings; ++i) {
      const float off = static_cast<float>(i) * kWedgeStep;
      shots_->Spawn(x, y, a + off, row.speed);
      shots_->Spawn(x, y, a - off, row.speed);
    }
  }
}

EnginePtr<VexaFaller> CreateVexaFaller() { return CreateObject<VexaFaller>(); }
EnginePtr<VexaWedgeCraft> CreateVexaWedgeCraft() { return CreateObject<VexaWedgeCraft>(); }
