/*
 * Moves diving craft in a straight line along their heading and fires a curling pair every
 * interval once they are inside the screen; the tag holds the time of the last pair.
 */
#include "stages/kit/enemies/diving_craft.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

DivingCraft::DivingCraft(const EnemyKind& kind, const DivingCraftRow& row, const ShotRow& shots)
    : EnemyController(kind, CreateKitShot(shots)), row_(row) {}

void DivingCraft::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> craft = NewBody(x, y);
  craft->SetAngle(heading);
  craft->SetTag(g_engine->GetTimeMs());  // its last pair: none yet
  Enlist(craft.Get());
}

bool DivingCraft::Update(Sprite* craft, float dt) {
  const float heading = craft->GetAngle();
  // x falls by the cosine term and y rises by the sine term, each scaled by speed and dt.
  craft->SetX(craft->GetX() - std::cos(heading + kQuarterTurn) * row_.speed * dt);
  craft->SetY(craft->GetY() + std::sin(heading + kQuarterTurn) * row_.speed * dt);

  // Drawn anew every frame: a craft fires only once it is in the screen.
  const int k = static_cast<int>(craft->Random() * 10);
  const int32_t now = g_engine->GetTimeMs();
  // A draw of 0.7 gives k 7, so the craft must be more than 7 px down the screen.
  if (static_cast<float>(k) < craft->GetScreenY() &&
      now - craft->GetTag() > row_.interval + row_.easyExtra * g_difficulty) {
    shots_->SpawnCurling(craft->GetX(), craft->GetY(), heading - row_.pairOffset, -1);
    shots_->SpawnCurling(craft->GetX(), craft->GetY(), heading + row_.pairOffset, 1);
    craft->SetTag(now);
  }

  // Below the bottom bound it always goes; otherwise a side edge ends it.
  if (PastBottomBound(craft)) return false;
  // Heading down it is sure to reach that bound.
  if (OwnBoundOnly() && std::cos(heading) > 0) return true;
  return !PastEdge(craft, ScreenEdge::kLeft) && !PastEdge(craft, ScreenEdge::kRight);
}

EnginePtr<DivingCraft> CreateDivingCraft(const EnemyKind& kind, const DivingCraftRow& row, const ShotRow& shots) {
  return CreateObject<DivingCraft>(kind, row, shots);
}
