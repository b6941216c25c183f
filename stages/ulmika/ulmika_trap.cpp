#include "stages/ulmika/ulmika_trap.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/ulmika/ulmika_kinds.h"

namespace {

constexpr VerticalSinkerRow kTrapFall{.speed = 150};
constexpr int kCoinLayer = 12;
constexpr float kCoinRise = 30;
constexpr int kCoinInside = 1;

}  // namespace

UlmikaTrap::UlmikaTrap() : VerticalSinker(kUlmikaTrap, kTrapFall, CreateKitShot(kUlmikaTrapShot)) {}

void UlmikaTrap::Spawn(float x, float y) {
  EnginePtr<Sprite> trap = NewBody(x, y);
  trap->SetTransparency(100);
  trap->SetUserValue(kPropLocal64, kCoinInside);
  Enlist(trap.Get());
}

// Before the shared handling (death, flash, damage, combo): a normal shot
// frees the coin once and is answered by a bullet; a piercing attack only
// shows the trap.
HRESULT UlmikaTrap::OnHit(Sprite* own, Sprite* other) {
  const HRESULT answered = RunListenerBody([&] {
    const int kind = other->GetCollisionKind();
    if (kind == kCollidePiercingShot) own->SetTransparency(0);
    if (kind != kCollidePlayerShot) return;
    if (own->GetUserValue(kPropLocal64) == kCoinInside) ReleaseCoin(own);
    // The shield's counter rule on AngleTo's result: mirrored in x off centre.
    const float a = own->AngleTo(other);
    shots_->Spawn(other->GetX(), other->GetY(), a > 3.14f ? a - 1.57f : 1.57f - a);
  });
  if (answered != S_OK) return answered;
  return EnemyController::OnHit(own, other);
}

void UlmikaTrap::ReleaseCoin(Sprite* trap) {
  EnginePtr<ParticleEmitter> coin = g_engine->CreateParticleEmitter("wana_coin", "wana_coin", kCoinLayer);
  coin->SetEmitting(VARIANT_TRUE);
  coin->SetX(trap->GetX());
  coin->SetY(trap->GetY() - kCoinRise);
  coin->SetListener(Identity());
  coin->SetParticlesPerEmit(1);
  coin->SetEmitInterval(10);
  coin->SetParticleCount(1);
  coin->SetIntensity(100);
  coin->SetFadeRate(200);
  coin->SetLifetime(1500);
  coin->SetEmitterFlag(VARIANT_FALSE);
  coin->SetDirectionRange(0, 0);
  coin->SetSpeedRange(120, 120);
  coin->SetSizeRange(100, 100);
  g_engine->PlaySound("wana_sound", 6, 0, 0);
  trap->SetTransparency(0);
  trap->SetUserValue(kPropLocal64, 0);
}

EnginePtr<UlmikaTrap> CreateUlmikaTrap() { return CreateObject<UlmikaTrap>(); }
