/*
 * Runs two of the boss's own attacks as shot controllers. The drumbolt shell flies straight at the
 * player's place at launch, and after each gap it sheds a pair of bullets through its shed
 * controller, one on either side of its heading. The charged beam is one timed attack. Only the
 * charge sprite is enlisted, while the circle, name plate and beam sprites are kept as members.
 * Update moves through charge, fire and collapse by the charge's age, and uses a steps-left
 * counter so that each one-shot effect runs once. End disposes of the companions and sets
 * g_dorviaStepCount to 5, whether the attack ran its course or the charge was taken.
 */
#include "stages/dorvia/dorvia_boss_shots.h"

#include <cmath>
#include <utility>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/dorvia/dorvia_kinds.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"

// Set to 5 by End below and back to 0 by the stage flow's ResetStageGlobals.
int32_t g_dorviaStepCount = 0;

namespace {

constexpr int kEffectLayer = 15;
constexpr int kFlashLayer = 62;
constexpr int kBlue = 0x6AB3F8;

// ---- the drumbolt shell ----
constexpr int kShellLayer = 40;
constexpr int kShellDamage = 30;
constexpr float kShellScaleX = 75;
constexpr int kShellHitPoints = 100000;
constexpr float kShellSpeed = 350;
constexpr float kShellFade = 250;
// The angle between the shell's heading and each shed bullet, in thousandths.
constexpr int kPropShedSpread = kPropLocal76;
// The base gap between shed pairs. kEasyShedExtraMs is added once per step of g_difficulty, so
// difficulty 2 gives 150 + 150 = 300 ms.
constexpr int kShedMs = 150;
constexpr int kEasyShedExtraMs = 75;
constexpr float kShedAhead = 40;

// ---- the charged beam ----
constexpr int kPropStepsLeft = kPropLocal64;  // one-shot steps to come: 3, 2, 1, 0
constexpr int kBeamDamage = 60;
constexpr float kBelowBoss = 50;
constexpr int kAnchorTopLeft = 1;
constexpr int kChargeMs = 1500;
constexpr int kFireMs = 2000;
constexpr int kCollapseMs = 5000;
constexpr int kShrinkMs = 5500;
constexpr float kChargeWidth = 50;
constexpr float kBeamWidth = 40;
constexpr float kGone = 5;
constexpr int kBursts = 30;
constexpr float kBurstStep = 30;

}  // namespace

// ---- DorviaDrumbolt ---------------------------------------------------------------

DorviaDrumbolt::DorviaDrumbolt(EnginePtr<KitShot> shed)
    : EnemyShotController(BossSpreadAmmo(BulletHitForm::kSoundOnly)), shed_(std::move(shed)) {}

void DorviaDrumbolt::Spawn(float x, float y) {
  EnginePtr<Sprite> shell = g_engine->CreateSprite("drumbolt", kShellLayer);
  shell->SetX(x);
  shell->SetY(y);
  shell->SetScaleX(kShellScaleX);
  float a = shell->GetAngle();
  // AimAt writes into a only when it returns true. Otherwise the shell keeps the angle it was made
  // with.
  if (AimAt(x, y, g_playerX, g_playerY, a)) shell->SetAngle(a);
  // Read after aiming, so the ring effect lies a quarter turn (1.57) across the shell's final
  // heading.
  StartEmitter({.effect = "drumbolt_fxs", .image = "ring", .layer = kEffectLayer, .interval = 30, .growth = 1000,
                .fade = 300, .lifetime = 500, .colour = kBlue, .rotation = true, .rotMin = shell->GetAngle() + 1.57f,
                .rotMax = shell->GetAngle() + 1.57f},
               x, y, Identity());
  shell->SetCollisionKind(kCollideEnemyBeam);
  shell->SetUserValue(kPropDamage, kShellDamage);
  shell->SetUserValue(kPropHitPoints, kShellHitPoints);
  // Kept as an integer in thousandths and read back × 0.001 in Update. Random() 0.5 gives 2300, so
  // each shed bullet leaves 2.3 radians off the heading.
  shell->SetUserValue(kPropShedSpread, static_cast<int>(shell->Random() * 1000 + 1800));
  shell->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // The tag holds the time of the last shed, so the first pair waits one full gap after the spawn.
  shell->SetTag(g_engine->GetTimeMs());
  Enlist(shell.Get());
}

bool DorviaDrumbolt::Update(Sprite* shell, float dt) {
  FadeIn(shell, 1, kShellFade, dt);
  const float a = shell->GetAngle();
  StepAlong(shell, a, kShellSpeed * dt);
  const int now = g_engine->GetTimeMs();
  // The tag is reset to now rather than moved on by one gap. A long frame therefore sheds one pair
  // at most and never catches up.
  if (now - shell->GetTag() > kShedMs + kEasyShedExtraMs * g_difficulty) {
    const float s = static_cast<float>(shell->GetUserValue(kPropShedSpread)) * 0.001f;
    // Both bullets start 40 px ahead along the heading, with sin for x and cos for y, and leave at
    // a + s and a − s.
    const float x = shell->GetX() + std::sin(a) * kShedAhead;
    const float y = shell->GetY() + std::cos(a) * kShedAhead;
    shed_->Spawn(x, y, a + s);
    shed_->Spawn(x, y, a - s);
    shell->SetTag(now);
  }
  // The shell stays until it leaves the screen. Its 100000 hit points are set high on purpose.
  return shell->IsOffScreen() == 0;
}

