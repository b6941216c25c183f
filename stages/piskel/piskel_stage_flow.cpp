/*
 * Wires stage piskel into the shared stage flow. A fixed config gives its assets and timings, the
 * constructor makes the boss and the five enemy controllers, and SpawnWaves hands a ten-row
 * timeline to RunTimeline, whose lambdas call those controllers. Two counters on the flow carry
 * state between firings of a row: boxColumn_ for the box pairs, and shooterRow_, which the down
 * and up shooter waves share.
 */
#include "stages/piskel/piskel_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

namespace {

constexpr StageConfig kPiskelStage{
    .stage = kStagePiskel,
    .background = "bg_sand",
    .music = "bgm_piskel",
    .midBossWord = "piskel",
    .stageRate = 130,
    .partnerPointGain = 40,
    .bossTime = 102000,
    .timeLimit = 420000,
    .warningStart = 97000,
    .warningHold = 101000,
    .midBossEnd = 102000,
    .musicPeriod = 54000,
    .bossDead = &g_piskelBossDead,
};

float HalfWidth() { return static_cast<float>(g_engine->GetScreenWidth() / 2); }
float HalfHeight() { return static_cast<float>(g_engine->GetScreenHeight() / 2); }

}  // namespace

using Flow = PiskelStageFlow;

// Wave 5 sends the shooters down the right edge a row at a time; wave 6
// brings them back up the left edge.
const TimelineRow<Flow> PiskelStageFlow::kTimeline[10] = {
    {5000, 18000, kWaveTimer, 2500, 1000, [](Flow& f) { f.SpawnColumn(); }},
    {5000, 18000, kExtraWaveTimer, 2500, 1000, [](Flow& f) { f.SpawnRow(); }},
    {23000, 32000, kWaveTimer, 1500, 0, [](Flow& f) { f.boxes_->Spawn(800 * f.NextRandom(), -100); }},
    {33000, 40000, kWaveTimer, 1000, 0,
     [](Flow& f) {
       // The two draws are taken in a fixed order. r1 picks the variant: 0.3 gives 2 × 0.3 = 0.6,
       // which truncates to variant 0, a beam, while 0.7 gives 1.4, variant 1, a fan.
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.shooters_->Spawn(-50, 600 * r2, 2, static_cast<int>(2 * r1));
     }},
    {41000, 48000, kWaveTimer, 1200, 0,
     [](Flow& f) {
       // shooterRow_ starts at 1, so the first shooter of this wave stands at y = 70, the next at
       // 140, and so on.
       f.shooters_->Spawn(-50, 70 * static_cast<float>(f.shooterRow_), 1, static_cast<int>(2 * f.NextRandom()));
       f.shooterRow_ += 1;
     }},
    {48000, 55000, kWaveTimer, 1200, 0,
     [](Flow& f) {
       // The decrement comes before the spawn, so this wave's first shooter reuses the last row of
       // the wave above. After three shooters there, the counter is 4, and this wave starts at 70
       // × 3 = 210.
       f.shooterRow_ -= 1;
       f.shooters_->Spawn(-50, 70 * static_cast<float>(f.shooterRow_), 0, static_cast<int>(2 * f.NextRandom()));
     }},
    {58000, 94000, kExtraWaveTimer, 2000, 800, [](Flow& f) { f.flags_->Spawn(800 * f.NextRandom(), -100, 0); }},
    {58000, 68000, kWaveTimer, 2000, 500, [](Flow& f) { f.SpawnColumn(); }},
    {70000, 80000, kWaveTimer, 1200, 500,
     [](Flow& f) {
       // boxColumn_ starts at 1, so the pairs fall at x = 100, 200, and so on. Each pair is two
       // boxes in one column, 300 px apart.
       const float x = 100 * static_cast<float>(f.boxColumn_);
       f.boxes_->Spawn(x, -100);
       f.boxes_->Spawn(x, -400);
       f.boxColumn_ += 1;
     }},
    {82000, 94000, kWaveTimer, 2000, 0, [](Flow& f) { f.SpawnRow(); }},
};

PiskelStageFlow::PiskelStageFlow() : StageFlow(kPiskelStage) {
  boss_ = CreatePiskelBoss();
  boxes_ = CreatePiskelTrapBoxEnemy();
  shooters_ = CreatePiskelTrapShooterEnemy();
  flags_ = CreatePiskelTrapFlagEnemy();
  columns_ = CreatePiskelNekoColumnEnemy();
  rows_ = CreatePiskelNekoRowEnemy();
  Build();
}

// Columns above the right half of the screen, rows left of its lower half.
void PiskelStageFlow::SpawnColumn() {
  const float r1 = NextRandom();
  const float r2 = NextRandom();
  // With r2 = 0.5 on an 800-wide screen, x = 400 + 200 = 600. y runs from -50 up toward -350,
  // depending on r1.
  columns_->Spawn(HalfWidth() + HalfWidth() * r2, -(50 + 300 * r1));
}

void PiskelStageFlow::SpawnRow() {
  const float r1 = NextRandom();
  const float r2 = NextRandom();
  // The cat rows start 50 to 450 px left of the screen, at a height in the lower half chosen by
  // r1.
  rows_->Spawn(-(50 + 400 * r2), HalfHeight() + HalfHeight() * r1);
}

void PiskelStageFlow::SpawnWaves() { RunTimeline<PiskelStageFlow>(*this, kTimeline); }

void PiskelStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

EnginePtr<PiskelStageFlow> CreatePiskelStageFlow() { return CreateObject<PiskelStageFlow>(); }
