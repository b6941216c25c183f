#include "stages/ulmika/ulmika_sprayer.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/ulmika/ulmika_kinds.h"

namespace {

constexpr float kBandTop = 150;
constexpr float kBandBottom = 400;
constexpr float kFallSpeed = 200;
constexpr float kBandSpeed = 100;
constexpr int kBandFrame = 2;
constexpr int kShotMs = 70;
constexpr int kEasyShotExtraMs = 40;
constexpr float kMuzzleRise = 10;
constexpr float kGoneBelow = 650;

}  // namespace

UlmikaSprayer::UlmikaSprayer() : EnemyController(kUlmikaSprayer, CreateKitShot(kUlmikaSprayShot)) {}

void UlmikaSprayer::Spawn(float x, float y) {
  EnginePtr<Sprite> sprayer = NewBody(x, y);
  sprayer->SetTag(g_engine->GetTimeMs());
  Enlist(sprayer.Get());
}

bool UlmikaSprayer::Update(Sprite* sprayer, float dt) {
  const float sy = sprayer->GetScreenY();
  const float fall = std::sin(sprayer->GetAngle() + 1.57f) * dt;
  const int now = g_engine->GetTimeMs();
  if (kBandTop < sy && sy < kBandBottom) {
    sprayer->SetY(sprayer->GetY() + fall * kBandSpeed);
    sprayer->SetFrame(kBandFrame);
    if (now - sprayer->GetTag() > kShotMs + kEasyShotExtraMs * g_difficulty) {
      const float x = sprayer->GetX(), y = sprayer->GetY();
      float heading = 0;
      // Level with the player it fires nothing, yet the interval restarts.
      if (AimAt(x, y, g_playerX, g_playerY, heading)) {
        m_shots->Spawn(x, y - kMuzzleRise, heading + 0.5f - m_random->NextFloat());
      }
      sprayer->SetTag(now);
    }
  } else {
    sprayer->SetY(sprayer->GetY() + fall * kFallSpeed);
    const int n = sprayer->GetFrameCount();
    // A picture without frames keeps its only one.
    if (n > 0) {
      const auto pick = static_cast<int>(static_cast<float>(n) * sprayer->Random() - 1 +
                                         15 * static_cast<float>(now) / 1000);
      sprayer->SetFrame(((pick % n) + n) % n);
    }
  }
  return sprayer->GetScreenY() <= kGoneBelow;
}

EnginePtr<UlmikaSprayer> CreateUlmikaSprayer() { return CreateObject<UlmikaSprayer>(); }
