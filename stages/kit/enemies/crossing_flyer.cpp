#include "stages/kit/enemies/crossing_flyer.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

// The volleys a flyer has fired.
constexpr int kPropVolleysFired = kPropLocal60;

}  // namespace

CrossingFlyer::CrossingFlyer(const CrossingFlyerRow& row)
    : EnemyController(*row.kind, CreateKitShot(*row.shot)), row_(row) {}

void CrossingFlyer::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> flyer = NewBody(x, y);
  const bool fromLeft = EnterFromSide(flyer.Get(), x, y, side);
  // A picture that faces left is mirrored only when heading left.
  if (!row_.mirroredHeadingRight) flyer->SetMirrorX(fromLeft ? VARIANT_FALSE : VARIANT_TRUE);
  flyer->SetTag(g_engine->GetTimeMs());
  flyer->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(flyer.Get());
}

bool CrossingFlyer::Update(Sprite* flyer, float dt) {
  const bool right = flyer->GetUserValue(kPropDirection) == 1;
  const int now = g_engine->GetTimeMs();
  if (row_.driftMs == 0 || now - flyer->GetUserValue(kPropSpawnTime) > row_.driftMs) {
    const float step = std::sin(flyer->GetAngle() + kQuarterTurn) * row_.speed * dt;
    flyer->SetX(flyer->GetX() + (right ? step : -step));
  } else {
    const float step = row_.speed * dt / 2;
    flyer->SetX(flyer->GetX() + (right ? step : -step));
    flyer->SetY(flyer->GetY() + step);
  }
  const int extra = right ? row_.easyExtraRight : row_.easyExtraLeft;
  const int fired = flyer->GetUserValue(kPropVolleysFired);
  if ((row_.volleys == 0 || fired < row_.volleys) && now - flyer->GetTag() > row_.volleyMs + extra * g_difficulty) {
    flyer->SetUserValue(kPropVolleysFired, fired + 1);
    if (row_.volley != nullptr) {
      row_.volley(*shots_.Get(), flyer, Identity());
    } else {
      shots_->SpawnCurling(flyer->GetX(), flyer->GetY(), row_.pairHeading, -1);
      shots_->SpawnCurling(flyer->GetX(), flyer->GetY(), -row_.pairHeading, 1);
    }
    flyer->SetTag(now);
  }
  const float x = flyer->GetScreenX();
  if (row_.exit == FlyerExit::kPastFifty) {
    // Wholly beyond the far edge it goes at once, so it never fires from
    // out of sight on its way out, unless its kind is bound by the line alone.
    const bool pastEdge = !OwnBoundOnly() && PastEdge(flyer, right ? ScreenEdge::kRight : ScreenEdge::kLeft);
    return !(pastEdge || (right ? x > 850 : x < -50));
  }
  // Heading left it goes once its centre has passed the edge, while still
  // half in sight; heading right only once wholly beyond.
  if (right) return x <= static_cast<float>(g_engine->GetScreenWidth()) + flyer->GetWidth();
  return x >= 0;
}

EnginePtr<CrossingFlyer> CreateCrossingFlyer(const CrossingFlyerRow& row) { return CreateObject<CrossingFlyer>(row); }
