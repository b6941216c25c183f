/*
 * Runs soveta's boss through three phases on the shared boss shell. The constructor makes the five
 * attack controllers before Build. PhaseFrame copies the boss's position into g_sovetaBossX/Y
 * every frame before the phase runs, so the spell and beams that follow the boss read this frame's
 * spot. Each kAttacks row names a phase and an interval, and RunAttacks fires the rows of the
 * current phase. In phases 1 and 2 nothing fires until the boss is home after the phase change;
 * phase 2 also sweeps the boss sideways and picks its frame from the time of the last beam, read
 * through BeamTime.
 */
#include "stages/soveta/soveta_boss.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/kit/flow/item_drop.h"
#include "stages/soveta/soveta_kinds.h"
#include "stages/soveta/soveta_stage_flow.h"

namespace {

const BossKind kSovetaBossKind{
    .startLog = "boss soveta initialized and started",
    .endLog = "boss soveta terminated",
    .image = "enemy_boss_soveta",
    .panel = "boss_soveta_ui",
    .panelX = 665,
    .hitPoints = 300000,
    .damage = 40,
    .entryMs = 2000,
    .partnerItem = kDropPartnerItem1 + kPartnerSoveta - 1,
    .partnerItemPercent = 99,
    .deadFlag = &g_sovetaBossDead,
};

constexpr int kSpiralStartMs = 2500;
constexpr int kSpiralIntervalMs = 4200;
constexpr int kSpiralArrows = 10;
// Ten steps of this make about 2.96 rad, so consecutive bursts keep turning rather than repeating
// the same ring.
constexpr float kSpiralStep = 0.2962264f;

constexpr int kSpellIntervalMs = 10000;
constexpr int kFanArrowsPerDirection = 9;
constexpr float kFanDirectionStep = 1.256f;
// Nine arrows per direction, 0.09 apart, fan over about 0.72 rad.
constexpr float kFanArrowStep = 0.09f;
constexpr int kWanderCycleMs = 5000;
constexpr int kWanderAtMs = 4000;

constexpr int kCrossRestTicks = 20;
constexpr int kCrossesPerCycle = 4;
constexpr float kCrossSpeed = 100;
constexpr int kBeamIntervalMs = 5000;
constexpr int kSweepFromMs = 1000;
// Both the frame change and the sweep window end here, when the beams start to shrink.
constexpr int kBeamShownMs = 2500;
constexpr float kSweepSpeed = 500;

// Where the boss waits out a phase change, 2 to 4 s after it.
constexpr float kHomeX = 400;
constexpr float kPhaseOneHomeY = 100;
constexpr float kPhaseTwoHomeY = 140;
// Only after this much time in the new phase does StepHomeInPause start moving the boss toward
// (kHomeX, the phase's home y).
constexpr int kHomeFromMs = 2000;

constexpr int kFrameCalm = 0;
constexpr int kFrameSweep = 1;
constexpr int kFrameFlash = 2;

}  // namespace

SovetaBoss::SovetaBoss() : BossShell(kSovetaBossKind) {
  spell_ = CreateSovetaSpellShot();
  spiralArrows_ = CreateSovetaSpiralArrowShot();
  fanArrows_ = CreateSovetaFanArrowShot();
  pinkCrosses_ = CreateKitShot(kSovetaPinkCrossShot);
  beam_ = CreateSovetaBeamAttack();
  Build();
}

void SovetaBoss::Decorate(Sprite* /*boss*/) {
  // Clears any spell left over from an earlier fight so the fan arrows start at their plain speed.
  g_sovetaSpellState = kSovetaSpellNone;
  sweepDecided_ = 0;
  spiralAngle_ = 0;
  crossAngle_ = 0;
  crossTick_ = 0;
}

void SovetaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  // Written before any attack runs so the spell and beam sprites spawned or updated this frame
  // follow the current position.
  g_sovetaBossX = boss->GetX();
  g_sovetaBossY = boss->GetY();
  if (phase == 0) {
    PhaseZero(boss);
  } else if (phase == 1) {
    PhaseOne(boss, dt);
  } else {
    PhaseTwo(boss, dt);
  }
}

