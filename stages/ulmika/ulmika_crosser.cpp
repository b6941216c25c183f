/*
 * AfterStep gives the crosser its volley: a mirrored pair of curling line shots whenever its tag,
 * the time of the last volley, is old enough.
 */
#include "stages/ulmika/ulmika_crosser.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/ulmika/ulmika_kinds.h"

namespace {

constexpr SideWalkerRow kCrosserWalk{.speed = 200};
constexpr int kVolleyMs = 1000;
constexpr int kEasyVolleyExtraMs = 500;
constexpr float kPairHeading = 1.0f;

}  // namespace

UlmikaCrosser::UlmikaCrosser() : SideWalker(kUlmikaCrosser, kCrosserWalk, CreateKitShot(kUlmikaLineShot)) {}

void UlmikaCrosser::AfterStep(Sprite* crosser) {
  const int now = g_engine->GetTimeMs();
  // The gap is 1000 ms plus 500 per g_difficulty step, so 1500 ms at g_difficulty 1.
  if (now - crosser->GetTag() > kVolleyMs + kEasyVolleyExtraMs * g_difficulty) {
    m_shots->SpawnCurling(crosser->GetX(), crosser->GetY(), kPairHeading, -1);
    m_shots->SpawnCurling(crosser->GetX(), crosser->GetY(), -kPairHeading, 1);
    crosser->SetTag(now);
  }
}

EnginePtr<UlmikaCrosser> CreateUlmikaCrosser() { return CreateObject<UlmikaCrosser>(); }
