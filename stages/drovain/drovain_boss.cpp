/*
 * Drovain's boss is a BossShell whose three phases RunPhaseScript hands to PhaseZero, PhaseOne and
 * PhaseTwo. kAttacks rows are run by RunAttacks for the phase number they carry: phase 0 summons
 * and throws swords, and phase 1 fires orb beams and feather pairs. Phase 1 and phase 2 first step
 * the boss home during the pause and do nothing more until PauseOver. In phase 2 a burst of orbit
 * feathers comes first, and only then does g_drovainFeatherStep move through a seven-step hold
 * table. Decorate resets the per-fight state, and burstTime_ is shared by the burst and the step
 * clock.
 */
#include "stages/drovain/drovain_boss.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/drovain/drovain_kinds.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/item_drop.h"

uint8_t g_drovainBossDead = 0;
// PhaseOne reads this angle and turns the left orb a half turn from it. The reverse angle below
// does the same for the right orb.
float g_drovainBeamAngle = 0;
float g_drovainReverseBeamAngle = 0;

namespace {

const BossKind kDrovainBossKind{
    .startLog = "boss drovain initialized and started",
    .endLog = "boss drovain terminated",
    .image = "enemy_boss_drovain",
    .panel = "boss_drovain_ui",
    .panelX = 660,
    .hitPoints = 600000,
    .damage = 40,
    .partnerItem = kDropPartnerItem1 + kPartnerDrovain - 1,
    .partnerItemPercent = 50,
    .deadFlag = &g_drovainBossDead,
    .hpNumber = true,
};

// Indices into kAttacks. LastAttack uses kLeftBeam and kRightBeam to time each orb's shiver.
enum AttackRow : size_t { kSummon, kSwords, kLeftBeam, kRightBeam, kFeatherPair };

constexpr int kPhaseZeroFromMs = 2000;
constexpr int kHomeFromMs = 2000;
constexpr float kHomeX = 400;
constexpr float kPhaseOneHomeY = 100;
constexpr float kPhaseTwoHomeY = 300;

// Phase 0: fifteen swords a volley, ten slow ones that keep their way and
// five at the player.
constexpr int kSlowSwords = 10;
constexpr float kSlowSwordSpeed = 40;
// These are the five aimed swords. Each speed is passed four times over, so 120 becomes 480.
constexpr float kAimedSwordSpeeds[5] = {120, 100, 100, 80, 80};
constexpr float kSwordRelease = 4;  // after its stand a sword flies at four times its speed
constexpr int kPhaseZeroCycleMs = 10000;
constexpr int kPhaseZeroPulseMs = 9000;

// Phase 1: the orbs and their beams.
constexpr float kBeamMs = 6000;
constexpr int kOrbPulseMs = 9500;
constexpr int kOrbJitterToMs = 10000;
constexpr JitterBox kOrbBox{50, 750, 50, 550};
constexpr float kFeatherSideX = 40;
constexpr float kFeatherRiseY = 20;

// Phase 2: the burst, then the feathers' cycle.
constexpr float kCentreX = 400;
constexpr float kCentreY = 300;
constexpr int kBurstFeathers = 250;
constexpr int kEasyFewerFeathers = 100;
constexpr int kBurstMs = 20;
constexpr int kStepHoldMs[7] = {1000, 1000, 3000, 4000, 1000, 3000, 4000};
constexpr int kPhaseTwoCycleMs = 5000;
constexpr int kPhaseTwoPulseMs = 4000;
constexpr float kPhaseTwoTop = 90;
constexpr float kPhaseTwoBottom = 300;

}  // namespace

const BossAttack<DrovainBoss> DrovainBoss::kAttacks[5] = {
    {0, 2500, 0,
     [](DrovainBoss& self, Sprite* /*boss*/) { self.noxies_->Spawn(400, 0, self.random_->NextFloat() * 2 - 1); }},
    {0, 2500, 1200,
     [](DrovainBoss& self, Sprite* boss) {
       const float x = boss->GetX(), y = boss->GetY();
       for (int i = 0; i < kSlowSwords; ++i) {
         // The unaimed swords go out at 4 × 40 = 160, on random headings from 0 to a full turn.
         self.swords_->SpawnUnaimed(x, y, self.random_->NextFloat() * kFullTurn, kSwordRelease * kSlowSwordSpeed);
       }
       for (float speed : kAimedSwordSpeeds) {
         self.swords_->Spawn(x, y, self.random_->NextFloat() * kFullTurn, kSwordRelease * speed);
       }
     }},
    {1, 11000, 0,
     [](DrovainBoss& self, Sprite* /*boss*/) {
       // Each beam starts from the orb's current place, with a random angle and a life of kBeamMs.
       self.leftBeams_->Spawn(self.leftOrb_->GetX(), self.leftOrb_->GetY(), self.random_->NextFloat() * kFullTurn,
                              kBeamMs);
     }},
    {1, 11000, 0,
     [](DrovainBoss& self, Sprite* /*boss*/) {
       self.rightBeams_->Spawn(self.rightOrb_->GetX(), self.rightOrb_->GetY(),
                               self.random_->NextFloat() * kFullTurn, kBeamMs);
     }},
    {1, 150, 100,
     [](DrovainBoss& self, Sprite* boss) {
       const float x = boss->GetX(), y = boss->GetY() - kFeatherRiseY;
       // The two feathers are mirrored. The left one's angle runs from 4.11 to 6.28 and curls with
       // sense 1, and the right one's runs from 0 to 2.17 and curls with sense −1.
       self.curveFeathers_->SpawnCurling(x - kFeatherSideX, y, self.random_->NextFloat() * 2.17f + 4.11f, 1);
       self.curveFeathers_->SpawnCurling(x + kFeatherSideX, y, 2.17f - self.random_->NextFloat() * 2.17f, -1);
     }},
};

