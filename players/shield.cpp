/*
 * Raises a bubble on the player that grows, holds, then shrinks away, and turns each enemy bullet
 * it touches into a counter shot. Start adds a bubble and records the raise time that OnFrame
 * measures against. OnHit makes a burst emitter, fires through the shield's own shot manager and
 * disposes the bullet. OnEmitterFinished disposes each finished emitter, since both emitters
 * answer to this object.
 */
#include "players/shield.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/component.h"
#include "players/sprite_steps.h"

Shield::Shield(const ShotLook& look) {
  counterShots_ = CreateShotManager(look);
  sprites_ = g_engine->CreateSpriteList();
  EnlistComponent(Identity());
}

Shield::~Shield() {
  LogComponentEnd();
  counterShots_.Release();
  sprites_.Release();
}

void Shield::Start(float x, float y, float /*unused*/) {
  EnginePtr<Sprite> bubble = g_engine->CreateSprite("p_zeltana_shield", 39);
  bubble->SetX(x);
  bubble->SetY(y);
  bubble->SetTransparency(50);
  bubble->SetScaleX(1);
  bubble->SetScaleY(1);
  bubble->SetCollisionKind(kCollideShield);
  bubble->SetListener(Identity());
  startTime_ = g_engine->GetTimeMs();
  duration_ = 3000;
  EmitterSetup("shield_sp", "combo_round", 4)
      .At(x, y)
      .Listener(Identity())
      .PerEmit(1)
      .Interval(10)
      .Count(1)
      .Growth(2000)
      .Intensity(100)
      .Fade(400)
      .Lifetime(500)
      .Flag(false)
      .Directions(0, 0)
      .Sizes(1, 1)
      .Emitting();
  sprites_->Add(bubble.Get());
}

HRESULT Shield::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    const int32_t now = g_engine->GetTimeMs();
    WalkSprites(sprites_.Get(), [&](Sprite* bubble) {
      bubble->SetX(g_playerX);
      bubble->SetY(g_playerY);
      // For 3000 ms after the last Start the bubble grows at 500 per second, capped at 100, which
      // takes about 0.2 s from scale 1; afterwards it shrinks at the same rate and is disposed
      // below 10, about 0.18 s later.
      if (now - startTime_ < duration_) {
        bubble->SetScaleX(std::fmin(bubble->GetScaleX() + 500 * dt, 100));
        bubble->SetScaleY(std::fmin(bubble->GetScaleY() + 500 * dt, 100));
        return SpriteFate::kKeep;
      }
      bubble->SetScaleX(bubble->GetScaleX() - 500 * dt);
      bubble->SetScaleY(bubble->GetScaleY() - 500 * dt);
      return bubble->GetScaleX() < 10 ? SpriteFate::kDispose : SpriteFate::kKeep;
    });
  });
}

HRESULT Shield::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] { emitter->Dispose(); });
}

HRESULT Shield::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    // Only ordinary bullets are reflected; beams and bodies pass.
    if (other->GetCollisionKind() != kCollideEnemyShot) return;
    const float x = other->GetX();
    const float y = other->GetY();
    EmitterSetup("shield_round", "shield_round", 12)
        .At(x, y)
        .Listener(Identity())
        .PerEmit(1)
        .Interval(10)
        .Count(2)
        .Growth(3000)
        .Intensity(100)
        .Fade(500)
        .Lifetime(150)
        .Flag(false)
        .Directions(0, 0)
        .Sizes(50, 100)
        .Emitting();
    const float a = own->AngleTo(other);
    // The sum chosen depends on which side of 3.14 the bubble-to-bullet angle lies: a = 1.0 gives
    // 6.28 - 1.0 - 1.57 = 3.71, while a = 4.0 gives 6.28 + 4.0 + 1.57 = 11.85.
    const float counter = a > 3.14f ? 6.28f + a + 1.57f : 6.28f - a - 1.57f;
    counterShots_->Fire(x, y, counter, 1000, kShotCounter);
    // The position was read before this, so the burst and the counter shot both start where the
    // bullet was.
    other->Dispose();
  });
}

EnginePtr<Shield> CreateShield(const ShotLook& look) { return CreateObject<Shield>(look); }
