/*
 * Grows blast sprites from a point and disposes each one once it passes the largest scale. Start
 * adds a sprite to the object's list and sets the shared maxScale_. OnFrame grows and fades every
 * listed blast. OnHit receives the contacts made with the blast sprites.
 */
#include "players/quake.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "players/component.h"
#include "players/sprite_steps.h"

Quake::Quake() {
  sprites_ = g_engine->CreateSpriteList();
  EnlistComponent(Identity());
}

Quake::~Quake() { LogComponentEnd(); }

void Quake::Start(float x, float y, float angle, int maxScale) {
  EnginePtr<Sprite> blast = g_engine->CreateSprite("quake", 35);
  blast->SetX(x);
  blast->SetY(y);
  blast->SetAngle(angle);
  maxScale_ = maxScale;
  blast->SetScaleX(1);
  blast->SetScaleY(1);
  blast->SetCollisionKind(kCollideShield);
  blast->SetListener(Identity());
  sprites_->Add(blast.Get());
}

HRESULT Quake::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // One percent per millisecond: the step is the frame's milliseconds.
    const int ms = event->GetElapsedMs();
    // Growth is per millisecond, not per second: a 16 ms frame adds 16 to each scale and 3.2 to
    // transparency, so with maxScale 300 a blast that starts at scale 1 is disposed in the
    // nineteenth frame, at scale 305.
    WalkSprites(sprites_.Get(), [&](Sprite* blast) {
      blast->SetScaleX(blast->GetScaleX() + static_cast<float>(ms));
      blast->SetScaleY(blast->GetScaleY() + static_cast<float>(ms));
      blast->SetTransparency(blast->GetTransparency() + static_cast<float>(ms) / 5);
      return static_cast<float>(maxScale_) < blast->GetScaleX() ? SpriteFate::kDispose : SpriteFate::kKeep;
    });
  });
}

HRESULT Quake::OnHit(Sprite* /*own*/, Sprite* other) {
  // The bullets clear themselves; the blast only looks.
  return RunListenerBody([&] { other->GetCollisionKind(); });
}

EnginePtr<Quake> CreateQuake() { return CreateObject<Quake>(); }
