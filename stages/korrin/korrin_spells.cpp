/*
 * Runs three of the korrin boss's spell attacks as sprite controllers. Duskfall beams stand
 * harmless for two seconds, widen and hurt from 2 to 3 s, and narrow away after 5 s. The gloomtide
 * keeps one main sprite, its magic circle, plate, hidden ring and hidden detector in members, runs
 * them on a 6.5 s timeline that ends by throwing a ring of dark flash shots, and disposes them
 * together. The thornwisp circle fires seven two-part beams 300 ms apart between 2 and 5 s, then
 * shrinks, while its angle and name plate sit in members that each Spawn resets.
 */
#include "stages/korrin/korrin_spells.h"

#include <cmath>

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/korrin/korrin_boss_kinds.h"

namespace {

constexpr int kEffectLayer = 15;
constexpr int kAnchorTopMiddle = 1;
// A duskfall beam or thornwisp circle that is narrowing after 5 s is removed once its x scale
// drops under this.
constexpr float kGoneSize = 5;

// The one-time effects still to come: duskfall 2 (charge), 1 (strike), 0;
// gloomtide 3 (swirl), 2 (spray), 1.
constexpr int kPropEffectStep = kPropLocal64;
// 1 while the gloomtide's dark flash ring has still to be thrown.
constexpr int kPropRingDue = kPropLocal60;
// The thornwisp beams still to fire.
constexpr int kPropBeamsLeft = kPropLocal60;



// Uses the key as both the sprite's name and its picture, and cuts the coordinates to whole
// pixels: x 412.7 becomes 412.
EnginePtr<Sprite> Named(const char* key, int layer, float x, float y) {
  return g_engine->CreateNamedSprite(key, key, layer, static_cast<int>(x), static_cast<int>(y));
}

// Milliseconds since the time each Spawn stores in kPropSpawnTime.
int Age(Sprite* sprite) { return g_engine->GetTimeMs() - sprite->GetUserValue(kPropSpawnTime); }

}  // namespace

// ---- duskfall -------------------------------------------------------------------------

KorrinDuskfallAttack::KorrinDuskfallAttack() : EnemyShotController(BossSpreadAmmo(BulletHitForm::kNoHit)) {}

// The beam starts one unit wide and without collision, so its 120 damage only counts once Update
// switches it to a beam collision at 2 s; step 2 makes the first Update throw the charge effect.
void KorrinDuskfallAttack::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> beam = g_engine->CreateSprite("enemy_duskfall_main", 69);
  beam->SetX(x);
  beam->SetY(y);
  beam->SetAngle(angle);
  beam->SetScaleX(1);
  beam->SetUserValue(kPropDamage, 120);
  beam->SetCollisionKind(kCollideNone);
  beam->SetUserValue(kPropEffectStep, 2);
  beam->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  beam->SetAnchor(kAnchorTopMiddle);
  Enlist(beam.Get());
}

