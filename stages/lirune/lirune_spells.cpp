/*
 * Runs the boss's two long beam attacks as enemy shot controllers. Spawn builds every sprite but
 * enlists only one; Update is then called for that sprite each frame, sets every part from the
 * milliseconds since the spawn, and ends the run by returning false. The circles, plate and beam
 * are members kept beside the enlisted sprite, so OnFrame watches that sprite and frees the
 * members once it is no longer alive, whatever removed it. A per-sprite countdown in
 * kPropEffectStep lets each one-off emitter fire just once as the attack passes through its time
 * windows. A new Spawn overwrites the members, so they hold the latest attack's parts.
 */
#include "stages/lirune/lirune_spells.h"

#include <cmath>

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/bullets/kit_shot.h"

namespace {

// Layer shared by the short-lived emitters of both attacks.
constexpr int kEffectLayer = 15;
// The one-shot effects still to come: tessalune 3, 2, 1, 0; valmyre 2, 1, 0.
constexpr int kPropEffectStep = kPropLocal60;
// Tint given as the colour of the pink emitters in both spells.
constexpr int kPink = 0xFFA8F9;

// Disposes only when a sprite is held, then releases either way, so calling it on an empty member
// does nothing further.
void DisposeIfMade(EnginePtr<Sprite>& sprite) {
  if (sprite) sprite->Dispose();
  sprite.Release();
}

// A named sprite whose name is its picture.
EnginePtr<Sprite> Plate(const char* key, float x, float y) {
  // Drawn on layer 8, and the float position is cut to whole pixels.
  return g_engine->CreateNamedSprite(key, key, 8, static_cast<int>(x), static_cast<int>(y));
}

}  // namespace

// ---- tessalune ------------------------------------------------------------------------

LiruneTessaluneAttack::LiruneTessaluneAttack()
    : EnemyShotController({"zeltana stage01 enemy04 shot01 initialized and started",
                           "zeltana stage01 enemy04 shot01 terminated", BulletHitForm::kNoHit}) {}

// Frees the four parts as soon as the enlisted charge is no longer alive, even when Update never
// reached its own end, and does so before the base controller's frame step.
HRESULT LiruneTessaluneAttack::OnFrame(FrameEvent* event, int* result) {
  if (charge_ && charge_->IsAlive() == 0) DisposeParts();
  return EnemyShotController::OnFrame(event, result);
}

// Only releases charge_ and does not dispose it, unlike the other four parts.
void LiruneTessaluneAttack::DisposeParts() {
  DisposeIfMade(circle_);
  DisposeIfMade(circleBlur_);
  DisposeIfMade(namePlate_);
  DisposeIfMade(beam_);
  charge_.Release();
}

void LiruneTessaluneAttack::Spawn(float x, float y, float angle) {
  // A pink flash 50 px below the spawn point opens the attack.
  StartEmitter({.effect = "shot03_flash", .image = "blur_flash", .layer = 62, .count = 3, .growth = 320,
                .lifetime = 2000, .colour = kPink},
               x, y + 50, Identity());
  // The enlisted sprite carries the spawn time, the damage and the effect countdown, which starts
  // at 3, and it drives every step of Update.
  charge_ = g_engine->CreateSprite("tessalune_init", 61);
  charge_->SetX(x);
  charge_->SetY(y + 50);
  charge_->SetAngle(angle);
  charge_->SetUserValue(kPropEffectStep, 3);
  charge_->SetScale(1);
  charge_->SetUserValue(kPropDamage, 80);
  charge_->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  charge_->SetCollisionKind(kCollideEnemyBeam);
  circle_ = g_engine->CreateNamedSprite("tessalune_main_magic", "enemy_lirune_magic", 69, static_cast<int>(x),
                                         static_cast<int>(y + 60));
  circle_->LoopFrames(10, 0, -1, 0, 0);
  circleBlur_ = g_engine->CreateNamedSprite("tessalune_magic_blur", "enemy_lirune_magic_blur", 70,
                                             static_cast<int>(x), static_cast<int>(y + 30));
  circleBlur_->SetScale(1);
  circle_->SetScale(1);
  namePlate_ = Plate("tessalune_spname", 900, 100);
  // The beam starts at the charge's spot, one unit wide and with no collision kind; it gets one
  // only once Update widens it after 2 s.
  beam_ = g_engine->CreateNamedSprite("tessalune_main", "tessalune_main", 63, 0, 0);
  beam_->SetX(x);
  beam_->SetY(y + 50);
  beam_->SetScaleX(1);
  beam_->SetAnchor(1);
  beam_->SetVisible(VARIANT_TRUE);
  beam_->SetUserValue(kPropDamage, 80);
  // Only the charge is enlisted, so Update and OnFrame both key off it.
  Enlist(charge_.Get());
}

