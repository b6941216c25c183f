/*
 * Drives three of Zeltana's boss shot patterns: drifting blue spheres that burst into rings of
 * rect bullets, cross circles that carry three arrows and ring out ammo, and beam circles that a
 * wide beam lays along its line, each firing two pairs of thin beams. Each Spawn builds a sprite
 * and hands it to its controller. The controller then calls Update for that sprite with the frame
 * time, and Update returns false once the sprite is done. All timing rests on the spawn time
 * stored in kPropSpawnTime, which Age reads back, and on each sprite's tag, which holds the time
 * of its last pulse or ring.
 */
#include "stages/zeltana/zeltana_boss_shots.h"

#include <algorithm>
#include <cmath>

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/game_time.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace {

constexpr int kShotLayer = 40;
constexpr int kEffectLayer = 15;
// Transparency above which a fading sprite counts as gone. At kFadeOutRate, 100 per second, a
// sprite starting from 0 passes it after about 0.95 s.
constexpr float kGone = 95;
constexpr float kFadeOutRate = 100;

// Milliseconds since this sprite's own spawn, so every schedule in the Update methods runs per
// sprite.
int32_t Age(Sprite* sprite) { return g_engine->GetTimeMs() - sprite->GetUserValue(kPropSpawnTime); }

// Raises the transparency of a sprite fading out.
void FadeOut(Sprite* sprite, float dt) { sprite->SetTransparency(sprite->GetTransparency() + kFadeOutRate * dt); }

}  // namespace

// ---- blue spheres -------------------------------------------------------------------

namespace {

// The heading is kept as an integer user value, so 1.5708 rad is stored as 1570 and read back as
// 1.570.
constexpr int kPropDriftHeading = kPropLocal76;  // thousandths of a radian
constexpr int kPropFirstRing = kPropLocal60;
constexpr float kSphereScale = 40;
constexpr int32_t kDriftMs = 2000;
constexpr float kDriftSpeed = 120;
constexpr int32_t kShrinkFromMs = 2200;
constexpr int32_t kBurstFromMs = 2500;
constexpr float kShrinkRate = 100;
constexpr float kSwellRate = 200;
constexpr int32_t kPulseEveryMs = 250;
constexpr int kRectsPerRing = 15;
// Fifteen steps of this size span about 6.28 rad, so each ring goes once round.
constexpr float kRectStep = 0.41866669f;

}  // namespace

ZeltanaSphereShot::ZeltanaSphereShot() : EnemyShotController(BossSpreadAmmo()) {
  rects_ = CreateKitShot(kZeltanaRectShot);
}

void ZeltanaSphereShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> sphere = g_engine->CreateSprite("blue_sphere", kShotLayer);
  sphere->SetX(x);
  sphere->SetY(y);
  sphere->SetScale(kSphereScale);
  // With 0 as the last pulse time, the first pulse comes on the first Update once engine time is
  // past 250 ms.
  sphere->SetTag(0);
  sphere->SetAngle(angle);
  sphere->SetTransparency(100);
  sphere->SetUserValue(kPropDriftHeading, static_cast<int32_t>(angle * 1000));
  sphere->SetUserValue(kPropDamage, 40);
  // Stays 1 until the first ring is fired. Update uses it to give the first ring look 0 and every
  // later ring look 1.
  sphere->SetUserValue(kPropFirstRing, 1);
  sphere->SetCollisionKind(kCollideEnemyBeam);
  sphere->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(sphere.Get());
}

