/*
 * Hessla's boss runs on the shared boss shell. The constructor makes her shot controllers before
 * Build, and Decorate adds the hidden companion and resets her clocks and counters. PhaseFrame
 * runs each frame: phase 0 waits two seconds after she appears, then toggles the companion every
 * eight seconds while the attack table and the wander run. Phase 1 attacks and wanders once
 * PauseOver holds. Phase 2 steps home between two and four seconds into the phase. The five attack
 * rows share her random generators, aim angle and spiral state.
 */
#include "stages/hessla/hessla_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/hessla/hessla_kinds.h"
#include "stages/hessla/hessla_stage_flow.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"

namespace {

const BossKind kHesslaBossKind{
    .startLog = "boss hessla initialized and started",
    .endLog = "boss hessla terminated",
    .image = "enemy_boss_hessla",
    .panel = "boss_hessla_ui",
    .panelX = 664,
    .hitPoints = 500000,
    .damage = 40,
    .itemLayer = 75,
    .partnerItem = 0,  // jewels only
    .deadFlag = &g_hesslaBossDead,
};

constexpr int kCompanionLayer = 66;
constexpr float kCompanionDx = -30;
constexpr float kCompanionDy = -20;
constexpr int kCompanionEveryMs = 8000;
// Fifty steps of 0.1256 reach 6.28, so one ring covers the whole turn.
constexpr int kRingBullets = 50;
constexpr float kRingStep = 0.1256f;
constexpr int kRingLook = 0;
constexpr int kSpiralLook = 2;

constexpr int kAttacksAfterMs = 2000;
constexpr int kWanderCycleMs = 5000;
constexpr int kWanderAtMs = 4000;
constexpr int kHomeFromMs = 2000;
constexpr int kHomeToMs = 4000;
constexpr float kHomeX = 400;
constexpr float kHomeY = 250;

constexpr float kArm = 2.0933335f;  // a third of the turn, as the game writes it
constexpr float kSpiralSwing = 0.1f;
constexpr int kSpiralHalfSwing = 25;
constexpr int kSpiralCycle = 50;
constexpr int kTurretGroups = 3;
constexpr int kTurretsPerGroup = 11;
constexpr float kTurretRadius = 90;
constexpr float kTurretStep = 0.314f;

}  // namespace

HesslaBoss::HesslaBoss() : BossShell(kHesslaBossKind) {
  burstShots_ = CreateHesslaBurstShot();
  decoyShots_ = CreateHesslaDecoyShot();
  turretShots_ = CreateHesslaTurretShot();
  ammoShots_ = CreateHesslaAmmoShot();
  bigRedShots_ = CreateKitShot(kHesslaBigRedShot);
  sparkRandom_ = g_engine->CreateRandom();
  Build();
}

void HesslaBoss::Decorate(Sprite* /*boss*/) {
  companion_ = HiddenSprite("enemy_boss_pelvra", "enemy_boss_pelvra", kCompanionLayer, 200, 305);
  GoesWithBoss({companion_.Get()});
  // Both clocks start here, so the first companion toggle can come no sooner than eight seconds
  // after Decorate.
  ringTime_ = Now();
  wanderTime_ = Now();
  // Reset to 0 so the first toggle shows the hidden companion.
  g_hesslaCompanionVisible = 0;
  spiralAngle_ = 0;
  spiralCount_ = 0;
  aimAngle_ = 0;
}

void HesslaBoss::PhaseChanged(int32_t step) {
  // The companion leaves with the first phase; the flag keeps its value.
  if (step == 1 && companion_) companion_->SetVisible(VARIANT_FALSE);
}

void HesslaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  // The companion follows her in every phase, even while hidden.
  companion_->SetX(boss->GetX() + kCompanionDx);
  companion_->SetY(boss->GetY() + kCompanionDy);
  if (phase == 0) {
    // For her first two seconds she neither attacks, toggles nor wanders.
    if (SinceAppear() <= kAttacksAfterMs) return;
    if (Now() - ringTime_ > kCompanionEveryMs) ToggleCompanion(boss);
    RunAttacks<HesslaBoss>(*this, kAttacks, phase, boss);
    Wander(boss, dt);
  } else if (phase == 1) {
    if (!PauseOver()) return;
    RunAttacks<HesslaBoss>(*this, kAttacks, phase, boss);
    Wander(boss, dt);
  } else {
    const int32_t since = SincePhaseChange();
    // She steps toward (400, 250) only within the 2000 to 4000 ms window of this phase.
    if (kHomeFromMs < since && since < kHomeToMs) StepHome(boss, dt, kHomeX, kHomeY, HomeStep::kRaiseThenLower);
    if (PauseOver()) RunAttacks<HesslaBoss>(*this, kAttacks, phase, boss);
  }
}