// Its steps count in milliseconds, not seconds.
bool LiruneTessaluneAttack::Update(Sprite* charge, float dt) {
  // Rates below are per millisecond: at 60 fps dt is about 0.0167, so ms is about 16.7, and the
  // charge grows about 0.56 a frame.
  const float ms = dt * 1000;
  const int t = g_engine->GetTimeMs() - charge->GetUserValue(kPropSpawnTime);
  Sprite* circle = circle_.Get();
  Sprite* blur = circleBlur_.Get();
  Sprite* beam = beam_.Get();
  auto grow = [ms](Sprite* sprite, float rateX, float rateY) {
    sprite->SetScaleX(sprite->GetScaleX() + rateX * ms);
    sprite->SetScaleY(sprite->GetScaleY() + rateY * ms);
  };
  // The circle widens 0.5 per ms until it reaches 150 or 0.5 s has passed; from 1 it reaches 150
  // after about 298 ms.
  if (t < 500 && circle->GetScaleX() < 150) {
    grow(circle, 0.5f, 0.1f);
    grow(blur, 0.5f, 0.5f);
  }
  // The charge grows 1/30 per ms, so going from 1 to its cap of 50 takes about 1470 ms, just
  // inside the 1.5 s window.
  if (t < 1500 && charge->GetScaleX() < 50) {
    SlidePlateIn(namePlate_.Get(), ms);
    grow(charge, 1 / 30.0f, 1 / 30.0f);
    if (charge->GetScaleX() >= 50) charge->SetScaleX(50);
    float aim = beam->GetAngle();
    // The beam turns toward the player only on frames where AimAt returns true.
    if (AimAt(beam->GetX(), beam->GetY(), g_playerX, g_playerY, aim)) beam->SetAngle(aim);
  }
  // Step 3 to 2: the particle spray starts once, somewhere between 1.5 s and 2 s.
  if (1500 < t && t < 2000 && charge->GetUserValue(kPropEffectStep) == 3) {
    charge->SetUserValue(kPropEffectStep, 2);
    StartEmitter({.effect = "tessalune_part", .image = "tessalune_part", .layer = 62, .perEmit = 15, .interval = 100,
                  .count = 320, .growth = 50, .intensity = charge->Random() * 50 + 50, .fade = 60, .lifetime = 4500,
                  .sizeMin = 80, .sizeMax = 80, .dirMin = -kHalfTurn, .dirMax = kHalfTurn, .speedMin = 60,
                  .speedMax = 70},
                 charge->GetX(), charge->GetY(), Identity());
  }
  // The beam fires: it widens half a unit per ms and becomes hittable. From 1 it reaches the cap
  // of 40 in about 78 ms, while the plate bursts.
  if (2000 < t && t < 4000) {
    BurstPlate(namePlate_.Get(), ms);
    if (charge->GetUserValue(kPropEffectStep) == 2) {
      charge->SetUserValue(kPropEffectStep, 1);
      StartEmitter({.effect = "tessalune_fxs", .image = "tessalune_fxs", .layer = kEffectLayer, .perEmit = 2,
                    .interval = 100, .count = 2, .growth = 1200, .fade = 200, .lifetime = 1000, .rotation = true},
                   charge->GetX(), charge->GetY(), Identity());
      // The ring flies at half a turn minus the beam's angle, and its pictures are turned a
      // quarter turn back from the beam.
      const float a = beam->GetAngle();
      StartEmitter({.effect = "tessalune_ring", .image = "ring", .layer = kEffectLayer, .interval = 100, .count = 20,
                    .lifetime = 2000, .sizeMin = 80, .sizeMax = 80, .colour = 0xE799DD, .dirMin = kHalfTurn - a,
                    .dirMax = kHalfTurn - a, .speedMin = 500, .speedMax = 500, .rotation = true,
                    .rotMin = a - kQuarterTurn, .rotMax = a - kQuarterTurn},
                   beam->GetX(), beam->GetY(), Identity());
    }
    beam->SetScaleX(beam->GetScaleX() + ms / 2);
    beam->SetCollisionKind(kCollideEnemyBeam);
    if (beam->GetScaleX() >= 40) beam->SetScaleX(40);
  }
  // After 4 s the charge shrinks 0.5 per ms and the beam narrows 0.5 per ms, so the beam drops
  // from 40 to below 1 in about 78 ms.
  if (t > 4000) {
    grow(charge, -0.5f, -0.5f);
    beam->SetScaleX(beam->GetScaleX() - ms / 2);
    if (beam->GetScaleX() < 1) {
      // Step 1 to 0 makes the row of bursts fire only the first time the beam falls below 1.
      if (charge->GetUserValue(kPropEffectStep) == 1) {
        charge->SetUserValue(kPropEffectStep, 0);
        // Bursts every 30 px along where the beam lay.
        const float a = beam->GetAngle() - kQuarterTurn;
        // 30 bursts 30 px apart span 870 px from the beam's base.
        for (int i = 0; i < 30; ++i) {
          StartEmitter({.effect = "dest_part", .image = "blur_flash", .layer = kEffectLayer, .perEmit = 6,
                        .interval = 33, .count = 18, .growth = 50, .fade = 150, .lifetime = 1000, .sizeMin = 10,
                        .sizeMax = 20, .colour = kPink, .spin = charge->Random() * kHalfTurn, .dirMin = -kHalfTurn,
                        .dirMax = kHalfTurn, .speedMin = 50, .speedMax = 100},
                       beam->GetX() + std::cos(a) * 30 * static_cast<float>(i),
                       beam->GetY() - std::sin(a) * 30 * static_cast<float>(i), Identity());
        }
      }
      // The beam is reset to 1, hidden and harmless. Later frames narrow it below 1 again and come
      // back here, but the countdown is now 0, so no bursts fire.
      beam->SetScaleX(1);
      beam->SetVisible(VARIANT_FALSE);
      beam->SetCollisionKind(kCollideNone);
    }
    // From 50, the charge falls under 5 in about 90 ms; it is then held at 5, hidden and without
    // collision.
    if (charge->GetScaleX() < 5) {
      charge->SetScale(5);
      charge->SetVisible(VARIANT_FALSE);
      charge->SetCollisionKind(kCollideNone);
    }
  }
  // From 4.5 s the circles close; a circle near 150 falls under 5 in about 290 ms, and then the
  // attack ends.
  if (t > 4500) {
    grow(circle, -0.5f, -0.1f);
    grow(blur, -0.5f, -0.5f);
    if (circle->GetScaleX() < 5) {
      // Freeing the parts here also releases charge_, so OnFrame's check has nothing left to act
      // on.
      DisposeParts();
      return false;
    }
  }
  return true;
}

