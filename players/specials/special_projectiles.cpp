/*
 * Fires the projectiles of three partners directly, without PartnerAttack classes. Spawn chooses
 * the picture and the collision setup by the look's partner; any other partner spawns nothing.
 * OnFrame reads the partner again and steps every listed sprite by that partner's rule. Sprites of
 * any other partner are kept as they are.
 */
#include "players/specials/special_projectiles.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/component.h"
#include "players/specials/special_attack.h"
#include "players/sprite_steps.h"

SpecialProjectiles::SpecialProjectiles(const SpecialLook& look) : look_(&look) {
  sprites_ = g_engine->CreateSpriteList();
  EnlistComponent(Identity());
}

SpecialProjectiles::~SpecialProjectiles() { LogComponentEnd(); }

void SpecialProjectiles::Spawn(float x, float y, float angle) {
  const int32_t partner = look_->Partner();
  const char* image = partner == kPartnerBrevalt  ? "p_smoke_cheese"
                      : partner == kPartnerVessa  ? "p_vessa_plasma"
                      : partner == kPartnerDrovain ? "p_feather_ammo"
                                                   : nullptr;
  if (image == nullptr) return;
  const int32_t now = g_engine->GetTimeMs();
  EnginePtr<Sprite> sprite = g_engine->CreateSprite(image, 42);
  // A collectible money item that deals no damage.
  if (partner == kPartnerBrevalt) {
    sprite->SetCollisionKind(kCollideItem);
    sprite->SetUserValue(kPropItemType, kItemMoney);
  } else if (partner == kPartnerVessa) {
    // An invisible piercing shot (100 damage, 10 hits). The burst drawn at spawn is what the
    // player sees.
    sprite->SetVisible(VARIANT_FALSE);
    MakePiercing(sprite.Get(), 100, 10);
  } else {
    // The feather starts fully transparent and fades in as it flies.
    sprite->SetTransparency(100);
    MakePiercing(sprite.Get(), GrowingDamage(250, kPartnerDrovain), 1);
  }
  sprite->SetUserValue(kPropSpawnTime, now);
  sprite->SetX(x);
  sprite->SetY(y);
  sprite->SetAngle(angle);
  sprite->SetListener(Identity());
  sprites_->Add(sprite.Get());
  if (partner == kPartnerVessa) PlasmaBurst(sprite.Get(), x, y, x, y, Identity());
}

bool SpecialProjectiles::Running() { return AnyAlive(sprites_.Get()); }

HRESULT SpecialProjectiles::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    const int32_t partner = look_->Partner();
    WalkSprites(sprites_.Get(), [&](Sprite* s) {
      switch (partner) {
        case kPartnerBrevalt:
          // At angle 0 the item rises at 100 px per second. It is dropped only when it is both
          // above y 0 and off screen.
          s->SetY(s->GetY() - std::sin(s->GetAngle() + 1.57f) * 100 * dt);
          // Collected, or gone above the top of the screen: an item that
          // nobody can reach any more leaves the scene.
          return s->GetY() < 0 && s->IsOffScreen() != 0 ? SpriteFate::kDispose : SpriteFate::kKeep;
        case kPartnerVessa:
          // The shot lives 800 ms, timed from the spawn time stored on the sprite.
          return g_engine->GetTimeMs() - s->GetUserValue(kPropSpawnTime) > 800 ? SpriteFate::kDispose
                                                                                 : SpriteFate::kKeep;
        case kPartnerDrovain:
          FadeIn(s, 25, 800, dt);
          // The feather fades in and travels up at 1200 px per second from its first frame, with
          // no wait.
          TravelUp(s, 1200, dt);
          return DisposeIfOffScreen(s);
        default:
          return SpriteFate::kKeep;
      }
    });
  });
}

HRESULT SpecialProjectiles::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] { emitter->Dispose(); });
}

EnginePtr<SpecialProjectiles> CreateSpecialProjectiles(const SpecialLook& look) {
  return CreateObject<SpecialProjectiles>(look);
}
