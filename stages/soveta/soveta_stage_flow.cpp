/*
 * Sets up soveta's run of the shared stage flow: its value table, its eleven-row timeline of waves
 * and ball-pair milestones, the controllers those rows spawn, and the globals it clears between
 * runs. The constructor makes every controller before Build, and SpawnWaves runs the timeline once
 * a frame.
 */
#include "stages/soveta/soveta_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/soveta/soveta_kinds.h"

// kSovetaStage.bossDead points here, so the shared flow's clear reads this flag.
uint8_t g_sovetaBossDead = 0;

namespace {

// Times are in ms of stage time: the warning pulses start at 101000, the boss comes at 106000, and
// 600000 ms (ten minutes) then pass before time over.
constexpr StageConfig kSovetaStage{
    .stage = kStageSoveta,
    .background = "bg_sky",
    .music = "bgm_soveta",
    .midBossWord = "soveta",
    .stageRate = 100,
    .partnerPointGain = 30,
    .bossTime = 106000,
    .timeLimit = 600000,
    .warningStart = 101000,
    .warningHold = 105000,
    .midBossEnd = 100000,
    .musicPeriod = 130000,
    .bossDead = &g_sovetaBossDead,
    .bossMilestones = kSovetaSecondBalls,
};

// Singer cats' sides: 0 left, 1 right, 2 either at random.
constexpr int kSideEither = 2;
// Maid cats run in for this long before they turn.
constexpr int kMaidRunInMs = 1000;

}  // namespace

using Flow = SovetaStageFlow;

// The space-cat row uses kExtraWaveTimer because it overlaps the singer row from 10000 to 13000.
// On one shared timer, each row's spawns would restart the other row's clock.
const TimelineRow<Flow> SovetaStageFlow::kTimeline[11] = {
    {4000, 13000, kWaveTimer, 1500, 0, [](Flow& f) { f.singerCats_->Spawn(-50, 250 * f.NextRandom(), kSideEither); }},
    {10000, 20000, kExtraWaveTimer, 1500, 500, [](Flow& f) { f.spaceCats_->Spawn(400, -50); }},
    // One ball pair from the top-left corner, along the top and left edges.
    Milestone<Flow>(22000,
                    [](Flow& f) {
                      f.balls_->Spawn(50, -50, 0, 0);
                      f.balls_->Spawn(50, -50, 0, 1);
                    }),
    {28000, 35000, kWaveTimer, 700, 0,
     [](Flow& f) {
       f.swimCats_->Spawn(200, -50);
       f.swimCats_->Spawn(600, -50);
     }},
    {38000, 42000, kWaveTimer, 1000, 0, [](Flow& f) { f.maidCats_->Spawn(50, -50, 0, kMaidRunInMs); }},
    {42000, 46000, kWaveTimer, 1000, 0, [](Flow& f) { f.maidCats_->Spawn(50, -50, 1, kMaidRunInMs); }},
    {46000, 50000, kWaveTimer, 1000, 0, [](Flow& f) { f.maidCats_->Spawn(50, -50, 2, kMaidRunInMs); }},
    {50000, 54000, kWaveTimer, 1000, 0, [](Flow& f) { f.maidCats_->Spawn(50, -50, 3, kMaidRunInMs); }},
    // The second pair, along the other two edges; the boss waits for it.
    Milestone<Flow>(58000,
                    [](Flow& f) {
                      f.balls_->Spawn(50, -50, 0, 2);
                      f.balls_->Spawn(50, -50, 0, 3);
                    }),
    {63000, 80000, kWaveTimer, 1200, 600, [](Flow& f) { f.crowdCats_->Spawn(720, -80); }},
    {83000, 96000, kWaveTimer, 3000, 0,
     [](Flow& f) {
       // Worked: NextRandom 0.25 gives column 200. The three cats share that x, stacked at -50,
       // -100 and -150, so they enter one after another, and ColumnX reports the column.
       f.columnX_ = static_cast<int32_t>(800 * f.NextRandom());
       const auto x = static_cast<float>(f.columnX_);
       f.spaceCats_->Spawn(x, -50);
       f.spaceCats_->Spawn(x, -100);
       f.spaceCats_->Spawn(x, -150);
     }},
};

// Build runs last, once every controller of the stage exists.
SovetaStageFlow::SovetaStageFlow() : StageFlow(kSovetaStage) {
  boss_ = CreateSovetaBoss();
  swimCats_ = CreateRingDiver(kSovetaSwimCat);
  maidCats_ = CreateSovetaMaidCat();
  balls_ = CreateSovetaBallEnemy();
  crowdCats_ = CreateSovetaCrowdCat();
  singerCats_ = CreateSovetaSingerCat();
  spaceCats_ = CreateSovetaSpaceCat();
  Build();
}

// The base reset runs first; then soveta's boss spell state and position go back to their start
// values.
void SovetaStageFlow::ResetStageGlobals() {
  StageFlow::ResetStageGlobals();
  g_sovetaSpellState = kSovetaSpellNone;
  g_sovetaBossX = 0;
  g_sovetaBossY = 0;
}

EnginePtr<SovetaStageFlow> CreateSovetaStageFlow() { return CreateObject<SovetaStageFlow>(); }