// At 300 per second and dt 1/60, the width grows by 5 a frame, so it goes from 1 to its cap of 50
// in about ten frames; after 5 s it loses 5 a frame and is removed about nine frames later, under
// 5.
bool KorrinDuskfallAttack::Update(Sprite* beam, float dt) {
  const int age = Age(beam);
  const float x = beam->GetX(), y = beam->GetY(), a = beam->GetAngle();
  // The charge effect fires on the first Update, however late it comes.
  if (beam->GetUserValue(kPropEffectStep) == 2) {
    beam->SetUserValue(kPropEffectStep, 1);
    StartEmitter({.effect = "plasma_fxs2", .image = "plasma_fxs2", .layer = kEffectLayer, .interval = 100,
                  .count = 50, .growth = 600, .fade = 300, .lifetime = 6000, .sizeMin = 20, .sizeMax = 40,
                  .rotation = true, .rotMin = -kHalfTurn, .rotMax = kHalfTurn},
                 x, y, Identity());
  }
  // Too late a frame skips the strike: the beam never hurts.
  if (2000 < age && age < 3000 && beam->GetScaleX() < 50) {
    // Step 1 becomes 0 here, so the ring and the shower of parts start only on the first widening
    // frame.
    if (beam->GetUserValue(kPropEffectStep) == 1) {
      beam->SetUserValue(kPropEffectStep, 0);
      StartEmitter({.effect = "enemy_duskfall_ring", .image = "ring", .layer = kEffectLayer, .interval = 100,
                    .count = 30, .lifetime = 3000, .sizeMin = 95, .sizeMax = 95, .dirMin = kHalfTurn - a,
                    .dirMax = kHalfTurn - a, .speedMin = 600, .speedMax = 600, .rotation = true,
                    .rotMin = a - kQuarterTurn, .rotMax = a - kQuarterTurn},
                   x, y, Identity());
      StartEmitter({.effect = "enemy_duskfall_part", .image = "enemy_duskfall_part", .layer = 62, .perEmit = 3,
                    .interval = 50, .count = 150, .growth = 300, .fade = 100, .lifetime = 3000, .sizeMin = 120,
                    .sizeMax = 150, .dirMin = -kHalfTurn, .dirMax = kHalfTurn, .speedMin = 250, .speedMax = 350,
                    .rotation = true},
                   x, y, Identity());
    }
    // Nothing turns this off again, so the beam stays harmful until it is removed.
    beam->SetCollisionKind(kCollideEnemyBeam);
    beam->SetScaleX(beam->GetScaleX() + 300 * dt);
    // Capping at exactly 50 makes the window's width test fail on later frames, which ends the
    // widening.
    if (beam->GetScaleX() >= 50) beam->SetScaleX(50);
  }
  if (age > 5000) beam->SetScaleX(beam->GetScaleX() - 300 * dt);
  // A beam that never widened is still one unit wide, so it is removed on its first frame after 5
  // s.
  return !(age > 5000 && beam->GetScaleX() < kGoneSize);
}

// ---- gloomtide ------------------------------------------------------------------------

KorrinGloomtideAttack::KorrinGloomtideAttack()
    : EnemyShotController({"zeltana stage01 enemy04 shot01 initialized and started",
                           "zeltana stage01 enemy04 shot01 terminated", BulletHitForm::kNoHit}),
      darkFlashes_(CreateKitShot(kKorrinDarkFlashShot)) {}

// Update works in these milliseconds rather than in its dt argument, so they must be stored before
// the base class runs.
HRESULT KorrinGloomtideAttack::OnFrame(FrameEvent* event, int* result) {
  ms_ = static_cast<float>(event->GetElapsedMs());
  // Its own sprite taken by something else, its parts go with it.
  if (main_ && main_->IsAlive() == 0) DisposeParts();
  return EnemyShotController::OnFrame(event, result);
}

// Each part is disposed only if still held and then released; main_ is only released, because its
// removal comes from Update returning false or from it already being gone.
void KorrinGloomtideAttack::DisposeParts() {
  for (EnginePtr<Sprite>* part : {&circle_, &plate_, &ring_, &detector_}) {
    if (*part) (*part)->Dispose();
    part->Release();
  }
  main_.Release();
}

// Every part sits 50 or 60 px below the given point; the detector grows beside the main sprite and
// carries the damage from the start.
void KorrinGloomtideAttack::Spawn(float x, float y, float angle) {
  StartEmitter({.effect = "shot03_flash", .image = "blur_flash", .layer = 62, .count = 3, .growth = 760,
                .lifetime = 2500, .colour = 0x9A5FE3},
               x, y + 50, Identity());
  main_ = g_engine->CreateSprite("gloomtide_main", 39);
  main_->SetX(x);
  main_->SetY(y + 50);
  main_->SetAngle(angle);
  main_->SetUserValue(kPropEffectStep, 3);
  main_->SetUserValue(kPropRingDue, 1);
  main_->SetScale(1);
  main_->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // Harmful from the first frame, though never seen.
  detector_ = Named("gloomtide_detector", 38, x, y + 50);
  detector_->SetVisible(VARIANT_FALSE);
  detector_->SetScale(1);
  detector_->SetUserValue(kPropDamage, 100);
  detector_->SetCollisionKind(kCollideEnemyBeam);
  // Stays hidden and stretched 8 by 5 until the 2.5 s burst shows it.
  ring_ = Named("gloomtide_ring", 38, x, y + 60);
  ring_->SetVisible(VARIANT_FALSE);
  ring_->SetAngle(kHalfTurn);
  ring_->SetScaleX(8);
  ring_->SetScaleY(5);
  ring_->SetUserValue(kPropDamage, 100);
  circle_ = Named("ostwyn_magic_black", 69, x, y + 60);
  circle_->SetScale(1);
  plate_ = Named("gloomtide_spname", 8, 900, 70);
  Enlist(main_.Get());
}