// Every controller is made before Build, so the attack lambdas find them in place.
DrovainBoss::DrovainBoss() : BossShell(kDrovainBossKind) {
  leftBeams_ = CreateTwoPartBeam(kDrovainYellowBeam);
  orbitFeathers_ = CreateDrovainOrbitFeather();
  rightBeams_ = CreateTwoPartBeam(kDrovainReverseYellowBeam);
  swords_ = CreateKitShot(kDrovainSword);
  curveFeathers_ = CreateKitShot(kDrovainCurveFeather);
  noxies_ = CreateDrovainNoxie();
  Build();
}

void DrovainBoss::Decorate(Sprite* /*boss*/) {
  // Both orbs are made hidden at (100, 300) and (700, 300). PhaseChanged shows them only in phase
  // 1.
  leftOrb_ = HiddenSprite("fizzal01", "fizzal", 62, 100, 300);
  rightOrb_ = HiddenSprite("fizzal02", "fizzal", 62, 700, 300);
  // These resets make a new fight's burst start from zero feathers and step 0.
  g_drovainFeatherStep = 0;
  jitterStart_ = Now();
  burstTime_ = 0;
  burstCount_ = 0;
}

// The orbs are out in phase 1 only.
void DrovainBoss::PhaseChanged(int32_t step) {
  leftOrb_->SetVisible(step == 1 ? VARIANT_TRUE : VARIANT_FALSE);
  rightOrb_->SetVisible(step == 1 ? VARIANT_TRUE : VARIANT_FALSE);
}

// At the death the burst feathers go; the orbs stay to the end of the scene.
void DrovainBoss::DisposeDecorations() { g_drovainFeatherStep = kFeatherStepDead; }

void DrovainBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  RunPhaseScript<DrovainBoss>(*this, phase, kPhaseZeroFromMs, boss, dt, &DrovainBoss::PhaseZero,
                              &DrovainBoss::PhaseOne, &DrovainBoss::PhaseTwo);
}

void DrovainBoss::PhaseZero(Sprite* boss, float dt) {
  RunAttacks<DrovainBoss>(*this, kAttacks, 0, boss);
  PulseAndWander(boss, dt, CycleTime(jitterStart_, kPhaseZeroCycleMs), kPhaseZeroPulseMs);
}

void DrovainBoss::PhaseOne(Sprite* boss, float dt) {
  StepHomeInPause(boss, dt, SincePhaseChange(), kHomeFromMs, kHomeX, kPhaseOneHomeY, HomeStep::kRaiseThenLower);
  if (!PauseOver()) return;
  leftOrb_->SetAngle(g_drovainBeamAngle + kHalfTurn);
  rightOrb_->SetAngle(g_drovainReverseBeamAngle + kHalfTurn);
  RunAttacks<DrovainBoss>(*this, kAttacks, 1, boss);
  OrbBeforeBeam(leftOrb_.Get(), kLeftBeam, dt);
  OrbBeforeBeam(rightOrb_.Get(), kRightBeam, dt);
}

// Each orb shivers in the last half second before its next beam.
void DrovainBoss::OrbBeforeBeam(Sprite* orb, size_t beamRow, float dt) {
  // The orb pulses and jitters only while the time since its last beam runs from 9500 to 10000 ms.
  PulseAndJitter(orb, dt, Now() - LastAttack(beamRow), kOrbPulseMs, kOrbPulseMs, kOrbJitterToMs, kOrbBox);
}

void DrovainBoss::PhaseTwo(Sprite* boss, float dt) {
  StepHomeInPause(boss, dt, SincePhaseChange(), kHomeFromMs, kHomeX, kPhaseTwoHomeY, HomeStep::kRaiseThenLower);
  if (!PauseOver()) return;
  // The burst first: until it is out nothing else of the phase runs.
  if (burstCount_ < kBurstFeathers - kEasyFewerFeathers * g_difficulty) {
    if (Now() - burstTime_ > kBurstMs) {
      const float r1 = random_->NextFloat();
      const float r2 = random_->NextFloat();
      // One feather every 20 ms from the centre, at a random angle, with a fourth argument from 40
      // up to 240.
      orbitFeathers_->Spawn(kCentreX, kCentreY, r2 * kFullTurn, r1 * 200 + 40);
      burstCount_ += 1;
      burstTime_ = Now();
    }
    // This return keeps the step cycle and the wandering off until the burst is done.
    return;
  }
  // One step a frame at most: a step just taken restarts the clock.
  for (int32_t k = 0; k < 7; ++k) {
    // The hold is picked by step mod 7. Step 9 gives k = 2, which waits 3000 ms after the last
    // step.
    if (g_drovainFeatherStep % 7 == k && Now() - burstTime_ > kStepHoldMs[k]) {
      g_drovainFeatherStep += 1;
      burstTime_ = Now();
    }
  }
  // The box keeps its own left and right sides, but its top and bottom are fixed at 90 and 300.
  const JitterBox bounds = WanderBox();
  PulseAndJitter(boss, dt, CycleTime(jitterStart_, kPhaseTwoCycleMs), kPhaseTwoPulseMs, kPhaseTwoPulseMs,
                 kPhaseTwoPulseMs + 500, {bounds.left, bounds.right, kPhaseTwoTop, kPhaseTwoBottom});
}

EnginePtr<DrovainBoss> CreateDrovainBoss() { return CreateObject<DrovainBoss>(); }