bool ZeltanaSphereShot::Update(Sprite* sphere, float dt) {
  const int32_t now = g_engine->GetTimeMs();
  const int32_t t = Age(sphere);
  // Spins one radian per second for the sphere's whole life.
  sphere->SetAngle(sphere->GetAngle() + dt);
  if (t < kDriftMs) FadeIn(sphere, 1, 100, dt);
  // Drifts at 120 px/s until 2 s, about 240 px in all. From 2 s to 2.2 s the sphere only spins.
  if (t <= kDriftMs) {
    StepAlong(sphere, static_cast<float>(sphere->GetUserValue(kPropDriftHeading)) / 1000, kDriftSpeed * dt);
  }
  // Both bounds are strict. Over the 0.3 s between them the scale drops by about 30, from 40 to
  // about 10.
  if (kShrinkFromMs < t && t < kBurstFromMs) {
    sphere->SetScaleX(sphere->GetScaleX() - kShrinkRate * dt);
    sphere->SetScaleY(sphere->GetScaleY() - kShrinkRate * dt);
  }
  // After 2.5 s the sphere swells by 200 per second and fades out. It stops colliding, so the
  // burst itself deals no damage.
  if (t > kBurstFromMs) {
    sphere->SetScaleX(sphere->GetScaleX() + kSwellRate * dt);
    sphere->SetScaleY(sphere->GetScaleY() + kSwellRate * dt);
    FadeOut(sphere, dt);
    sphere->SetCollisionKind(kCollideNone);
  }
  // Pulses every 250 ms: flares while the sphere drifts or shrinks, rings of rect bullets once it
  // has burst.
  if (now - sphere->GetTag() > kPulseEveryMs) {
    sphere->SetTag(now);
    if (t <= kBurstFromMs) {
      StartEmitter({.effect = "shot_flare", .image = "flare", .layer = kEffectLayer, .count = 5, .growth = -200,
                    .fade = 30, .lifetime = 500, .sizeMin = 80, .sizeMax = 120, .colour = 0x99ADFA,
                    .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 70, .speedMax = 130},
                   sphere->GetX(), sphere->GetY(), Identity());
    } else {
      const int look = sphere->GetUserValue(kPropFirstRing) == 1 ? 0 : 1;
      for (int i = 0; i < kRectsPerRing; ++i) {
        rects_->SpawnLook(sphere->GetX(), sphere->GetY(), kRectStep * static_cast<float>(i), look);
      }
      sphere->SetUserValue(kPropFirstRing, 0);
    }
  }
  // Keeps the sphere until it has burst and faded past kGone. A sphere younger than 2.5 s is kept
  // whatever its transparency.
  return !(t > kBurstFromMs && sphere->GetTransparency() > kGone);
}

// ---- cross shots --------------------------------------------------------------------

namespace {

constexpr float kCrossCircleScale = 40;
constexpr int kCrossDamage = 60;
constexpr int kCircleLayer = 62;
constexpr int kArrowLayer = 63;
constexpr int kAnchorRight = 3;
constexpr float kArrowStartScale = 1;
// About a third of a turn, so the three arrows stand evenly round the circle.
constexpr float kArm = 2.0933335f;
constexpr float kArrowAngles[3] = {0, kArm, -kArm};
constexpr int kRingDirections = 20;
constexpr int32_t kRingEveryMs = 2000;  // and as much more on easy
// Cross timeline by age: arrows grow from 1.5 s, and circle and arrows curve and spin from 2 s.
// The circle stops at 12 s. The arrows leave the circle at 13 s and fly from 13.5 s, and the
// circle fades from 16 s.
constexpr int32_t kArrowsHeldMs = 13000;
constexpr int32_t kArrowsGrowFromMs = 1500;
constexpr float kArrowFullScale = 80;
constexpr float kArrowGrowRate = 200;
constexpr int32_t kCurveFromMs = 2000;
// Turns the circle about 0.556 rad per second, about 6.1 rad over the 11 s of curving.
constexpr float kCurveRate = 1 / 1.8f;
constexpr float kArrowSpin = 1.5f;
constexpr int32_t kCircleStopsMs = 12000;
constexpr float kCircleSpeed = 150;
constexpr int32_t kArrowsFlyMs = 13500;
constexpr float kArrowSpeed = 200;
constexpr int32_t kCircleFadesMs = 16000;

}  // namespace

const CrossSide kCrossLeft{{"cross_arrow_ammo01", "cross_arrow_ammo02", "cross_arrow_ammo03"}, 0,
                           "boss01shot04_flash"};
const CrossSide kCrossRight{{"cross_arrow_ammo01_1", "cross_arrow_ammo02_1", "cross_arrow_ammo03_1"}, 1000,
                            "boss01shot06_flash"};

ZeltanaCrossShot::ZeltanaCrossShot(const CrossSide& side) : EnemyShotController(BossSpreadAmmo()), side_(side) {
  ammo_ = CreateKitShot(kZeltanaCrossAmmoShot);
}