// The shed controller is made first and handed in, so shed_ is in place before any shell flies.
EnginePtr<DorviaDrumbolt> CreateDorviaDrumbolt() { return CreateObject<DorviaDrumbolt>(CreateKitShot(kDorviaShedShot)); }

// ---- DorviaChargedBeam --------------------------------------------------------------

DorviaChargedBeam::DorviaChargedBeam() : EnemyShotController(BossSpreadAmmo(BulletHitForm::kSoundOnly)) {}

// The flash, the charge and the beam start 50 px below (x, y). The circle sits at the truncated
// (x, y) itself, and the plate sits at the fixed (900, 100).
void DorviaChargedBeam::Spawn(float x, float y, float angle) {
  StartEmitter({.effect = "shot03_flash", .image = "blur_flash", .layer = kFlashLayer, .count = 3, .growth = 400,
                .lifetime = 2000, .colour = kBlue},
               x, y + kBelowBoss, Identity());
  EnginePtr<Sprite> charge = g_engine->CreateSprite("corvanth_init", 61);
  charge->SetX(x);
  charge->SetY(y + kBelowBoss);
  charge->SetAngle(angle);
  // 3 means that no one-shot step has run yet.
  charge->SetUserValue(kPropStepsLeft, 3);
  charge->SetScaleX(1);
  charge->SetScaleY(1);
  charge->SetUserValue(kPropDamage, kBeamDamage);
  charge->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  charge->SetCollisionKind(kCollideEnemyBeam);
  circle_ = g_engine->CreateNamedSprite("corvanth_magic", "corvanth_magic", 69, std::trunc(x), std::trunc(y));
  circle_->SetScale(1);
  plate_ = g_engine->CreateNamedSprite("corvanth_spname", "corvanth_spname", 8, 900, 100);
  beam_ = g_engine->CreateNamedSprite("corvanth_main", "corvanth_main", 63, 0, 0);
  beam_->SetX(x);
  beam_->SetY(y + kBelowBoss);
  beam_->SetScaleX(1);
  beam_->SetAnchor(kAnchorTopLeft);
  // The beam is shown at width 1 but gets no collision kind until the fire window.
  beam_->SetVisible(VARIANT_TRUE);
  beam_->SetUserValue(kPropDamage, kBeamDamage);
  Enlist(charge.Get());
}

// Its rates are per millisecond: the walk hands on the raw frame time.
HRESULT DorviaChargedBeam::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // Update's rates take this raw figure. A 16 ms frame widens the beam by 8 and turns the circle
    // by 0.016 rad.
    const auto ms = static_cast<float>(event->GetElapsedMs());
    // Taken by something else (the clear flash): the attack ends with it.
    WalkSprites(
        sprites_.Get(), [&](Sprite* charge) { return Update(charge, ms); }, [&](Sprite*) { End(); });
  });
}