// ---- valmyre ------------------------------------------------------------------------

LiruneValmyreAttack::LiruneValmyreAttack() : EnemyShotController(BossSpreadAmmo(BulletHitForm::kNoHit)) {
  // Source of the random spark angles and of the flash and spark positions.
  random_ = g_engine->CreateRandom();
}

HRESULT LiruneValmyreAttack::OnFrame(FrameEvent* event, int* result) {
  // Same watch as tessalune: End runs once the enlisted beam is no longer alive.
  if (beam_ && beam_->IsAlive() == 0) End();
  return EnemyShotController::OnFrame(event, result);
}

// Besides freeing the three parts, clears the screen shake that Spawn set; beam_ is only released,
// not disposed.
void LiruneValmyreAttack::End() {
  DisposeIfMade(namePlate_);
  DisposeIfMade(mainCircle_);
  DisposeIfMade(circleBlur_);
  g_stageScreenShake = 0;
  beam_.Release();
}

void LiruneValmyreAttack::Spawn(float x, float y, float angle) {
  // The beam starts hidden and without collision, 120 tall and 1 wide; it shows only from 4.7 s.
  beam_ = g_engine->CreateSprite("enemy_valmyre", 61);
  beam_->SetX(x);
  beam_->SetY(y);
  beam_->SetScaleY(120);
  beam_->SetAngle(angle);
  beam_->SetScaleX(1);
  // The shake stays on for the whole attack until End clears it.
  g_stageScreenShake = 1;
  const int now = g_engine->GetTimeMs();
  beam_->SetUserValue(kPropDamage, 120);
  beam_->SetCollisionKind(kCollideNone);
  beam_->SetUserValue(kPropSpawnTime, now);
  // Countdown 2 lets Charge fire its flash once, and 1 lets Burst fire its glow once.
  beam_->SetUserValue(kPropEffectStep, 2);
  // The tag holds the time of the last spark frame, which is how Charge and Burst pace their
  // emitters; it starts at the spawn time.
  beam_->SetTag(now);
  beam_->SetAnchor(1);
  beam_->SetVisible(VARIANT_FALSE);
  mainCircle_ = g_engine->CreateNamedSprite("valmyre_main_magic", "valmyre_main_magic", 63, static_cast<int>(x),
                                             static_cast<int>(y + 32));
  mainCircle_->LoopFrames(10, 0, -1, 0, 0);
  circleBlur_ = g_engine->CreateNamedSprite("valmyre_magic_blur", "valmyre_magic_blur", 64, static_cast<int>(x),
                                             static_cast<int>(y));
  circleBlur_->SetScale(1);
  mainCircle_->SetScale(1);
  namePlate_ = Plate("valmyre_spname", 900, 70);
  // Reset to 0 so the first Charge frame glows at once, as long as the clock is past 700 ms.
  lastGlow_ = 0;
  Enlist(beam_.Get());
}

