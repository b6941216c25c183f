#include "stages/zeltana/zeltana_boss.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/boss_effects.h"
#include "stages/item_drop.h"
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
    .dropValue = 999,
    .entryMs = 1800,
    .flashLayer = 3,
    .jewelLayer = 75,
    .itemLayer = 75,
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
constexpr size_t kSphereRow = 4;

}  // namespace

ZeltanaBoss::ZeltanaBoss() : BossShell(kZeltanaBossKind) {
  m_ammoShots = CreateKitShot(kZeltanaBossAmmoShot);
  m_wideBeams = CreateZeltanaWideBeam();
  m_crossLeft = CreateZeltanaCrossShot(kCrossLeft);
  m_crossRight = CreateZeltanaCrossShot(kCrossRight);
  m_spheres = CreateZeltanaSphereShot();
  m_bigReds = CreateKitShot(kZeltanaBigRedShot);
  m_dreffin = CreateZeltanaDreffin();
  Build();
}

bool ZeltanaBoss::Remaking() const { return g_zeltanaWorldRemake != 0; }

void ZeltanaBoss::Decorate(Sprite* boss) {
  g_zeltanaWorldRemake = 0;
  m_creature = g_engine->CreateNamedSprite("enemy_vorrek", "enemy_vorrek", kCreatureLayer, 400, 330);
  m_creature->SetTransparency(100);
  m_creature->SetScaleY(90);
  m_creatureFilter = g_engine->CreateNamedSprite("enemy_vorrek_filter", "black_filter", kFilterLayer, 0, 0);
  m_creatureFilter->SetTransparency(100);
  m_creatureFilter->SetScale(1650);
  m_spellName = g_engine->CreateNamedSprite("zeltana_vorrek_spname", "zeltana_vorrek_spname", kPlateLayer, 900, 70);
  m_spellName->SetVisible(VARIANT_FALSE);
  m_wanderStart = Now();
  m_dreffinSummoned = false;
  m_brightening = false;
  g_zeltanaBossX = boss->GetX();
  g_zeltanaBossY = boss->GetY();
}

void ZeltanaBoss::DisposeDecorations() {
  if (m_creature) m_creature->Dispose();
  if (m_creatureFilter) m_creatureFilter->Dispose();
  if (m_spellName) m_spellName->Dispose();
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
  if (!m_dreffinSummoned) {
    m_dreffinSummoned = true;
    m_dreffin->Appear(boss->GetX(), boss->GetY());
  }
  if (m_spellName->GetX() >= 700) m_spellName->SetVisible(VARIANT_TRUE);
  SlidePlateIn(m_spellName.Get(), kPlateSpeed * dt);
  // The intensity never reads above 100: the pulse turns down there.
  const float intensity = m_creature->GetIntensity();
  if (intensity == kPulseTop) m_brightening = false;
  if (intensity < kPulseBottom) m_brightening = true;
  m_creature->SetIntensity(intensity + (m_brightening ? kPulseRate : -kPulseRate) * dt);
  if (m_creature->GetTransparency() > kCreatureShown) {
    m_creature->SetTransparency(m_creature->GetTransparency() - kCreatureFadeRate * dt);
    if (m_creature->GetTransparency() <= kCreatureShown) m_creature->SetTransparency(0);
  }
  if (m_creatureFilter->GetTransparency() > kFilterDarkest) {
    m_creatureFilter->SetTransparency(m_creatureFilter->GetTransparency() - kFilterDarkenRate * dt);
    if (m_creatureFilter->GetTransparency() <= kFilterDarkest) m_creatureFilter->SetTransparency(kFilterDarkest);
  }
}

void ZeltanaBoss::Wander(Sprite* boss, float dt, int32_t cycle, int32_t at, int32_t until) {
  if (Now() - m_wanderStart > cycle) m_wanderStart = Now();
  PulseAndWander(boss, dt, Now() - m_wanderStart, at, at, until);
}

using Boss = ZeltanaBoss;

const BossAttack<Boss> ZeltanaBoss::kAttacks[5] = {
    // Four wide beams along the diagonals.
    {0, 11000, 0,
     [](Boss& self, Sprite* boss) {
       for (int k = 0; k < 4; ++k) {
         self.m_wideBeams->Spawn(boss->GetX(), boss->GetY(), kDiagonal + kQuarterTurn * static_cast<float>(k),
                                 kWideBeamMs);
       }
     }},
    // Eight directions, a slow big red and a faster one a little beside it.
    {1, 5000, 2500,
     [](Boss& self, Sprite* boss) {
       for (int k = 0; k < 8; ++k) {
         const float a = kDiagonal * static_cast<float>(k);
         self.m_bigReds->Spawn(boss->GetX(), boss->GetY(), a, 80);
         self.m_bigReds->Spawn(boss->GetX(), boss->GetY(), a + kFanBeside, 100);
       }
     }},
    {1, 18000, 0,
     [](Boss& self, Sprite*) {
       self.m_crossLeft->Spawn(100, 50, 0);
       self.m_crossRight->Spawn(700, 50, 0);
     }},
    {2, 80, 80,
     [](Boss& self, Sprite* boss) {
       self.m_ammoShots->Spawn(boss->GetX(), boss->GetY(), self.m_random->NextFloat() * kFullTurn, 80);
     }},
    // From the top middle heading down, and from the two lower corners heading up.
    {2, 2500, 2000,
     [](Boss& self, Sprite*) {
       self.m_spheres->Spawn(400, 100, self.m_random->NextFloat() * kHalfTurn - kQuarterTurn);
       self.m_spheres->Spawn(100, 550, self.m_random->NextFloat() * kHalfTurn + kQuarterTurn);
       self.m_spheres->Spawn(700, 550, self.m_random->NextFloat() * kHalfTurn + kQuarterTurn);
     }},
};

EnginePtr<ZeltanaBoss> CreateZeltanaBoss() { return CreateObject<ZeltanaBoss>(); }
