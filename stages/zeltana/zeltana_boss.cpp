/*
 * Drives zeltana's boss through the shared boss shell. The constructor makes every shot and
 * companion controller, Decorate builds the creature, its filter and a hidden spell plate, and
 * PhaseFrame runs each frame. Nothing attacks or moves while the world is being remade, or during
 * the first 2000 ms after she appears. Phase 0 only runs the attack table. Phases 1 and 2 also
 * pull her home between 2000 and 4000 ms after a phase change and, once the pause is over, run
 * attacks and a wander, with phase 2 summoning its companions first. Her position is written to
 * shared globals on every frame.
 */
#include "stages/zeltana/zeltana_boss.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/item_drop.h"
#include "stages/zeltana/zeltana_globals.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace {

const BossKind kZeltanaBossKind{
    .startLog = "boss zeltana initialized and started",
    .endLog = "boss zeltana terminated",
    .image = "enemy_boss_zeltana",
    .panel = "boss_zeltana_ui",
    .panelX = 663,
    .hitPoints = 700000,
    .damage = 40,
    .entryMs = 1800,
    .partnerItem = kDropPartnerItem1,  // zeltana's own
    .partnerItemPercent = 40,
    .deadFlag = &g_zeltanaBossDead,
    .damageOffWhile = &g_zeltanaWorldRemake,
};

constexpr int32_t kAttacksAfterMs = 2000;
constexpr int32_t kHomeFromMs = 2000;
constexpr int32_t kHomeToMs = 4000;
constexpr float kHomeX = 400;
constexpr float kHomeY = 100;

constexpr int kCreatureLayer = 63;
constexpr int kFilterLayer = 90;
constexpr int kPlateLayer = 8;
constexpr float kPlateSpeed = 700;
constexpr float kCreatureFadeRate = 50;
constexpr float kCreatureShown = 5;
constexpr float kFilterDarkenRate = 100;
constexpr float kFilterDarkest = 40;
constexpr float kPulseTop = 100;
constexpr float kPulseBottom = 60;
constexpr float kPulseRate = 30;

constexpr float kDiagonal = 0.785f;
constexpr float kWideBeamMs = 2500;
constexpr float kFanBeside = 0.22428572f;
// The index of the sphere-triple row in kAttacks, which PhaseChanged restarts on the step to phase
// 2.
constexpr size_t kSphereRow = 4;

}  // namespace

ZeltanaBoss::ZeltanaBoss() : BossShell(kZeltanaBossKind) {
  ammoShots_ = CreateKitShot(kZeltanaBossAmmoShot);
  wideBeams_ = CreateZeltanaWideBeam();
  crossLeft_ = CreateZeltanaCrossShot(kCrossLeft);
  crossRight_ = CreateZeltanaCrossShot(kCrossRight);
  spheres_ = CreateZeltanaSphereShot();
  bigReds_ = CreateKitShot(kZeltanaBigRedShot);
  dreffin_ = CreateZeltanaDreffin();
  Build();
}

bool ZeltanaBoss::Remaking() const { return g_zeltanaWorldRemake != 0; }

// Clearing the remake flag lets a fresh appearance attack again. The creature and filter start at
// transparency 100, and the plate starts hidden at x 900, so phase 2's Summon can fade and slide
// them in.
void ZeltanaBoss::Decorate(Sprite* boss) {
  g_zeltanaWorldRemake = 0;
  creature_ = g_engine->CreateNamedSprite("enemy_vorrek", "enemy_vorrek", kCreatureLayer, 400, 330);
  creature_->SetTransparency(100);
  creature_->SetScaleY(90);
  creatureFilter_ = g_engine->CreateNamedSprite("enemy_vorrek_filter", "black_filter", kFilterLayer, 0, 0);
  creatureFilter_->SetTransparency(100);
  creatureFilter_->SetScale(1650);
  spellName_ = g_engine->CreateNamedSprite("zeltana_vorrek_spname", "zeltana_vorrek_spname", kPlateLayer, 900, 70);
  spellName_->SetVisible(VARIANT_FALSE);
  wanderStart_ = Now();
  dreffinSummoned_ = false;
  brightening_ = false;
  g_zeltanaBossX = boss->GetX();
  g_zeltanaBossY = boss->GetY();
}

// Each sprite is checked before Dispose, so this holds even if a member was never made.
void ZeltanaBoss::DisposeDecorations() {
  if (creature_) creature_->Dispose();
  if (creatureFilter_) creatureFilter_->Dispose();
  if (spellName_) spellName_->Dispose();
}

// The first sphere triple waits its whole interval from the change.
void ZeltanaBoss::PhaseChanged(int32_t step) {
  if (step == 2) RestartAttack(kSphereRow);
}

void ZeltanaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (!Remaking() && SinceAppear() > kAttacksAfterMs) {
    if (phase == 0) {
      RunAttacks<ZeltanaBoss>(*this, kAttacks, phase, boss);
    } else {
      const int32_t since = SincePhaseChange();
      // The home pull runs whether or not the pause is over.
      if (kHomeFromMs < since && since < kHomeToMs) StepHome(boss, dt, kHomeX, kHomeY);
      if (PauseOver()) {
        if (phase == 2) Summon(boss, dt);
        RunAttacks<ZeltanaBoss>(*this, kAttacks, phase, boss);
        if (phase == 1) {
          Wander(boss, dt, 3000, 2000, 2800);
        } else {
          Wander(boss, dt, 5000, 4000, 4500);
        }
      }
    }
  }
  // Where dreffin finds her next frame.
  g_zeltanaBossX = boss->GetX();
  g_zeltanaBossY = boss->GetY();
}

void ZeltanaBoss::Summon(Sprite* boss, float dt) {
  if (!dreffinSummoned_) {
    dreffinSummoned_ = true;
    dreffin_->Appear(boss->GetX(), boss->GetY());
  }
  // From its start at x 900, the plate is shown on the first summoning frame and then slides by
  // 700 px/s.
  if (spellName_->GetX() >= 700) spellName_->SetVisible(VARIANT_TRUE);
  SlidePlateIn(spellName_.Get(), kPlateSpeed * dt);
  // The intensity never reads above 100: the pulse turns down there.
  const float intensity = creature_->GetIntensity();
  if (intensity == kPulseTop) brightening_ = false;
  if (intensity < kPulseBottom) brightening_ = true;
  // At 30 a second, climbing from 60 to 100 takes about 1.3 s.
  creature_->SetIntensity(intensity + (brightening_ ? kPulseRate : -kPulseRate) * dt);
  if (creature_->GetTransparency() > kCreatureShown) {
    creature_->SetTransparency(creature_->GetTransparency() - kCreatureFadeRate * dt);
    // At or below 5 the creature snaps to 0, so it ends fully shown rather than keeping a small
    // leftover.
    if (creature_->GetTransparency() <= kCreatureShown) creature_->SetTransparency(0);
  }
  if (creatureFilter_->GetTransparency() > kFilterDarkest) {
    creatureFilter_->SetTransparency(creatureFilter_->GetTransparency() - kFilterDarkenRate * dt);
    // The filter stops at 40, which leaves the screen darkened but not black.
    if (creatureFilter_->GetTransparency() <= kFilterDarkest) creatureFilter_->SetTransparency(kFilterDarkest);
  }
}

void ZeltanaBoss::Wander(Sprite* boss, float dt, int32_t cycle, int32_t at, int32_t until) {
  // The clock restarts once more than cycle ms have passed, so the elapsed time passed on runs
  // from 0 to about cycle. Phase 1 passes 3000, 2000, 2800, and phase 2 passes 5000, 4000, 4500.
  if (Now() - wanderStart_ > cycle) wanderStart_ = Now();
  PulseAndWander(boss, dt, Now() - wanderStart_, at, at, until);
}

using Boss = ZeltanaBoss;

const BossAttack<Boss> ZeltanaBoss::kAttacks[5] = {
    // Four wide beams along the diagonals.
    {0, 11000, 0,
     [](Boss& self, Sprite* boss) {
       // The headings are 0.785 plus k quarter turns, one along each of the four diagonals.
       for (int k = 0; k < 4; ++k) {
         self.wideBeams_->Spawn(boss->GetX(), boss->GetY(), kDiagonal + kQuarterTurn * static_cast<float>(k),
                                 kWideBeamMs);
       }
     }},
    // Eight directions, a slow big red and a faster one a little beside it.
    {1, 5000, 2500,
     [](Boss& self, Sprite* boss) {
       for (int k = 0; k < 8; ++k) {
         // a = 0.785k steps round eight headings. The second bullet of each pair sits 0.224 rad
         // further round and is faster, 100 against 80.
         const float a = kDiagonal * static_cast<float>(k);
         self.bigReds_->Spawn(boss->GetX(), boss->GetY(), a, 80);
         self.bigReds_->Spawn(boss->GetX(), boss->GetY(), a + kFanBeside, 100);
       }
     }},
    {1, 18000, 0,
     [](Boss& self, Sprite*) {
       // Both cross shots start from fixed points with heading 0, wherever the boss is.
       self.crossLeft_->Spawn(100, 50, 0);
       self.crossRight_->Spawn(700, 50, 0);
     }},
    {2, 80, 80,
     [](Boss& self, Sprite* boss) {
       // One bullet per firing, at speed 80, on a random heading anywhere in a full turn.
       self.ammoShots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn, 80);
     }},
    // From the top middle heading down, and from the two lower corners heading up.
    {2, 2500, 2000,
     [](Boss& self, Sprite*) {
       // Each heading is drawn from a half turn that starts a quarter turn below the base, and the
       // corner spheres use the opposite half.
       self.spheres_->Spawn(400, 100, self.random_->NextFloat() * kHalfTurn - kQuarterTurn);
       self.spheres_->Spawn(100, 550, self.random_->NextFloat() * kHalfTurn + kQuarterTurn);
       self.spheres_->Spawn(700, 550, self.random_->NextFloat() * kHalfTurn + kQuarterTurn);
     }},
};

EnginePtr<ZeltanaBoss> CreateZeltanaBoss() { return CreateObject<ZeltanaBoss>(); }