bool LiruneValmyreAttack::Update(Sprite* beam, float dt) {
  const int now = g_engine->GetTimeMs();
  const int t = now - beam->GetUserValue(kPropSpawnTime);
  Sprite* circle = mainCircle_.Get();
  Sprite* blur = circleBlur_.Get();
  // Unlike tessalune, these rates are per second: grow multiplies by dt, and the plate steps get
  // 1000*dt to match their millisecond rates.
  auto grow = [dt](Sprite* sprite, float rateX, float rateY) {
    sprite->SetScaleX(sprite->GetScaleX() + rateX * dt);
    sprite->SetScaleY(sprite->GetScaleY() + rateY * dt);
  };
  // The circle widens 250 a second for at most 0.5 s, reaching about 126 from 1.
  if (t < 500 && circle->GetScaleX() < 150) {
    grow(circle, 250, 100);
    grow(blur, 250, 500);
  }
  if (1000 < t && t < 4100) {
    SlidePlateIn(namePlate_.Get(), 1000 * dt);
    Charge(beam, now);
  }
  if (4500 < t && t < 8000) Burst(beam, now);
  // The beam shows and hits from 4.7 s and widens 500 a second; going from 1 to the cap of 100
  // takes about 0.2 s, inside the 0.3 s window.
  if (4700 < t && t < 5000) {
    beam->SetVisible(VARIANT_TRUE);
    beam->SetCollisionKind(kCollideEnemyBeam);
    if (beam->GetScaleX() < 100) {
      beam->SetScaleX(beam->GetScaleX() + 500 * dt);
      if (beam->GetScaleX() >= 100) beam->SetScaleX(100);
    }
  }
  // From 8 s the beam narrows 500 a second, about 0.2 s from 100 to below 2, and is then held at
  // 2, hidden and harmless.
  if (8000 < t && t < 9000) {
    BurstPlate(namePlate_.Get(), 1000 * dt);
    beam->SetScaleX(beam->GetScaleX() - 500 * dt);
    if (beam->GetScaleX() < 2) {
      beam->SetScaleX(2);
      beam->SetCollisionKind(kCollideNone);
      beam->SetVisible(VARIANT_FALSE);
    }
  }
  // Rates opposite to the opening ones close the circles; once under 2 they are held there and
  // hidden.
  if (9000 < t && t < 9500) {
    grow(circle, -250, -100);
    grow(blur, -250, -500);
    if (circle->GetScaleX() < 2) {
      circle->SetScaleX(2);
      blur->SetScaleX(2);
      circle->SetVisible(VARIANT_FALSE);
      blur->SetVisible(VARIANT_FALSE);
    }
  }
  // After 9.5 s End frees the parts and stops the shake, and returning false ends the beam's run.
  if (t > 9500) {
    End();
    return false;
  }
  return true;
}

