#include "players/radar.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/component.h"
#include "players/player_globals.h"
#include "players/sprite_steps.h"

Radar::Radar() {
  sprites_ = g_engine->CreateSpriteList();
  EnlistComponent(Identity());
}

Radar::~Radar() { LogComponentEnd(); }

void Radar::Start(float x, float y, float angle) {
  EnginePtr<Sprite> detector = g_engine->CreateSprite("pirela_radar_detector", 50);
  detector->SetAnchor(8);
  detector->SetX(x);
  detector->SetY(y);
  detector->SetScale(3000);  // reaches every enemy on the screen
  detector->SetTransparency(100);
  detector->SetAngle(angle);
  detector->SetCollisionKind(kCollideRadar);
  detector->SetListener(Identity());
  sprites_->Add(detector.Get());
}

HRESULT Radar::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    if (!g_radarActive || other->GetCollisionKind() != kCollideEnemyBody) return;
    // The angle is taken from a quarter turn toward the target's half of the
    // screen; the side records which one. The last contact of a frame wins.
    if (other->GetScreenY() > own->GetScreenY()) {
      g_homingSide = false;
      own->SetAngle(1.57f);
    } else {
      g_homingSide = true;
      own->SetAngle(-1.57f);
    }
    g_homingAngle = own->AngleTo(other);
  });
}

HRESULT Radar::OnFrame(FrameEvent* /*event*/, int* result) {
  return RunListenerBody(result, [&] {
    WalkSprites(sprites_.Get(), [](Sprite* detector) {
      detector->SetX(g_playerX);
      detector->SetY(g_playerY);
      return SpriteFate::kKeep;
    });
  });
}

HRESULT Radar::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] { emitter->Dispose(); });
}

EnginePtr<Radar> CreateRadar() { return CreateObject<Radar>(); }