const BossAttack<SovetaBoss> SovetaBoss::kAttacks[5] = {
    // Each spiral burst goes on turning from where the last one stopped.
    {0, kSpiralIntervalMs, 0,
     [](SovetaBoss& self, Sprite* boss) {
       for (int i = 0; i < kSpiralArrows; ++i) {
         self.spiralArrows_->Spawn(boss->GetX(), boss->GetY(), self.spiralAngle_);
         self.spiralAngle_ += kSpiralStep;
       }
     }},
    {1, kSpellIntervalMs, 0,
     [](SovetaBoss& self, Sprite* boss) { self.spell_->Spawn(boss->GetX(), boss->GetY(), 0); }},
    // Five fans of nine arrows, a fifth of a turn apart.
    {1, 1500, 1000,
     [](SovetaBoss& self, Sprite* boss) {
       // A random start makes each spell's fan point somewhere new.
       float a = self.random_->NextFloat() * kFullTurn;
       for (int i = 0; i < kFanArrowsPerDirection; ++i) {
         FireSpread(a, 5, kFanDirectionStep,
                    [&](float heading) { self.fanArrows_->Spawn(boss->GetX(), boss->GetY(), heading); });
         a += kFanArrowStep;
       }
     }},
    // Four crosses along one angle, then a rest of seventeen ticks.
    {2, 250, 200,
     [](SovetaBoss& self, Sprite* boss) {
       // Ticks 0 to 3 fire and 4 to 20 rest; at 21 the count wraps and a new angle is drawn. Right
       // after Decorate the first pass fires only at ticks 1 to 3, along angle 0.
       if (++self.crossTick_ > kCrossRestTicks) {
         self.crossTick_ = 0;
         self.crossAngle_ = self.random_->NextFloat() * kFullTurn;
       }
       if (self.crossTick_ >= kCrossesPerCycle) return;
       const float a = self.crossAngle_;
       // Four headings a quarter turn apart make one cross.
       for (float heading : {a, a + kQuarterTurn, a + kHalfTurn, a - kQuarterTurn}) {
         self.pinkCrosses_->Spawn(boss->GetX(), boss->GetY(), heading, kCrossSpeed);
       }
     }},
    {2, kBeamIntervalMs, 0,
     [](SovetaBoss& self, Sprite* boss) {
       // Lets Sweep choose its direction afresh for this beam.
       self.sweepDecided_ = 0;
       // A draw above 5 gives the flash, anything else the sweep, so each is picked about half the
       // time.
       self.beamKind_ = self.random_->NextFloat() * 10 > 5 ? kSovetaBeamFlash : kSovetaBeamSweep;
       self.beam_->Spawn(boss->GetX(), boss->GetY(), 0, self.beamKind_);
     }},
};

void SovetaBoss::PhaseZero(Sprite* boss) {
  // The spiral starts 2.5 s after the boss appears.
  if (SinceAppear() > kSpiralStartMs) RunAttacks<SovetaBoss>(*this, kAttacks, 0, boss);
}

void SovetaBoss::PhaseOne(Sprite* boss, float dt) {
  StepHomeInPause(boss, dt, SincePhaseChange(), kHomeFromMs, kHomeX, kPhaseOneHomeY);
  // While the boss is still getting home, no attack or wander runs.
  if (!PauseOver()) return;
  RunAttacks<SovetaBoss>(*this, kAttacks, 1, boss);
  PulseAndWanderInCycles(boss, dt, kWanderCycleMs, kWanderAtMs);
}

void SovetaBoss::PhaseTwo(Sprite* boss, float dt) {
  StepHomeInPause(boss, dt, SincePhaseChange(), kHomeFromMs, kHomeX, kPhaseTwoHomeY);
  if (!PauseOver()) return;
  RunAttacks<SovetaBoss>(*this, kAttacks, 2, boss);
  Sweep(boss, dt);
  const int32_t sinceBeam = Now() - BeamTime();
  // From the moment a beam spawns until 2.5 s later the frame shows that beam's kind; at any other
  // time it is calm.
  if (0 < sinceBeam && sinceBeam < kBeamShownMs) {
    boss->SetFrame(beamKind_ == kSovetaBeamSweep ? kFrameSweep : kFrameFlash);
  } else {
    boss->SetFrame(kFrameCalm);
  }
}

void SovetaBoss::Sweep(Sprite* boss, float dt) {
  const int32_t sinceBeam = Now() - BeamTime();
  // The sweep moves the boss only from 1 s after a sweep beam, when the beams become armed, until
  // 2.5 s, when they start to shrink. That is up to 1.5 s at 500 px/s.
  if (beamKind_ != kSovetaBeamSweep || sinceBeam <= kSweepFromMs || sinceBeam >= kBeamShownMs) return;
  // Toward the side with more room.
  if (sweepDecided_ == 0) {
    // Decided once per beam. A boss at x 500 is right of home, so it sweeps left; at x 400 or less
    // it sweeps right.
    sweepLeft_ = boss->GetX() > kHomeX ? 1 : 0;
    sweepDecided_ = 1;
  }
  boss->SetX(boss->GetX() + (sweepLeft_ == 1 ? -kSweepSpeed : kSweepSpeed) * dt);
  ClampToUpperThird(boss);
}

EnginePtr<SovetaBoss> CreateSovetaBoss() { return CreateObject<SovetaBoss>(); }