// Spin is ms/1000 rad a frame, one radian a second. At 16 ms frames the circle grows by 8 a frame
// and stops past 120 after about 15 frames, and the main sprite and detector gain 1.6 a frame,
// reaching 115 after about 72 frames (1.15 s), inside the 1.6 s growth window.
bool KorrinGloomtideAttack::Update(Sprite* main, float /*dt*/) {
  const float ms = ms_;
  const int t = Age(main);
  Sprite* circle = circle_.Get();
  Sprite* ring = ring_.Get();
  Sprite* detector = detector_.Get();
  circle->SetAngle(circle->GetAngle() + ms / 1000);
  if (t < 500 && circle->GetScaleX() < 120) GrowScale(circle, 0.5f * ms, 0.5f * ms);
  // The plate slides in only while the main sprite is still growing.
  if (t < 1600 && main->GetScaleX() < 115) {
    SlidePlateIn(plate_.Get(), ms);
    GrowScaleTo(main, ms / 10, 115);
    GrowScaleTo(detector, ms / 10, 115);
  }
  // At 2 s the step goes from 3 to 2, so the swirl starts once.
  if (t > 2000 && main->GetUserValue(kPropEffectStep) == 3) {
    main->SetUserValue(kPropEffectStep, 2);
    StartEmitter({.effect = "plasma_fxs2", .image = "plasma_fxs2", .layer = kEffectLayer, .interval = 100,
                  .count = 35, .growth = 800, .fade = 300, .lifetime = 3500, .sizeMin = 20, .sizeMax = 40,
                  .rotation = true, .rotMin = -kHalfTurn, .rotMax = kHalfTurn},
                 main->GetX(), main->GetY(), Identity());
  }
  // Fading by ms/5 a frame is 200 a second: the ring crosses 50 after 250 ms and so hurts only
  // then, and is hidden once it passes 99 at about half a second.
  if (2500 < t && t < 5500) {
    BurstPlate(plate_.Get(), ms);
    ring->SetVisible(VARIANT_TRUE);
    // Only its first flash hurts.
    ring->SetCollisionKind(ring->GetTransparency() < 50 ? kCollideEnemyBeam : kCollideNone);
    if (ring->GetTransparency() < 99) {
      GrowScale(ring, 2 * ms, 2 * ms);
      ring->SetTransparency(ring->GetTransparency() + ms / 5);
      if (ring->GetTransparency() >= 99) ring->SetVisible(VARIANT_FALSE);
    }
    // Step 2 to 1: the spray of parts starts once, on the first frame of the burst.
    if (main->GetUserValue(kPropEffectStep) == 2) {
      main->SetUserValue(kPropEffectStep, 1);
      StartEmitter({.effect = "gloomtide_fxs", .image = "gloomtide_fxs", .layer = kEffectLayer, .perEmit = 4,
                    .interval = 100, .count = 4, .growth = 1200, .fade = 200, .lifetime = 1000, .rotation = true},
                   main->GetX(), main->GetY(), Identity());
      StartEmitter({.effect = "gloomtide_part", .image = "gloomtide_part", .layer = 62, .perEmit = 6, .interval = 25,
                    .count = 540, .growth = 500, .fade = 100, .lifetime = 4000, .colour = 0xE594FF,
                    .dirMin = -kHalfTurn, .dirMax = kHalfTurn, .speedMin = 250, .speedMax = 350, .rotation = true},
                   main->GetX(), main->GetY(), Identity());
    }
  }
  // A frame that steps over the whole window throws no dark flashes.
  if (5500 < t && t < 6500) {
    if (main->GetUserValue(kPropRingDue) == 1) {
      // With g_difficulty 0 this is 22 shots 2π/22 apart; with 1 it is 14.
      const int n = 22 - 8 * g_difficulty;
      for (int i = 0; i < n; ++i) {
        darkFlashes_->Spawn(main->GetX(), main->GetY(), static_cast<float>(i) * kFullTurn / static_cast<float>(n));
      }
      main->SetUserValue(kPropRingDue, 0);
    }
    // Each shrinks by half a unit per millisecond; under 2 it is held at 2, hidden and made
    // harmless, so the detector stops hurting with the main sprite.
    for (Sprite* part : {main, detector}) {
      GrowScale(part, -ms / 2, -ms / 2);
      if (part->GetScaleX() < 2) {
        part->SetScale(2);
        part->SetVisible(VARIANT_FALSE);
        part->SetCollisionKind(kCollideNone);
      }
    }
  }
  if (6000 < t && t < 6500) {
    GrowScale(circle, -0.5f * ms, -0.5f * ms);
    if (circle->GetScaleX() < 2) {
      circle->SetScaleX(2);
      circle->SetVisible(VARIANT_FALSE);
    }
  }
  // From here the parts are gone and the main sprite leaves the list.
  if (t > 6500) {
    DisposeParts();
    return false;
  }
  return true;
}

