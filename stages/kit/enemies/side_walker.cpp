#include "stages/kit/enemies/side_walker.h"

#include <cmath>
#include <utility>

#include "game/globals.h"
#include "stages/kit/enemies/kit_patterns.h"

SideWalker::SideWalker(const EnemyKind& kind, const SideWalkerRow& row, EnginePtr<KitShot> shots)
    : EnemyController(kind, std::move(shots)), row_(row) {}

void SideWalker::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> walker = NewBody(x, y);
  const bool fromLeft = EnterFromSide(walker.Get(), x, y, side);
  // The reverse of the kit's side entrants: mirrored only from the right.
  walker->SetMirrorX(fromLeft ? VARIANT_FALSE : VARIANT_TRUE);
  walker->SetTag(g_engine->GetTimeMs());
  Equip(walker.Get());
  Enlist(walker.Get());
}

bool SideWalker::Update(Sprite* walker, float dt) {
  const bool right = walker->GetUserValue(kPropDirection) == 1;
  const bool walks = BeforeStep(walker);
  if (walks) {
    // Its own angle is never set: sin(0 + 1.57) keeps the game's speed.
    const float step = std::sin(walker->GetAngle() + 1.57f) * row_.speed * dt;
    walker->SetX(walker->GetX() + (right ? step : -step));
  }
  AfterStep(walker);
  if (!walks && walker->IsOffScreen() != 0) return false;
  const float x = walker->GetScreenX();
  if (row_.ownBounds) return right ? x <= row_.goneRight : x >= row_.goneLeft;
  if (right) return x <= static_cast<float>(g_engine->GetScreenWidth()) + walker->GetWidth();
  return x >= 0;
}