void HesslaBoss::ToggleCompanion(Sprite* boss) {
  StartEmitter({.effect = "pelvra_flash", .image = "blur_flash", .layer = 15, .perEmit = 3, .count = 3, .fade = 300,
                .lifetime = 500, .sizeMin = 300, .sizeMax = 300, .colour = 0x99ADFA},
               companion_->GetX(), companion_->GetY(), Identity());
  // Flips between 0 and 1; the decoy sparks read this value when they spawn.
  g_hesslaCompanionVisible = g_hesslaCompanionVisible == 1 ? 0 : 1;
  companion_->SetVisible(g_hesslaCompanionVisible == 1 ? VARIANT_TRUE : VARIANT_FALSE);
  float a = 0;
  // Look 0 makes ring bullets, which fade in at once and each start a flash.
  for (int i = 0; i < kRingBullets; ++i, a += kRingStep) ammoShots_->Spawn(boss->GetX(), boss->GetY(), a, kRingLook);
  ringTime_ = Now();
}

void HesslaBoss::Wander(Sprite* boss, float dt) {
  PulseAndWander(boss, dt, CycleTime(wanderTime_, kWanderCycleMs), kWanderAtMs);
}

using Boss = HesslaBoss;

const BossAttack<Boss> HesslaBoss::kAttacks[5] = {
    // Decoy sparks all round: which look hurts follows the companion.
    {0, 10, 10,
     [](Boss& self, Sprite* boss) {
       // Uses sparkRandom_, not the shell's random_, for the spark's direction over a full turn.
       self.decoyShots_->Spawn(boss->GetX(), boss->GetY(), self.sparkRandom_->NextFloat() * kFullTurn);
     }},
    // A bomb from above the top at a random x.
    {1, 1000, 800, [](Boss& self, Sprite*) { self.burstShots_->Spawn(self.random_->NextFloat() * 800, -50, 0); }},
    // Three big reds along one aim; level with the player the last aim holds.
    {1, 2500, 1200,
     [](Boss& self, Sprite* boss) {
       AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, self.aimAngle_);
       // All three leave along the same aim, so only their speeds (120, 170, 70) spread them
       // apart.
       for (float speed : {120.0f, 170.0f, 70.0f}) self.bigRedShots_->Spawn(boss->GetX(), boss->GetY(), self.aimAngle_, speed);
     }},
    // Three arms swinging 25 steps one way and 25 back, one step more every 51.
    {2, 100, 100,
     [](Boss& self, Sprite* boss) {
       for (float s : {self.spiralAngle_, self.spiralAngle_ + kArm, self.spiralAngle_ + 2 * kArm}) {
         self.ammoShots_->Spawn(boss->GetX(), boss->GetY(), s, kSpiralLook);
       }
       // Counts 0 to 24 add 0.1 and counts 25 to 49 take it back. Count 50 falls back to 0 under
       // the modulo and adds once more before the reset below, so each 51-shot cycle leaves the
       // arms 0.1 further round.
       self.spiralAngle_ += self.spiralCount_ % kSpiralCycle < kSpiralHalfSwing ? kSpiralSwing : -kSpiralSwing;
       self.spiralCount_ += 1;
       // The test is `>` rather than `>=`, so count 50 is still used before it wraps to 0.
       if (self.spiralCount_ > kSpiralCycle) self.spiralCount_ = 0;
     }},
    // 33 turrets on three half circles about the boss, each facing its centre.
    {2, 12000, 0,
     [](Boss& self, Sprite* boss) {
       float a = 0;
       for (int g = 0; g < kTurretGroups; ++g) {
         float b = a + kHalfTurn;
         for (int i = 0; i < kTurretsPerGroup; ++i) {
           // The first term puts the group's centre 90 from the boss at angle a. The second puts
           // the turret 90 from that centre. Over eleven turrets b moves ten steps of 0.314, or
           // 3.14, which is a half circle.
           const float x = boss->GetX() + kTurretRadius * std::sin(a) + kTurretRadius * std::sin(b - kQuarterTurn);
           const float y = boss->GetY() + kTurretRadius * std::cos(a) + kTurretRadius * std::cos(b - kQuarterTurn);
           self.turretShots_->Spawn(x, y, b + kQuarterTurn);
           b += kTurretStep;
         }
         // The next group's centre lies a third of a turn further round the boss.
         a += kArm;
       }
     }},
};

EnginePtr<HesslaBoss> CreateHesslaBoss() { return CreateObject<HesslaBoss>(); }
