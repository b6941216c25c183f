/*
 * Moves heading flyers in a straight line at the row's speed, then lets the derived kind fire,
 * then decides removal. When the row spins, the angle is for the picture only and the heading
 * lives in kPropLocal76. Heading reads whichever store Spawn wrote.
 */
#include "stages/kit/enemies/heading_flyer.h"

#include <cmath>
#include <utility>

#include "game/globals.h"
#include "stages/kit/enemies/kit_patterns.h"

HeadingFlyer::HeadingFlyer(const EnemyKind& kind, const HeadingFlyerRow& row, EnginePtr<KitShot> shots)
    : EnemyController(kind, std::move(shots)), row_(row) {}

void HeadingFlyer::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> flyer = NewBody(x, y);
  if (row_.spin != 0) {
    // Kept in thousandths, so a heading of 0.5 rad is stored as 500.
    flyer->SetUserValue(kPropLocal76, static_cast<int32_t>(heading * 1000));
  } else {
    flyer->SetAngle(heading);
  }
  flyer->SetTag(g_engine->GetTimeMs());
  flyer->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Equip(flyer.Get());
  Enlist(flyer.Get());
}

float HeadingFlyer::Heading(Sprite* flyer) const {
  return row_.spin != 0 ? static_cast<float>(flyer->GetUserValue(kPropLocal76)) * 0.001f : flyer->GetAngle();
}

bool HeadingFlyer::Update(Sprite* flyer, float dt) {
  if (row_.spin != 0) flyer->SetAngle(flyer->GetAngle() + row_.spin * dt);
  const float a = Heading(flyer);
  const float d = row_.speed * dt;
  // The game's flyer step: x by −cos(a + 1.57), then y by sin(a + 1.57).
  flyer->SetX(flyer->GetX() - std::cos(a + 1.57f) * d);
  // At heading 0: x moves by about 0 and y by about d, straight down.
  flyer->SetY(flyer->GetY() + std::sin(a + 1.57f) * d);
  Fire(flyer);
  if (PastBottomBound(flyer)) return false;
  // Heading down it is sure to reach that bound.
  if (OwnBoundOnly() && std::cos(a) > 0) return true;
  if (PastEdge(flyer, ScreenEdge::kLeft) || PastEdge(flyer, ScreenEdge::kRight)) return false;
  // The top edge ends it only while it heads up.
  return !(std::cos(a) < 0 && PastEdge(flyer, ScreenEdge::kTop));
}