// By age, the attack charges from 0 to 1500 ms, gathers once from 1500 to 2000, fires from 2000 to
// 5000, collapses after 5000, and ends once the circle has shrunk after 5500. It returns false
// only on that last frame.
bool DorviaChargedBeam::Update(Sprite* charge, float ms) {
  auto age = [charge] { return g_engine->GetTimeMs() - charge->GetUserValue(kPropSpawnTime); };
  auto grow = [](Sprite* sprite, float by) { GrowScale(sprite, by, by); };
  // 0.001 rad per ms, one radian a second.
  circle_->SetAngle(circle_->GetAngle() + 0.001f * ms);
  // The cap is checked before growing at 0.5 per ms, so the circle can pass 100 by one frame's
  // growth.
  if (age() < 500 && circle_->GetScaleX() < 100) grow(circle_.Get(), 0.5f * ms);

  // Growing by ms/30, the charge takes 49 × 30 = 1470 ms to go from scale 1 to 50, just inside the
  // 1500 ms window.
  if (age() < kChargeMs && charge->GetScaleX() < kChargeWidth) {
    SlidePlateIn(plate_.Get(), ms);
    grow(charge, ms / 30);
    if (charge->GetScaleX() >= kChargeWidth) charge->SetScale(kChargeWidth);
    float a = beam_->GetAngle();
    // The beam follows the player only while it charges. Afterwards it keeps its last aim.
    if (AimAt(beam_->GetX(), beam_->GetY(), g_playerX, g_playerY, a)) beam_->SetAngle(a);
  }

  // Each one-shot step checks for the previous step's value, so they run in the order 3, 2, 1, 0.
  // If one is passed over, the steps after it are passed over too.
  if (kChargeMs < age() && age() < kFireMs && charge->GetUserValue(kPropStepsLeft) == 3) {
    StartEmitter({.effect = "corvanth_part", .image = "corvanth_part", .layer = kFlashLayer, .perEmit = 15,
                  .interval = 100, .count = 320, .growth = 50, .intensity = 50 + 50 * charge->Random(), .fade = 60,
                  .lifetime = 4500, .sizeMin = 80, .sizeMax = 80, .dirMin = -3.14f, .dirMax = 3.14f,
                  .speedMin = 60, .speedMax = 70},
                 charge->GetX(), charge->GetY(), Identity());
    charge->SetUserValue(kPropStepsLeft, 2);
  }

  // On every frame of the window the beam widens by ms/2 and can hit. From width 1 it reaches the
  // cap of 40 in 78 ms.
  if (kFireMs < age() && age() < kCollapseMs) {
    if (charge->GetUserValue(kPropStepsLeft) == 2) {
      StartEmitter({.effect = "corvanth_fxs", .image = "corvanth_fxs", .layer = kEffectLayer, .perEmit = 2,
                    .interval = 100, .count = 2, .growth = 1200, .fade = 200, .rotation = true},
                   charge->GetX(), charge->GetY(), Identity());
      const float a = beam_->GetAngle();
      StartEmitter({.effect = "corvanth_ring", .image = "ring", .layer = kEffectLayer, .interval = 100, .count = 30,
                    .lifetime = 3000, .sizeMin = 80, .sizeMax = 80, .colour = kBlue, .dirMin = 3.14f - a,
                    .dirMax = 3.14f - a, .speedMin = 500, .speedMax = 500, .rotation = true, .rotMin = a - 1.57f,
                    .rotMax = a - 1.57f},
                   beam_->GetX(), beam_->GetY(), Identity());
      // Steps left becomes 1, so the ring and the sparks above start only on the first frame of
      // the window.
      charge->SetUserValue(kPropStepsLeft, 1);
    }
    beam_->SetScaleX(beam_->GetScaleX() + ms / 2);
    beam_->SetCollisionKind(kCollideEnemyBeam);
    if (beam_->GetScaleX() >= kBeamWidth) beam_->SetScaleX(kBeamWidth);
  }

  // Shrinking at ms/2, the beam falls from 40 to below 1 in 78 ms, and the charge falls from 50 to
  // below 5 in 90 ms.
  if (age() > kCollapseMs) {
    BurstPlate(plate_.Get(), ms);
    grow(charge, -ms / 2);
    beam_->SetScaleX(beam_->GetScaleX() - ms / 2);
    // On each frame after the collapse the beam is set back to width 1 and hidden without
    // collision, so it never reaches a negative width.
    if (beam_->GetScaleX() < 1) {
      if (charge->GetUserValue(kPropStepsLeft) == 1) {
        // A quarter turn back from the beam's angle. The 30 emitters lie along the beam's line, 30
        // px apart, from its origin out to 870 px.
        const float a = beam_->GetAngle() - 1.57f;
        for (int i = 0; i < kBursts; ++i) {
          const float along = kBurstStep * static_cast<float>(i);
          StartEmitter({.effect = "dest_part", .image = "blur_flash", .layer = kEffectLayer, .perEmit = 6,
                        .interval = 33, .count = 18, .growth = 50, .fade = 150, .sizeMin = 10, .sizeMax = 20,
                        .colour = kBlue, .spin = 3.14f * charge->Random(), .dirMin = -3.14f, .dirMax = 3.14f,
                        .speedMin = 50, .speedMax = 100},
                       beam_->GetX() + std::cos(a) * along, beam_->GetY() - std::sin(a) * along, Identity());
        }
        charge->SetUserValue(kPropStepsLeft, 0);
      }
      beam_->SetScaleX(1);
      beam_->SetVisible(VARIANT_FALSE);
      beam_->SetCollisionKind(kCollideNone);
    }
    // The charge is only hidden and made harmless here. It stays enlisted until the circle has
    // gone, so Update keeps running.
    if (charge->GetScaleX() < kGone) {
      charge->SetScale(kGone);
      charge->SetVisible(VARIANT_FALSE);
      charge->SetCollisionKind(kCollideNone);
    }
  }

  // Shrinking at 0.5 per ms, the circle takes about 190 ms to fall from 100 to below 5.
  if (age() > kShrinkMs) grow(circle_.Get(), -0.5f * ms);
  if (age() > kShrinkMs && circle_->GetScaleX() < kGone) {
    // End comes before the false return, which tells the walk to drop the charge.
    End();
    return false;
  }
  return true;
}

// Each member is checked before Dispose, so a second call after Release touches no sprite and only
// sets the counter again.
void DorviaChargedBeam::End() {
  if (circle_) circle_->Dispose();
  if (plate_) plate_->Dispose();
  if (beam_) beam_->Dispose();
  circle_.Release();
  plate_.Release();
  beam_.Release();
  g_dorviaStepCount = 5;
}

EnginePtr<DorviaChargedBeam> CreateDorviaChargedBeam() { return CreateObject<DorviaChargedBeam>(); }
