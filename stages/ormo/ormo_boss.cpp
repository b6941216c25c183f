#include "stages/ormo/ormo_boss.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/ormo/ormo_kinds.h"
#include "stages/ormo/ormo_stage_flow.h"

namespace {

const BossKind kOrmoBossKind{
    .startLog = "boss ormo initialized and started",
    .endLog = "boss ormo terminated",
    .image = "enemy_boss_ormo",
    .panel = "boss_ormo_ui",
    .panelX = 685,
    .hitPoints = 350000,
    .damage = 40,
    .dropValue = 999,
    .entryMs = 1000,
    .flashLayer = 3,
    .jewelLayer = 75,
    .itemLayer = 74,
    .partnerItem = 0,
    .partnerItemPercent = 0,
    .deadFlag = &g_ormoBossDead,
    .hpNumber = true,
};

const RedLinePair kRedLines[3] = {
    {"red_line01", "red_line02"},
    {"red_line03", "red_line04"},
    {"red_line05", "red_line06"},
};

constexpr int kPlateLayer = 8;
constexpr int kRedFilterLayer = 99;  // just before the background
constexpr float kRedFilterTransparency = 50;
constexpr float kRedFilterScale = 2500;
constexpr int32_t kPhaseZeroFromMs = 2000;
constexpr float kSpiralSpeed = 100;
constexpr float kSpiralStep = 0.15f;
constexpr int32_t kBoltFromMs = 3000;
constexpr int32_t kBoltToMs = 4000;
constexpr int32_t kBoltGapMs = 1000;
constexpr int kBurstShots = 8;
constexpr int kBurstTicks = 20;
constexpr int kEasyBurstTicks = 20;
constexpr float kBurstSpeed = 200;

// A slow bullet's speed: 50 to 80 px/s.
float DriftSpeed(float r) { return r * 30 + 50; }

}  // namespace

OrmoBoss::OrmoBoss() : BossShell(kOrmoBossKind) {
  m_redLineDolls[0] = CreateOrmoRedLineDoll(kRedLines[0]);
  m_ammo2Shots = CreateKitShot(kOrmoAmmo2Shot);
  m_flowers = CreateOrmoFlower();
  m_ammoShots = CreateKitShot(kOrmoAmmoShot);
  m_redLineDolls[1] = CreateOrmoRedLineDoll(kRedLines[1]);
  m_redLineDolls[2] = CreateOrmoRedLineDoll(kRedLines[2]);
  m_hellMarks = CreateOrmoHellMark();
  m_candles = CreateOrmoCandle();
  m_redFlashShots = CreateKitShot(kOrmoRedFlashShot);
  Build();
}

void OrmoBoss::Decorate(Sprite* /*boss*/) {
  m_spellName = g_engine->CreateNamedSprite("ormo_spname", "ormo_spname", kPlateLayer, 700, 70);
  m_spellName->SetVisible(VARIANT_FALSE);
  m_dollSpellName = g_engine->CreateNamedSprite("ormo_doll_spname", "ormo_doll_spname", kPlateLayer, 700, 70);
  m_dollSpellName->SetVisible(VARIANT_FALSE);
  m_redFilter = g_engine->CreateNamedSprite("ormo_red_filter", "ormo_red_filter", kRedFilterLayer, 0, 0);
  m_redFilter->SetTransparency(kRedFilterTransparency);
  m_redFilter->SetScale(kRedFilterScale);
  m_redFilter->SetVisible(VARIANT_FALSE);
  m_lastAmmo2Time = 0;
  m_wanderTime = Now();
  m_dollCounter = 0;
  m_burstCounter = 0;
  m_spiralAngle = 0;
  m_aimAngle = 0;
}

