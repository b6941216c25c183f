#include "stages/kit/enemies/side_walker.h"

#include <cmath>
#include <utility>

#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

SideWalker::SideWalker(const EnemyKind& kind, const SideWalkerRow& row, EnginePtr<KitShot> shots)
    : EnemyController(kind, std::move(shots)), row_(row) {}

void SideWalker::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> walker = NewBody(x, y);
  const bool fromLeft = EnterFromSide(walker.Get(), x, y, side);
  // The reverse of the kit's side entrants: a picture that faces left is
  // mirrored only heading left.
  if (!row_.mirroredHeadingRight) walker->SetMirrorX(fromLeft ? VARIANT_FALSE : VARIANT_TRUE);
  walker->SetTag(g_engine->GetTimeMs());
  Equip(walker.Get());
  Enlist(walker.Get());
}

bool SideWalker::Update(Sprite* walker, float dt) {
  const bool right = walker->GetUserValue(kPropDirection) == 1;
  const bool walks = BeforeStep(walker);
  if (walks) Step(walker, right, dt);
  AfterStep(walker);
  if (!walks && walker->IsOffScreen() != 0) return false;
  return Stays(walker, right);
}

void SideWalker::Step(Sprite* walker, bool right, float dt) {
  if (row_.driftMs != 0 && g_engine->GetTimeMs() - walker->GetUserValue(kPropSpawnTime) <= row_.driftMs) {
    const float step = row_.speed * dt / 2;
    walker->SetX(walker->GetX() + (right ? step : -step));
    walker->SetY(walker->GetY() + step);
    return;
  }
  // Its own angle is never set: sin(0 + 1.57) keeps the game's speed.
  const float step = std::sin(walker->GetAngle() + kQuarterTurn) * row_.speed * dt;
  walker->SetX(walker->GetX() + (right ? step : -step));
}

bool SideWalker::Stays(Sprite* walker, bool right) {
  const float x = walker->GetScreenX();
  if (row_.exit == FlyerExit::kPastFifty) {
    // Wholly beyond the far edge it goes at once, so it never fires from
    // out of sight on its way out, unless its kind is bound by the line alone.
    const bool pastEdge = !OwnBoundOnly() && PastEdge(walker, right ? ScreenEdge::kRight : ScreenEdge::kLeft);
    return !(pastEdge || (right ? x > 850 : x < -50));
  }
  // Heading left it goes once its centre has passed the edge, while still
  // half in sight; heading right only once wholly beyond.
  if (right) return x <= static_cast<float>(g_engine->GetScreenWidth()) + walker->GetWidth();
  return x >= 0;
}