// Neither the circle nor its arrows have a listener: contacts never take them.
void ZeltanaCrossShot::Spawn(float x, float y, float angle) {
  StartBlurFlash(side_.flash, x, y, Identity());
  EnginePtr<Sprite> circle = g_engine->CreateSprite("cross_circle_ammo", kCircleLayer);
  circle->SetX(x);
  circle->SetY(y);
  circle->SetScale(kCrossCircleScale);
  circle->SetAngle(angle);
  // The tag holds the last ring time. Storing TimeAfter(now, firstRingDelayMs) here shifts the
  // first ring by the side's delay: 0 for the left side, 1000 for the right.
  circle->SetTag(TimeAfter(g_engine->GetTimeMs(), side_.firstRingDelayMs));
  circle->SetCollisionKind(kCollideEnemyBeam);
  circle->SetUserValue(kPropDamage, kCrossDamage);
  circle->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  sprites_->Add(circle.Get());
  for (int i = 0; i < 3; ++i) {
    // Arrows start at (0, 0) and scale 1 and are not added to sprites_. Only the circle's Update
    // moves, grows and disposes them.
    EnginePtr<Sprite> arrow = g_engine->CreateNamedSprite(side_.arrowNames[i], "cross_arrow_ammo", kArrowLayer, 0, 0);
    arrow->SetAngle(kArrowAngles[i]);
    arrow->SetAnchor(kAnchorRight);
    arrow->SetScale(kArrowStartScale);
    arrow->SetCollisionKind(kCollideEnemyBeam);
    arrow->SetUserValue(kPropDamage, kCrossDamage);
    // arrows_ holds the latest cross's arrows only, since a new Spawn overwrites the three
    // pointers.
    arrows_[i] = arrow;
  }
}

bool ZeltanaCrossShot::Update(Sprite* circle, float dt) {
  const int32_t now = g_engine->GetTimeMs();
  const int32_t t = Age(circle);
  // The ring interval is 2000 ms plus 2000 per step of g_difficulty, so 4000 ms when g_difficulty
  // is 1.
  if (now - circle->GetTag() > kRingEveryMs + kRingEveryMs * g_difficulty) {
    // A ring has 20 directions, a twentieth of kFullTurn apart, with two bullets each, looks 0 and
    // 1: 40 bullets in all.
    for (int i = 0; i < kRingDirections; ++i) {
      const float a = static_cast<float>(i) * kFullTurn / kRingDirections;
      ammo_->SpawnLook(circle->GetX(), circle->GetY(), a, 0, 80);
      ammo_->SpawnLook(circle->GetX(), circle->GetY(), a, 1, 100);
    }
    // The next interval is measured from this ring.
    circle->SetTag(now);
  }
  for (EnginePtr<Sprite>& arrow : arrows_) {
    if (!arrow) continue;
    // Until 13 s the arrows sit on the circle's centre. Between 13 s and 13.5 s they stay where it
    // left them.
    if (t < kArrowsHeldMs) {
      arrow->SetX(circle->GetX());
      arrow->SetY(circle->GetY());
    }
  }
  // Arrows grow by 200 per second up to 80, so from scale 1 they take about 0.4 s. Only arrows_[0]
  // is tested, as the three always grow together.
  if (t > kArrowsGrowFromMs && arrows_[0] && arrows_[0]->GetScaleX() < kArrowFullScale) {
    for (EnginePtr<Sprite>& arrow : arrows_) {
      arrow->SetScaleX(std::min(kArrowFullScale, arrow->GetScaleX() + kArrowGrowRate * dt));
      arrow->SetScaleY(std::min(kArrowFullScale, arrow->GetScaleY() + kArrowGrowRate * dt));
    }
  }
  if (kCurveFromMs < t && t < kArrowsHeldMs) {
    circle->SetAngle(circle->GetAngle() + dt * kCurveRate);
    for (EnginePtr<Sprite>& arrow : arrows_) arrow->SetAngle(arrow->GetAngle() + kArrowSpin * dt);
  }
  if (t < kCircleStopsMs) StepAlong(circle, circle->GetAngle(), kCircleSpeed * dt);
  if (t > kArrowsFlyMs) {
    for (EnginePtr<Sprite>& arrow : arrows_) {
      // Arrows fly at 200 px/s on a heading a quarter turn short of their drawn angle.
      StepAlong(arrow.Get(), arrow->GetAngle() - kQuarterTurn, kArrowSpeed * dt);
    }
  }
  if (t > kCircleFadesMs) FadeOut(circle, dt);
  // Once the circle has faded past kGone, the arrows in arrows_ are disposed along with it.
  if (circle->GetTransparency() > kGone) {
    for (EnginePtr<Sprite>& arrow : arrows_) {
      if (arrow) arrow->Dispose();
    }
    return false;
  }
  return true;
}

