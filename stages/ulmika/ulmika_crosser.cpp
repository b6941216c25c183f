#include "stages/ulmika/ulmika_crosser.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit_patterns.h"
#include "stages/ulmika/ulmika_kinds.h"

namespace {

constexpr float kSpeed = 200;
constexpr int kVolleyMs = 1000;
constexpr int kEasyVolleyExtraMs = 500;
constexpr float kPairHeading = 1.0f;

}  // namespace

UlmikaCrosser::UlmikaCrosser() : EnemyController(kUlmikaCrosser, CreateKitShot(kUlmikaLineShot)) {}

void UlmikaCrosser::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> crosser = NewBody(x, y);
  const bool fromLeft = EnterFromSide(crosser.Get(), x, y, side);
  // Unlike the kit's side entrants, this one faces left unless mirrored.
  crosser->SetMirrorX(fromLeft ? VARIANT_FALSE : VARIANT_TRUE);
  crosser->SetTag(g_engine->GetTimeMs());
  Enlist(crosser.Get());
}

bool UlmikaCrosser::Update(Sprite* crosser, float dt) {
  const bool right = crosser->GetUserValue(kPropDirection) == 1;
  const float step = std::sin(crosser->GetAngle() + 1.57f) * kSpeed * dt;
  crosser->SetX(crosser->GetX() + (right ? step : -step));
  const int now = g_engine->GetTimeMs();
  if (now - crosser->GetTag() > kVolleyMs + kEasyVolleyExtraMs * g_difficulty) {
    m_shots->SpawnCurling(crosser->GetX(), crosser->GetY(), kPairHeading, -1);
    m_shots->SpawnCurling(crosser->GetX(), crosser->GetY(), -kPairHeading, 1);
    crosser->SetTag(now);
  }
  const float x = crosser->GetScreenX();
  if (right) return x <= static_cast<float>(g_engine->GetScreenWidth()) + crosser->GetWidth();
  return x >= 0;
}

EnginePtr<UlmikaCrosser> CreateUlmikaCrosser() { return CreateObject<UlmikaCrosser>(); }