const BossAttack<OrmoBoss> OrmoBoss::kAttacks[7] = {
    // Phase 0: a red-line doll from each of the three controllers by turns.
    {0, 3000, 0,
     [](OrmoBoss& self, Sprite* boss) {
       const float angle = self.m_random->NextFloat() * kHalfTurn - kQuarterTurn;
       self.m_redLineDolls[self.m_dollCounter % 3]->Spawn(boss->GetX(), boss->GetY(), angle);
       self.m_dollCounter += 1;
     }},
    // A slow bullet anywhere and a step of the spiral (its turn grows without end).
    {0, 70, 50,
     [](OrmoBoss& self, Sprite* boss) {
       const float speed = DriftSpeed(self.m_random->NextFloat());
       self.m_ammoShots->Spawn(boss->GetX(), boss->GetY(), self.m_random->NextFloat() * kFullTurn, speed);
       self.m_ammoShots->Spawn(boss->GetX(), boss->GetY(), -self.m_spiralAngle, kSpiralSpeed);
       self.m_spiralAngle += kSpiralStep;
     }},
    // Phase 1: the hell mark on the player.
    {1, 6000, 0, [](OrmoBoss& self, Sprite*) { self.m_hellMarks->Spawn(g_playerX, g_playerY, 0); }},
    // Spinning bullets creeping in from the four edges.
    {1, 750, 350,
     [](OrmoBoss& self, Sprite*) {
       struct Edge {
         float x, y, angle;
         bool alongX;  // the draw places it along the top or bottom edge
       };
       static constexpr Edge kEdges[4] = {
           {0, 0, 0, true}, {0, 600, kHalfTurn, true}, {0, 0, kQuarterTurn, false}, {800, 0, 4.71f, false}};
       for (const Edge& edge : kEdges) {
         const float speed = DriftSpeed(self.m_random->NextFloat());
         const float r = self.m_random->NextFloat();
         self.m_redFlashShots->Spawn(edge.alongX ? r * 800 : edge.x, edge.alongX ? edge.y : r * 600, edge.angle,
                                     speed);
       }
     }},
    // Phase 2: bursts of 8 aimed shots, one tick every 80 ms, 21 ticks a cycle (41 on easy).
    {2, 80, 0,
     [](OrmoBoss& self, Sprite* boss) {
       if (self.m_burstCounter < kBurstShots) {
         // Level with the player it keeps its last aim.
         AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, self.m_aimAngle);
         self.m_redFlashShots->Spawn(boss->GetX(), boss->GetY(), self.m_aimAngle, kBurstSpeed);
       }
       self.m_burstCounter += 1;
       if (self.m_burstCounter > kBurstTicks + kEasyBurstTicks * g_difficulty) self.m_burstCounter = 0;
     }},
    {2, 1500, 1000,
     [](OrmoBoss& self, Sprite*) {
       const float y = self.m_random->NextFloat() * 600;
       self.m_flowers->Spawn(self.m_random->NextFloat() * 800, y, 0);
     }},
    {2, 6000, 0,
     [](OrmoBoss& self, Sprite*) {
       const float y = self.m_random->NextFloat() * 600;
       self.m_candles->Spawn(self.m_random->NextFloat() * 800, y, 0);
     }},
};

void OrmoBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    if (SinceAppear() <= kPhaseZeroFromMs) return;
    m_dollSpellName->SetVisible(VARIANT_TRUE);
    RunAttacks<OrmoBoss>(*this, kAttacks, phase, boss);
    return;
  }
  // Its last phase's look, from that phase's first frame on.
  if (phase == 2 && boss->GetFrame() != 1) boss->SetFrame(1);
  if (!PauseOver()) return;
  RunAttacks<OrmoBoss>(*this, kAttacks, phase, boss);
  if (phase == 1) {
    FireAtMark(boss);
    Wander(boss, dt, 5000, 4000);
  } else {
    Wander(boss, dt, 3000, 2000);
  }
}

// One bolt per mark, three seconds after it was set down.
void OrmoBoss::FireAtMark(Sprite* boss) {
  const int32_t sinceMark = Now() - LastAttack(kHellMarkRow);
  if (!(kBoltFromMs < sinceMark && sinceMark < kBoltToMs) || Now() - m_lastAmmo2Time <= kBoltGapMs) return;
  const float aim = AimAlways(boss->GetX(), boss->GetY(), g_hellMarkX, g_hellMarkY, 0);
  m_ammo2Shots->Spawn(boss->GetX(), boss->GetY(), aim);
  m_lastAmmo2Time = Now();
}

void OrmoBoss::Wander(Sprite* boss, float dt, int32_t cycle, int32_t at) {
  if (Now() - m_wanderTime > cycle) m_wanderTime = Now();
  PulseAndWander(boss, dt, Now() - m_wanderTime, at);
}

void OrmoBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    m_dollSpellName->SetVisible(VARIANT_FALSE);
    return;
  }
  m_redFilter->SetVisible(VARIANT_TRUE);
  m_spellName->SetVisible(VARIANT_TRUE);
}

// The plates and the filter go with the boss.
void OrmoBoss::DisposeDecorations() {
  for (Sprite* sprite : {m_spellName.Get(), m_dollSpellName.Get(), m_redFilter.Get()}) {
    if (sprite != nullptr) sprite->Dispose();
  }
}

EnginePtr<OrmoBoss> CreateOrmoBoss() { return CreateObject<OrmoBoss>(); }
