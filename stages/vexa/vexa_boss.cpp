/*
 * Runs stage vexa's boss on the shared boss shell, using a kind row, four attack rows and phase
 * hooks. Phase 0 waits 2 s after the appearance, then fires the arrow rings and wanders. Step 1
 * spawns six pizzas and, on standard difficulty only, a swinging stream. Later steps call the
 * pizzas off, show the white filter, and fire clones and bullet fans. Counters and angles kept as
 * members carry the attacks from frame to frame, and Decorate resets them.
 */
#include "stages/vexa/vexa_boss.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/vexa/vexa_kinds.h"

uint8_t g_vexaBossDead = 0;

namespace {

const BossKind kVexaBossKind{
    .startLog = "boss vexa initialized and started",
    .endLog = "boss vexa terminated",
    .image = "enemy_boss_vexa",
    .panel = "boss_vexa_ui",
    .panelX = 677,
    .hitPoints = 700000,
    .damage = 40,
    .partnerItem = 0,  // no partner item, and no draw for one
    .deadFlag = &g_vexaBossDead,
};

// Phase 0 fires nothing for its first 2000 ms.
constexpr int kAttackDelayMs = 2000;
// After a phase change the boss walks home only between 2000 ms and the shell's pause.
constexpr int kHomeFromMs = 2000;
// The six places of the two arrow rings and of the pizzas: sixths of a turn.
constexpr float kSixths[6] = {1.0466667f, 2.0933335f, 3.14f, 4.186667f, 5.2333336f, 6.28f};
// ringAngle_ keeps turning through the silent intervals too, 5.6 rad per 56-interval cycle.
constexpr float kRingTurn = 0.1f;
constexpr int kRingVolleys = 20;  // of every 56 intervals the first 19 fire
constexpr int kRingCycle = 55;
constexpr int kArrowFrameTurning = 2, kArrowFrameBack = 1;
constexpr float kFlashSwing = 0.3f;
constexpr int kFlashSweepBack = 35;
constexpr int kFlashSweep = 68;
constexpr float kFlashSpeed = 200;
constexpr float kPizzaX = 400, kPizzaY = 200;
constexpr float kPhase1HomeX = 400, kPhase1HomeY = 200;
constexpr float kPhase2HomeX = 400, kPhase2HomeY = 100;
// The fan: 21 from 4.396 rad, 0.1884 apart, the middle one faster; then two
// streams of ten along its edges, faster and smaller as they go.
constexpr int kFanBullets = 21;
constexpr float kFanFirst = 4.396f;
constexpr float kFanLast = 8.164f;
constexpr float kFanStep = 0.1884f;
constexpr int kFanMiddle = 10;
constexpr int kStreamBullets = 10;
constexpr float kAmmoScale = 60;

}  // namespace

using Boss = VexaBoss;

// The first number matches the value passed to RunAttacks: 0 for the rings, 1 for the stream, 2
// for the clones and fans.
const BossAttack<VexaBoss> VexaBoss::kAttacks[4] = {
    // The rings turn 0.1 every interval; the first 19 of every 56 fire.
    {0, 250, 250,
     [](Boss& self, Sprite* boss) {
       self.volleyCount_ += 1;
       self.ringAngle_ += kRingTurn;
       if (self.volleyCount_ < kRingVolleys) {
         // Two rings of six: one at ringAngle_ + c with frame 2, and one at c − ringAngle_ with
         // frame 1. The arrow shot sends back once any arrow whose frame is not 0.
         for (float c : kSixths) self.arrows_->SpawnLook(boss->GetX(), boss->GetY(), self.ringAngle_ + c, kArrowFrameTurning);
         for (float c : kSixths) self.arrows_->SpawnLook(boss->GetX(), boss->GetY(), c - self.ringAngle_, kArrowFrameBack);
       }
       if (self.volleyCount_ > kRingCycle) self.volleyCount_ = 0;
     }},
    // On standard only: 35 turning one way, 34 back.
    {1, 80, 0,
     [](Boss& self, Sprite* boss) {
       // One full cycle makes the stream drift 0.3 rad forward, since 35 swings of +0.3 outweigh
       // 34 of −0.3.
       self.flashAngle_ += self.flashCount_ < kFlashSweepBack ? kFlashSwing : -kFlashSwing;
       self.flashCount_ += 1;
       self.flashes_->Spawn(boss->GetX(), boss->GetY(), self.flashAngle_, kFlashSpeed);
       if (self.flashCount_ > kFlashSweep) self.flashCount_ = 0;
     }},
    {2, 3000, 1500,
     [](Boss& self, Sprite*) {
       // Clones land anywhere in an 800 by 500 area: v picks x and u picks y.
       const float u = self.random_->NextFloat();
       const float v = self.random_->NextFloat();
       self.clones_->Spawn(800 * v, 500 * u, 0);
     }},
    {2, 2000, 1000,
     [](Boss& self, Sprite* boss) {
       const float x = boss->GetX(), y = boss->GetY();
       for (int i = 0; i < kFanBullets; ++i) {
         // Angles run from 4.396 to 4.396 + 20 × 0.1884 = 8.164, which is kFanLast. Index 10, at
         // 6.28, flies at 90.
         const float speed = i == kFanMiddle ? 90.0f : 80.0f;
         self.ammo_->SpawnScaled(x, y, kFanFirst + kFanStep * static_cast<float>(i), speed, kAmmoScale);
       }
       for (int j = 0; j < kStreamBullets; ++j) {
         // Stream j = 0 flies at 92 with scale 60, and j = 9 at 200 with scale 42; each j fires
         // once along each fan edge.
         const float speed = 80 + 12 * static_cast<float>(j + 1);
         const float scale = kAmmoScale - 2 * static_cast<float>(j);
         self.ammo_->SpawnScaled(x, y, kFanFirst, speed, scale);
         self.ammo_->SpawnScaled(x, y, kFanLast, speed, scale);
       }
     }},
};

