/*
 * Creates the player's shots and moves them each frame until they leave the screen. Fire picks a
 * sprite, an angle and a damage from the look and the global shot modes, then adds the shot to the
 * list. OnFrame fades, moves and culls every listed shot.
 */
#include "players/shot_manager.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/component.h"
#include "players/player_globals.h"
#include "players/sprite_steps.h"

namespace {

constexpr float kShotSpeed = 1000;
constexpr float kBeamSpeed = 3000;

}  // namespace

ShotManager::ShotManager(const ShotLook& look) : look_(look) {
  sprites_ = g_engine->CreateSpriteList();
  EnlistComponent(Identity());
}

ShotManager::~ShotManager() { LogComponentEnd(); }

void ShotManager::Fire(float x, float y, float angle, int damage, int kind) {
  EnginePtr<Sprite> shot;
  // Money shots win over line beams when both look flags and both modes are on; with neither on,
  // the look's own sprite is used.
  if (look_.moneyShots && g_moneyShotMode) {
    shot = g_engine->CreateSprite("p_brevalt_money", look_.layer);
    // The damage asked for is ignored here, and the math is integer: 7 partner points give 250 +
    // 350 / 100 = 253.
    shot->SetUserValue(kPropDamage, 250 + g_partnerPoints * 50 / 100);
    shot->SetAngle(angle);
  } else if (look_.lineBeams && g_lineBeamMode) {
    shot = g_engine->CreateSprite("pirela_line_beam", look_.layer);
    shot->SetScale(80);
    shot->SetUserValue(kPropDamage, damage / 2);
    // The beam takes the radar's homing angle instead of the angle passed in, and stores the side
    // for OnFrame to steer by.
    shot->SetAngle(g_homingAngle);
    shot->SetUserValue(kPropHomingSide, g_homingSide ? 1 : 0);
  } else {
    shot = g_engine->CreateSprite(look_.key, look_.layer);
    // Any kind other than kShotNormal is treated as a counter shot.
    const bool counter = kind != kShotNormal;
    const int size = counter ? look_.counterSize : look_.size;
    if (size != 0) shot->SetScale(static_cast<float>(size));
    // Damage 100 at counter level 3 gives 100 + 300 / 10 = 130; as a normal shot at shot level 3
    // it gives 100 + 300 / 20 = 115.
    shot->SetUserValue(kPropDamage,
                       counter ? damage + damage * g_levelCounter / 10 : damage + damage * g_levelShot / 20);
    shot->SetAngle(angle);
  }
  shot->SetX(x);
  shot->SetY(y);
  shot->SetTransparency(100);
  shot->SetCollisionKind(kCollidePlayerShot);
  shot->SetListener(Identity());
  sprites_->Add(shot.Get());
}

HRESULT ShotManager::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    // The mode of this frame steers every shot, whatever it was made as.
    const bool beams = look_.lineBeams && g_lineBeamMode;
    WalkSprites(sprites_.Get(), [&](Sprite* shot) {
      FadeIn(shot, 25, 800, dt);
      if (beams) {
        TravelAimed(shot, shot->GetUserValue(kPropHomingSide) != 0, kBeamSpeed, dt);
      } else {
        TravelUp(shot, kShotSpeed, dt);
      }
      return DisposeIfOffScreen(shot);
    });
  });
}

EnginePtr<ShotManager> CreateShotManager(const ShotLook& look) { return CreateObject<ShotManager>(look); }
