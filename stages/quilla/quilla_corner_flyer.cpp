#include "stages/quilla/quilla_corner_flyer.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/quilla/quilla_kinds.h"

namespace {

constexpr int kPropCorner = kPropLocal74;
constexpr float kSpeed = 200;  // px/s on each axis
constexpr int kVolleyMs = 1500;
constexpr int kEasyExtraMs = 800;
constexpr float kWedgeStep = 0.10466667f;  // a 60th of the turn
constexpr float kBottomBound = 650;

// The wedge's rows beside its centre line: their speed and bullets each side.
struct WedgeRow {
  float speed;
  int sides;
};
constexpr WedgeRow kWedgeRows[] = {{150, 3}, {120, 2}, {90, 1}};

bool HeadsRight(int corner) { return corner <= 2; }
bool HeadsUp(int corner) { return corner == 2 || corner == 4; }

}  // namespace

QuillaCornerFlyer::QuillaCornerFlyer() : EnemyController(kQuillaCornerFlyer, CreateKitShot(kQuillaWedgeShot)) {}

void QuillaCornerFlyer::Spawn(float x, float y, int corner) {
  EnginePtr<Sprite> flyer = NewBody(x, y);
  if (corner < 1 || corner > 4) {
    const float r = random_->NextFloat() * 8;
    corner = r < 2 ? 1 : r < 4 ? 2 : r < 6 ? 3 : 4;
  }
  flyer->SetUserValue(kPropCorner, corner);
  flyer->SetX(HeadsRight(corner) ? x : 800 - x);
  flyer->SetY(HeadsUp(corner) ? 600 - y : y);
  flyer->SetAngle(0);
  flyer->SetTag(g_engine->GetTimeMs());
  Enlist(flyer.Get());
}

bool QuillaCornerFlyer::Update(Sprite* flyer, float dt) {
  const int corner = flyer->GetUserValue(kPropCorner);
  const float step = kSpeed * dt;
  flyer->SetX(flyer->GetX() + (HeadsRight(corner) ? step : -step));
  flyer->SetY(flyer->GetY() + (HeadsUp(corner) ? -step : step));
  const int now = g_engine->GetTimeMs();
  if (now - flyer->GetTag() > kVolleyMs + kEasyExtraMs * g_difficulty) {
    Wedge(flyer);
    flyer->SetTag(now);
  }
  if (flyer->GetScreenY() > kBottomBound) return false;
  if (HeadsUp(corner) && flyer->GetScreenY() < -flyer->GetHeight()) return false;
  // Wholly past the side it heads for, it would fire on from out of sight,
  // unless its kind is bound by those lines alone.
  return OwnBoundOnly() || !PastEdge(flyer, HeadsRight(corner) ? ScreenEdge::kRight : ScreenEdge::kLeft);
}

// A front row of seven at 150 px/s, five at 120, three at 90 and one at 60
// on the centre line: the wedge widens toward its front.
void QuillaCornerFlyer::Wedge(Sprite* flyer) {
  const float a = random_->NextFloat() * kFullTurn;
  const float x = flyer->GetX(), y = flyer->GetY();
  for (float speed : {150.0f, 120.0f, 90.0f, 60.0f}) shots_->Spawn(x, y, a, speed);
  for (const WedgeRow& row : kWedgeRows) {
    for (int i = 1; i <= row.sides; ++i) {
      shots_->Spawn(x, y, a + static_cast<float>(i) * kWedgeStep, row.speed);
      shots_->Spawn(x, y, a - static_cast<float>(i) * kWedgeStep, row.speed);
    }
  }
}

EnginePtr<QuillaCornerFlyer> CreateQuillaCornerFlyer() { return CreateObject<QuillaCornerFlyer>(); }