VexaBoss::VexaBoss() : BossShell(kVexaBossKind) {
  clones_ = CreateVexaCloneShot();
  arrows_ = CreateVexaGreenArrowShot();
  greenShots_ = CreateKitShot(kVexaGreenShot);
  flashes_ = CreateKitShot(kVexaGreenFlashShot);
  ammo_ = CreateKitShot(kVexaAmmoShot);
  pizzas_ = CreateVexaPizza();
  Build();
}

void VexaBoss::Decorate(Sprite*) {
  // The filter waits hidden on layer 99, and the plate waits hidden at (700, 70), until a phase
  // step after the first.
  whiteFilter_ = g_engine->CreateNamedSprite("vexa_white_filter", "vexa_white_filter", 99, 0, 0);
  whiteFilter_->SetScale(320);
  whiteFilter_->SetVisible(VARIANT_FALSE);
  whiteFilter_->LoopFrames(10, 0, -1, 0, 0);
  spellPlate_ = g_engine->CreateNamedSprite("vexa_spname", "vexa_spname", 8, 700, 70);
  spellPlate_->SetVisible(VARIANT_FALSE);
  // Resetting here gives each appearance fresh rings, a fresh stream and a fresh wander cycle.
  cycleStart_ = Now();
  volleyCount_ = flashCount_ = 0;
  ringAngle_ = flashAngle_ = 0;
}

void VexaBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    // The flag is set before spawning so the pizzas' first update keeps them.
    g_vexaPizzaActive = 1;
    pizzas_->Spawn(kPizzaX, kPizzaY, 0);
    // Together with the pizza at angle 0 these make six. kSixths[5], 6.28, is about a full turn,
    // so it is not used.
    for (int k = 0; k < 5; ++k) pizzas_->Spawn(kPizzaX, kPizzaY, kSixths[k]);
    return;
  }
  // The flag cleared below removes every pizza at its next update. The null checks skip sprites
  // that were never created.
  if (spellPlate_) spellPlate_->SetVisible(VARIANT_TRUE);
  g_vexaPizzaActive = 0;
  if (whiteFilter_) whiteFilter_->SetVisible(VARIANT_TRUE);
}

void VexaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    if (SinceAppear() <= kAttackDelayMs) return;
    RunAttacks<VexaBoss>(*this, kAttacks, 0, boss);
    Wander(boss, dt, 10000, 9000);
    return;
  }
  const int32_t since = SincePhaseChange();
  // For example, at 2500 ms after the change the boss steps toward (400, 200) in phase 1, or
  // toward (400, 100) in later phases.
  if (kHomeFromMs < since && since < kPhasePauseMs) {
    const float x = phase == 1 ? kPhase1HomeX : kPhase2HomeX;
    const float y = phase == 1 ? kPhase1HomeY : kPhase2HomeY;
    StepHome(boss, dt, x, y, HomeStep::kRaiseThenLower);
  }
  if (since <= kPhasePauseMs) return;
  if (phase == 1) {
    // Off standard difficulty, phase 1 fires only through the pizzas, which shoot on their own.
    if (g_difficulty == kDifficultyStandard) RunAttacks<VexaBoss>(*this, kAttacks, 1, boss);
    return;
  }
  RunAttacks<VexaBoss>(*this, kAttacks, 2, boss);
  Wander(boss, dt, 5000, 4000);
}

// The cycle runs from the appearance on, through every phase.
void VexaBoss::Wander(Sprite* boss, float dt, int32_t cycleMs, int32_t at) {
  // Past cycleMs the cycle restarts. The elapsed time and at (for example 9000 of 10000 in phase
  // 0) go to PulseAndWander.
  if (Now() - cycleStart_ > cycleMs) cycleStart_ = Now();
  PulseAndWander(boss, dt, Now() - cycleStart_, at);
}

void VexaBoss::DisposeDecorations() {
  if (spellPlate_) spellPlate_->Dispose();
  if (whiteFilter_) whiteFilter_->Dispose();
}

EnginePtr<VexaBoss> CreateVexaBoss() { return CreateObject<VexaBoss>(); }
