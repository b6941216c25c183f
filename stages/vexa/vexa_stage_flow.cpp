/*
 * Builds stage vexa's flow from a config row, an eight-row wave table and the controllers the
 * waves spawn through. The constructor creates the boss and the four enemy controllers before
 * Build, and SpawnWaves hands the table to RunTimeline. Each row ends in a lambda that spawns
 * through those controllers. laneCounter_ carries the wedge corner from one step to the next, and
 * spawnX_ links the spawns within one step. Resetting the stage also clears the vexa pizza flag.
 */
#include "stages/vexa/vexa_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/vexa/vexa_kinds.h"

namespace {

constexpr StageConfig kVexaStage{
    .stage = kStageVexa,
    .background = "bg_white",
    .music = "bgm_vexa",
    .midBossWord = "vexa",
    .stageRate = 160,
    .partnerPointGain = 60,
    .bossTime = 110000,
    .timeLimit = 600000,
    .warningStart = 105000,
    .warningHold = 108000,
    .midBossEnd = 110000,
    .musicPeriod = 213000,
    .bossDead = &g_vexaBossDead,
    .stageBonusShown = false,
};

constexpr int kCorners = 4;
constexpr int kLastLane = 4;

// The halving is done in integers before the cast, so an odd screen height rounds down.
float HalfHeight() { return static_cast<float>(g_engine->GetScreenHeight() / 2); }

}  // namespace

using Flow = VexaStageFlow;

const TimelineRow<Flow> VexaStageFlow::kTimeline[8] = {
    {5000, 10000, kWaveTimer, 2500, 0, [](Flow& f) { f.SpawnMaidLine(0); }},
    {10000, 15000, kWaveTimer, 2500, 0, [](Flow& f) { f.SpawnMaidLine(1); }},
    // Corners 1, 2, 3, 4, 0 (a random one), 1, ...
    {17000, 30000, kWaveTimer, 1200, 0,
     [](Flow& f) {
       // Spawn mirrors (0, -50) by corner: corner 1 starts at (0, -50), 2 at (0, 650), 3 at (800,
       // -50) and 4 at (800, 650).
       f.wedges_->Spawn(0, -50, f.laneCounter_);
       f.laneCounter_ += 1;
       if (f.laneCounter_ > kLastLane) f.laneCounter_ = 0;
     }},
    {31000, 45000, kWaveTimer, 1500, 500, [](Flow& f) { f.fallers_->Spawn(800 * f.NextRandom(), -50); }},
    {40000, 50000, kExtraWaveTimer, 3000, 1000,
     [](Flow& f) {
       f.spawnX_ = 800 * f.NextRandom();
       f.fallers_->Spawn(f.spawnX_, -50);
       // The second faller mirrors the first about x = 400: a spawnX_ of 300 puts them at 300 and
       // 500.
       f.fallers_->Spawn(800 - f.spawnX_, -50);
     }},
    {53000, 68000, kWaveTimer, 3000, 0,
     [](Flow& f) {
       f.spawnX_ = 400 * f.NextRandom();
       // Each step spawns four maids from one shared x, one for each corner index 0 to 3, and each
       // takes 2000 ms to run in.
       for (int corner = 0; corner < kCorners; ++corner) f.maids_->Spawn(f.spawnX_, -50, corner, 2000);
     }},
    {73000, 88000, kWaveTimer, 1500, 500,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       // r2 sets how far left of the screen the trio starts: r2 = 0.5 gives x = −250. r1 puts y in
       // the lower half: on a 600-px screen, r1 = 0.5 gives 300 + 150 = 450.
       f.trios_->Spawn(-(400 * r2 + 50), HalfHeight() + HalfHeight() * r1);
     }},
    {90000, 103000, kWaveTimer, 1500, 0, [](Flow& f) { f.wedges_->Spawn(0, -50, 0); }},
};

VexaStageFlow::VexaStageFlow() : StageFlow(kVexaStage) {
  boss_ = CreateVexaBoss();
  maids_ = CreateMaidSprayer(kVexaMaid, kVexaMaidShot);
  fallers_ = CreateVexaFaller();
  wedges_ = CreateVexaWedgeCraft();
  trios_ = CreateSunTrio(kVexaSunTrio, kVexaTrioRoute, kVexaSunShot);
  Build();
}

// Four maids of one corner, 50 px apart, each running in 500 ms longer.
void VexaStageFlow::SpawnMaidLine(int corner) {
  for (int i = 1; i <= 4; ++i) maids_->Spawn(50 * static_cast<float>(i), -50, corner, 500 * i);
}

void VexaStageFlow::ResetStageGlobals() {
  StageFlow::ResetStageGlobals();
  // The flag is cleared after the shared reset, so no pizza from an earlier run is allowed to live
  // on.
  g_vexaPizzaActive = 0;
}

EnginePtr<VexaStageFlow> CreateVexaStageFlow() { return CreateObject<VexaStageFlow>(); }