// ---- beam circles -------------------------------------------------------------------

namespace {

// Counts the pairs still to fire, 2 then 1 then 0, so each pair fires only once.
constexpr int kPropPairsLeft = kPropLocal60;
constexpr int kPropVariant = kPropLocal74;
constexpr float kBeamCircleScale = 15;
constexpr int kBeamCircleDamage = 30;
// About 135° either side of the circle's angle.
constexpr float kThinBeamTurn = 2.355f;
constexpr float kThinBeamMs = 2000;
// When the two pairs fire, by variant.
constexpr int32_t kPairTimes[2][2] = {{2000, 5000}, {3500, 6500}};
constexpr int32_t kCircleFadeFromMs = 8500;

constexpr int kWideCircles = 15;
constexpr float kWideCircleGap = 50;

}  // namespace

ZeltanaBeamCircleShot::ZeltanaBeamCircleShot() : EnemyShotController(BossSpreadAmmo()) {
  thinBeams_ = CreateTwoPartBeam(kZeltanaThinBeam);
}

// No listener: contacts never take a circle.
void ZeltanaBeamCircleShot::Spawn(float x, float y, float angle, int variant) {
  EnginePtr<Sprite> circle = g_engine->CreateSprite("cross_circle_ammo", kCircleLayer);
  circle->SetX(x);
  circle->SetY(y);
  circle->SetScale(kBeamCircleScale);
  circle->SetAngle(angle);
  circle->SetCollisionKind(kCollideEnemyBeam);
  circle->SetUserValue(kPropDamage, kBeamCircleDamage);
  circle->SetUserValue(kPropPairsLeft, 2);
  // Update reads any nonzero variant as 1.
  circle->SetUserValue(kPropVariant, variant);
  circle->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  sprites_->Add(circle.Get());
}

bool ZeltanaBeamCircleShot::Update(Sprite* circle, float dt) {
  const int32_t t = Age(circle);
  const int variant = circle->GetUserValue(kPropVariant) == 0 ? 0 : 1;
  for (int pair = 0; pair < 2; ++pair) {
    // A pair fires once its time has passed and the count shows it is next: pair 0 needs 2 left,
    // pair 1 needs 1. Variant 1, for example, fires at 3.5 s and 6.5 s.
    if (t > kPairTimes[variant][pair] && circle->GetUserValue(kPropPairsLeft) == 2 - pair) {
      const float a = circle->GetAngle();
      thinBeams_->Spawn(circle->GetX(), circle->GetY(), a + kThinBeamTurn, kThinBeamMs);
      thinBeams_->Spawn(circle->GetX(), circle->GetY(), a - kThinBeamTurn, kThinBeamMs);
      circle->SetUserValue(kPropPairsLeft, 1 - pair);
    }
  }
  // From 8.5 s the circle fades. It is kept only while its transparency stays at or under kGone.
  if (t > kCircleFadeFromMs) FadeOut(circle, dt);
  return circle->GetTransparency() <= kGone;
}

ZeltanaWideBeam::ZeltanaWideBeam() : TwoPartBeam(kZeltanaWideBeam) { circles_ = CreateZeltanaBeamCircleShot(); }

void ZeltanaWideBeam::TailEnded(float x, float y, float angle) {
  for (int i = 0; i < kWideCircles; ++i) {
    const float along = kWideCircleGap * static_cast<float>(i);
    // Circles sit 0, 50 and so on up to 700 px from the tail's end, along (sin angle, cos angle).
    // Their variants alternate 0 and 1, so neighbours fire their pairs at different times.
    circles_->Spawn(x + std::sin(angle) * along, y + std::cos(angle) * along, angle, i % 2);
  }
}

EnginePtr<ZeltanaSphereShot> CreateZeltanaSphereShot() { return CreateObject<ZeltanaSphereShot>(); }
EnginePtr<ZeltanaCrossShot> CreateZeltanaCrossShot(const CrossSide& side) {
  return CreateObject<ZeltanaCrossShot>(side);
}
EnginePtr<ZeltanaBeamCircleShot> CreateZeltanaBeamCircleShot() { return CreateObject<ZeltanaBeamCircleShot>(); }
EnginePtr<ZeltanaWideBeam> CreateZeltanaWideBeam() { return CreateObject<ZeltanaWideBeam>(); }
