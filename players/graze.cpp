/*
 * Start places one invisible sprite of kind kCollideGraze, scaled a little larger than the core,
 * and OnFrame moves it onto the player's position every frame. OnHit turns contact into magic
 * points with a spark emitter, and OnEmitterFinished disposes that emitter when it ends.
 */
#include "players/graze.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/component.h"
#include "players/player_globals.h"
#include "players/sprite_steps.h"

Graze::Graze() {
  sprites_ = g_engine->CreateSpriteList();
  EnlistComponent(Identity());
}

Graze::~Graze() { LogComponentEnd(); }

void Graze::Start(float x, float y, float /*unused*/) {
  EnginePtr<Sprite> area = g_engine->CreateSprite("graze", 40);
  area->SetX(x);
  area->SetY(y);
  area->SetScale(55);  // the core's is 40
  area->SetVisible(VARIANT_FALSE);
  area->SetCollisionKind(kCollideGraze);
  area->SetListener(Identity());
  // Resetting the time lets the first graze after a Start count at once, unless the clock is under
  // 50 ms.
  lastGrazeTime_ = 0;
  sprites_->Add(area.Get());
}

HRESULT Graze::OnFrame(FrameEvent* /*event*/, int* result) {
  return RunListenerBody(result, [&] {
    WalkSprites(sprites_.Get(), [](Sprite* area) {
      area->SetX(g_playerX);
      area->SetY(g_playerY);
      return SpriteFate::kKeep;
    });
  });
}

HRESULT Graze::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] { emitter->Dispose(); });
}

HRESULT Graze::OnHit(Sprite* own, Sprite* /*other*/) {
  return RunListenerBody([&] {
    // The gauge does not grow while grazing is disabled, after the player has been hit, or in
    // super status.
    if (g_statusNoGraze || g_playerHit || g_statusSuper) return;
    // One point for all bullets together at most every 50 ms.
    const auto now = static_cast<float>(g_engine->GetTimeMs());
    // The gap must be strictly more than 50 ms. With the last graze at 1000, a hit at 1050 is
    // ignored and one at 1051 counts.
    if (!(now - lastGrazeTime_ > 50)) return;
    lastGrazeTime_ = now;
    EmitterSetup("graze_fxs", "graze_flash", 15)
        .Tint(0xFFE56B)
        .At(own->GetX(), own->GetY())
        .Listener(Identity())
        .PerEmit(1)
        .Interval(40)
        .Count(1)
        .Gravity(50)
        .Lifetime(200)
        .Flag(false)
        .Directions(-3.14f, 3.14f)
        .Sizes(50, 100)
        .Speeds(150, 250)
        .Emitting();
    g_mp += 1;
    if (g_mp >= g_mpMax) g_mp = g_mpMax;
  });
}

EnginePtr<Graze> CreateGraze() { return CreateObject<Graze>(); }