// Pink sparks spring up on a ring around the circles and close in; a glow
// at the boss every 0.7 s.
void LiruneValmyreAttack::Charge(Sprite* beam, int32_t now) {
  const float x = beam->GetX(), y = beam->GetY();
  // Step 2 to 1: the opening flash fires only on the first Charge frame.
  if (beam->GetUserValue(kPropEffectStep) == 2) {
    beam->SetUserValue(kPropEffectStep, 1);
    StartEmitter({.effect = "shot06_flash", .image = "blur_flash", .layer = 62, .count = 3, .growth = 200,
                  .lifetime = 3500, .colour = kPink},
                 x, y + 50, Identity());
  }
  // A spark group at most every frame that is more than 40 ms after the last one, timed by the
  // beam's tag.
  if (now - beam->GetTag() > 40) {
    beam->SetTag(now);
    // Each group starts 200 px out from the point 50 px below the beam, at angle r minus a quarter
    // turn, and flies at r plus half a turn.
    const float r = random_->NextFloat() * kFullTurn;
    StartEmitter({.effect = "qd_trifxs", .image = "flare", .layer = kEffectLayer, .perEmit = 3, .interval = 0,
                  .count = 3, .growth = -20, .lifetime = 1999, .sizeMin = 30, .sizeMax = 30, .colour = kPink,
                  .spin = 2, .dirMin = r + kHalfTurn, .dirMax = r + kHalfTurn, .speedMin = 150, .speedMax = 150},
                 x + std::cos(r - kQuarterTurn) * 200, y + 50 + std::sin(r - kQuarterTurn) * 200, Identity());
  }
  // The glow is paced by lastGlow_ rather than the tag, so the two timers do not reset each other.
  if (now - lastGlow_ > 700) {
    lastGlow_ = now;
    StartEmitter({.effect = "valmyre_fxs", .image = "valmyre_fxs", .layer = 16, .interval = 100, .growth = 600,
                  .fade = 300, .lifetime = 650, .rotation = true},
                 x, y + 50, Identity());
  }
}

// The beam's glow once, then every 30 ms sparks under it and flashes and
// sparks at random places of the screen.
void LiruneValmyreAttack::Burst(Sprite* beam, int32_t now) {
  const float x = beam->GetX(), y = beam->GetY();
  if (beam->GetUserValue(kPropEffectStep) == 1) {
    beam->SetUserValue(kPropEffectStep, 0);
    StartEmitter({.effect = "valmyre_fxs2", .image = "valmyre_fxs", .layer = 16, .perEmit = 4, .interval = 100,
                  .count = 4, .growth = 1200, .fade = 200, .lifetime = 1000, .rotation = true},
                 x, y + 50, Identity());
  }
  // Sparks wait until more than 30 ms after the last burst frame. Charge's window ends at 4.1 s
  // and this one starts at 4.5 s, so the shared tag never paces both at once.
  if (now - beam->GetTag() <= 30) return;
  beam->SetTag(now);
  StartEmitter({.effect = "valmyre_part", .image = "valmyre_part", .layer = 62, .perEmit = 3, .interval = 100,
                .count = 6, .growth = 500, .fade = 100, .lifetime = 1000, .colour = kPink, .dirMin = -kQuarterTurn,
                .dirMax = kQuarterTurn, .speedMin = 100, .speedMax = 200, .rotation = true},
               x, y + 90, Identity());
  // Flashes land within 800 across and from 180 down; the sparks below land from 100 down.
  const float flashX = random_->NextFloat() * 800;
  const float flashY = random_->NextFloat() * 420 + 180;
  // Both rotation bounds are drawn on their own from the beam's random.
  const float turnMax = beam->Random() * kFullTurn;
  const float turnMin = beam->Random() * kFullTurn;
  StartEmitter({.effect = "plasma_fxs3", .image = "plasma_fxs3", .layer = kEffectLayer, .perEmit = 4, .interval = 100,
                .count = 4, .growth = 1000, .fade = 500, .lifetime = 1000, .sizeMin = 10, .sizeMax = 30,
                .rotation = true, .rotMin = turnMin, .rotMax = turnMax},
               flashX, flashY, Identity());
  const float sparkX = random_->NextFloat() * 800;
  const float sparkY = random_->NextFloat() * 500 + 100;
  StartEmitter({.effect = "plasma_part2", .image = "blur_flash", .layer = kEffectLayer, .perEmit = 6, .interval = 33,
                .count = 18, .growth = 30, .fade = 150, .lifetime = 1000, .sizeMin = 10, .sizeMax = 20,
                .colour = kPink, .spin = beam->Random() * kHalfTurn, .dirMin = -kHalfTurn, .dirMax = kHalfTurn,
                .speedMin = 50, .speedMax = 100},
               sparkX, sparkY, Identity());
}

EnginePtr<LiruneTessaluneAttack> CreateLiruneTessaluneAttack() { return CreateObject<LiruneTessaluneAttack>(); }
EnginePtr<LiruneValmyreAttack> CreateLiruneValmyreAttack() { return CreateObject<LiruneValmyreAttack>(); }