// ---- thornwisp ------------------------------------------------------------------------

KorrinThornwispShot::KorrinThornwispShot()
    : EnemyShotController(BossSpreadAmmo(BulletHitForm::kNoHit)), beams_(CreateTwoPartBeam(kKorrinThornwispBeam)) {}

// A tag of 0 lets the first beam fire on the first frame past 2 s, and the angle starts at π/3 for
// each new circle.
void KorrinThornwispShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> circle = g_engine->CreateSprite("thornwisp_magic", 66);
  circle->SetX(x);
  circle->SetY(y);
  circle->SetScale(1);
  circle->SetTag(0);
  circle->SetAngle(angle);
  beamAngle_ = kHalfTurn / 3;
  plate_ = Named("thornwisp_spname", 8, 900, 70);
  circle->SetUserValue(kPropBeamsLeft, 7);
  circle->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // It never collides: no listener.
  sprites_->Add(circle.Get());
}

// The first six beams start 100 px from the middle at π/3, 2π/3 and on up to 2π, with sine for x
// and cosine for y, so angle 0 points down the screen. Seven shots with gaps over 300 ms need at
// least 1.8 s, inside the 3 s window.
bool KorrinThornwispShot::Update(Sprite* circle, float dt) {
  const int now = g_engine->GetTimeMs();
  const int t = Age(circle);
  circle->SetAngle(circle->GetAngle() + dt);
  if (t < 1000) {
    GrowScaleTo(circle, 300 * dt, 100);
    SlidePlateIn(plate_.Get(), 1000 * dt);
  }
  const int left = circle->GetUserValue(kPropBeamsLeft);
  // A circle whose seven beams are spent fires no more, whatever the time.
  if (2000 < t && t < 5000 && left >= 1 && now - circle->GetTag() > 300) {
    const float x = circle->GetX(), y = circle->GetY();
    if (left != 1) {
      beams_->Spawn(x + 100 * std::sin(beamAngle_), y + 100 * std::cos(beamAngle_), beamAngle_, 2500);
    } else {
      beams_->Spawn(x, y, 0, 2500);  // the last from the middle, straight down
    }
    circle->SetUserValue(kPropBeamsLeft, left - 1);
    beamAngle_ += kHalfTurn / 3;
    circle->SetTag(now);
  }
  // Shrinking from 100 at 300 a second, the circle passes under 5 after about 0.32 s, and only
  // then is its plate disposed.
  if (t > 5000) {
    GrowScale(circle, -300 * dt, -300 * dt);
    BurstPlate(plate_.Get(), 1000 * dt);
  }
  if (t > 5000 && circle->GetScaleX() < kGoneSize) {
    plate_->Dispose();
    return false;
  }
  return true;
}

EnginePtr<KorrinDuskfallAttack> CreateKorrinDuskfallAttack() { return CreateObject<KorrinDuskfallAttack>(); }
EnginePtr<KorrinGloomtideAttack> CreateKorrinGloomtideAttack() { return CreateObject<KorrinGloomtideAttack>(); }
EnginePtr<KorrinThornwispShot> CreateKorrinThornwispShot() { return CreateObject<KorrinThornwispShot>(); }
