/*
 * Builds stage korrin's flow from its config and a nine-row wave table. The constructor makes the
 * boss and six enemy controllers, then calls Build(). SpawnWaves passes the table to RunTimeline,
 * and each row's lambda spawns through those controllers. The oval and squad helpers keep a
 * counter between calls, so each call continues the cycle where the last one left it. BringInBoss
 * only forwards to the boss's Appear.
 */
#include "stages/korrin/korrin_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

namespace {

constexpr StageConfig kKorrinStage{
    .stage = kStageKorrin,
    .background = "bg_space",
    .music = "bgm_korrin",
    .midBossWord = "korrin",
    .stageRate = 200,
    .partnerPointGain = 100,
    .bossTime = 123000,
    .timeLimit = 600000,
    .warningStart = 118000,
    .warningHold = 121000,
    .midBossEnd = 120000,
    .musicPeriod = 75000,
    .bossDead = &g_korrinBossDead,
    .stageBonusShown = false,
};

constexpr float kWidth = 800;
constexpr float kHeight = 600;
constexpr int kWallColumns = 9;
constexpr float kWallColumnWidth = 80;
constexpr int kRingArrows = 10;
constexpr float kRingStep = 0.628f;
constexpr int kOvalLanes = 9;
constexpr int kOvalsOnTheRight = 4;
constexpr int kFormations = 4;

}  // namespace

using Flow = KorrinStageFlow;

const TimelineRow<Flow> KorrinStageFlow::kTimeline[9] = {
    {4500, 15000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       // Worked numbers: with r1 = r2 = 0.5 the squad spawns at x = 400 + 200 = 600 and y = -(150
       // + 50) = -200, above the top edge.
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.squads_->Spawn(kWidth / 2 + kWidth / 2 * r2, -(300 * r1 + 50), 0);
     }},
    {16000, 25000, kWaveTimer, 800, 0, [](Flow& f) { f.metalBalls_->Spawn(50, 50, 1.57f * f.NextRandom(), 4); }},
    {26000, 40000, kWaveTimer, 2500, 1200, [](Flow& f) { f.SpawnAirplaneWall(); }},
    {43000, 58000, kExtraWaveTimer, 6000, 0, [](Flow& f) { f.SpawnArrowRing(); }},
    {64000, 74000, kWaveTimer, 1000, 500, [](Flow& f) { f.SpawnOval(); }},
    {75000, 90000, kWaveTimer, 1000, 0, [](Flow& f) { f.SpawnSquad(); }},
    {91000, 100000, kWaveTimer, 1500, 500, [](Flow& f) { f.surfingCats_->Spawn(-100, kHeight * f.NextRandom(), 2); }},
    {101000, 105000, kWaveTimer, 1500, 500,
     [](Flow& f) {
       f.surfingCats_->Spawn(-100, 100, 0);
       f.surfingCats_->Spawn(-100, 100, 1);
     }},
    {107000, 112000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       f.surfingCats_->Spawn(-100, 500, 0);
       f.surfingCats_->Spawn(-100, 500, 1);
     }},
};

KorrinStageFlow::KorrinStageFlow() : StageFlow(kKorrinStage) {
  boss_ = CreateKorrinBoss();
  airplanes_ = CreateKorrinAirplaneEnemy();
  surfingCats_ = CreateKorrinNekoSurfingEnemy();
  metalBalls_ = CreateKorrinMetalBallEnemy();
  squads_ = CreateKorrinNekoSmokerEnemy();
  ovals_ = CreateKorrinOvalEnemy();
  arrows_ = CreateKorrinArrowEnemy();
  // Build() runs last, after every controller it might reach already exists.
  Build();
}

// A pair in every column, one from above and one from below, but one of the
// first seven: the last two are never left open.
void KorrinStageFlow::SpawnAirplaneWall() {
  // The cast truncates, so a NextRandom of 0.99 gives 7.93 and then 7. Columns 8 and 9 (x = 640
  // and 720) can never be the gap.
  const int gap = static_cast<int>(7 * NextRandom() + 1);
  for (int column = 1; column <= kWallColumns; ++column) {
    if (column == gap) continue;
    const float x = kWallColumnWidth * static_cast<float>(column);
    airplanes_->Spawn(x, -100, 0);
    airplanes_->Spawn(x, -100, 1);
  }
}

// Ten large arrows from one point, a tenth of a turn apart.
void KorrinStageFlow::SpawnArrowRing() {
  const float r1 = NextRandom();
  const float r2 = NextRandom();
  const float r3 = NextRandom();
  // 6.28 is one full turn, so the ring's base heading can face any way. The point lies in the box
  // from (100, 100) to (700, 500) when the draws run from 0 to 1.
  const float base = 6.28f * r1;
  const float x = 100 + 600 * r2;
  const float y = 100 + 400 * r3;
  float offset = 0;
  for (int j = 0; j < kRingArrows; ++j) {
    arrows_->Spawn(x, y, base + offset);
    // Ten steps of 0.628 add up to 6.28, which closes the ring.
    offset += kRingStep;
  }
}

void KorrinStageFlow::SpawnOval() {
  // Lanes 0..3 spawn at x = 650 and lanes 4..8 at x = 150. The modulo on the next line wraps lane
  // 8 back to 0.
  ovals_->Spawn(ovalLane_ < kOvalsOnTheRight ? 650 : 150, -100);
  ovalLane_ = (ovalLane_ + 1) % kOvalLanes;
}

void KorrinStageFlow::SpawnSquad() {
  squads_->Spawn(600, -150, squadFormation_);
  // The formation cycles 1→2→3→4→1, because 4 % 4 + 1 = 1.
  squadFormation_ = squadFormation_ % kFormations + 1;
}

void KorrinStageFlow::SpawnWaves() { RunTimeline<KorrinStageFlow>(*this, kTimeline); }

void KorrinStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

EnginePtr<KorrinStageFlow> CreateKorrinStageFlow() { return CreateObject<KorrinStageFlow>(); }
