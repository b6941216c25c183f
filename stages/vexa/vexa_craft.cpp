#include "stages/vexa/vexa_craft.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/vexa/vexa_kinds.h"

namespace {

// ---- the wedge craft ----
constexpr int kPropCorner = kPropLocal74;
constexpr float kCraftSpeed = 200;  // on each axis
constexpr float kFoldWidth = 800;
constexpr float kFoldHeight = 600;
constexpr float kGoneBelow = 650;
constexpr float kWedgeStep = 0.10466667f;
// The wedge's rows, widest first: speed and wings on each side.
struct WedgeRow {
  float speed;
  int wings;
};
constexpr WedgeRow kWedgeRows[] = {{150, 3}, {120, 2}, {90, 1}, {60, 0}};

// In its wide band it fires the fast beam at the player and the slow one
// away along the same line; level with the player none, yet the interval
// restarts. Outside the band it flickers through frames -1 .. n − 2 (-1
// shows the first).
const BandDropperRow kFallerRow{
    .kind = &kVexaFaller,
    .shot = &kVexaLineBeam,
    .shotMs = 400,
    .easyExtraMs = 200,
    .frameShift = -1,
    .bandTop = 100,
    .bandBottom = 500,
    .pairFast = 150,
    .pairSlow = 100,
};

}  // namespace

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

EnginePtr<VexaFaller> CreateVexaFaller() { return CreateBandDropper(kFallerRow); }
EnginePtr<VexaWedgeCraft> CreateVexaWedgeCraft() { return CreateObject<VexaWedgeCraft>(); }
