/*
 * Builds stage dorvia from a fixed StageConfig, a timeline of seven spawn waves and one milestone,
 * and the enemy and boss controllers those rows call. The constructor makes every controller
 * before Build, so each row's lambda finds its controller in place. The flow's own counters carry
 * lane and row state from one call of a wave to the next.
 */
#include "stages/dorvia/dorvia_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

uint8_t g_dorviaBossDefeated = 0;

namespace {

constexpr StageConfig kDorviaStage{
    .stage = kStageDorvia,
    .background = "bg_sky2",
    .music = "bgm_dorvia",
    .midBossWord = "dorvia",
    .stageRate = 140,
    .partnerPointGain = 50,
    .bossTime = 115000,
    .timeLimit = 360000,
    .warningStart = 110000,
    .warningHold = 114000,
    .midBossEnd = 115000,
    .musicPeriod = 50000,
    .bossDead = &g_dorviaBossDefeated,
    .bossMilestones = 1,  // the big ball's release
};

// The division is on integers before the cast, so a width of 801 gives 400, not 400.5.
float HalfWidth() { return static_cast<float>(g_engine->GetScreenWidth() / 2); }
float HalfHeight() { return static_cast<float>(g_engine->GetScreenHeight() / 2); }

}  // namespace

using Flow = DorviaStageFlow;

// All seven waves share one timer.
const TimelineRow<Flow> DorviaStageFlow::kTimeline[8] = {
    {5000, 18000, kWaveTimer, 1500, 500,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       // Each row trio starts further off the left edge than the one before: n = 1 gives x = −90
       // and n = 2 gives −130. y is half the height plus r1 times half the height.
       f.rowTrios_->Spawn(-(40 * static_cast<float>(f.rowCounter_) + 50), HalfHeight() + r1 * HalfHeight());
       f.rowCounter_ += 1;
     }},
    {20000, 32000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       // The pair mirrors itself: one plane on the left half with r1 and one on the right half
       // with −r3.
       f.airplanes_->Spawn(400 * r2, -100, r1);
       const float r3 = f.NextRandom();
       const float r4 = f.NextRandom();
       f.airplanes_->Spawn(400 + 400 * r4, -100, -r3);
     }},
    {34000, 40000, kWaveTimer, 1000, 500,
     [](Flow& f) {
       // The first oval wave raises laneCounter_ and the second lowers it, so lanes fill down the
       // screen and then come back up. The look is the counter's parity.
       f.ovals_->Spawn(-100, 100 * static_cast<float>(f.laneCounter_), f.laneCounter_ % 2);
       f.laneCounter_ += 1;
     }},
    {40000, 46000, kWaveTimer, 1000, 500,
     [](Flow& f) {
       f.ovals_->Spawn(-100, 100 * static_cast<float>(f.laneCounter_), f.laneCounter_ % 2);
       f.laneCounter_ -= 1;
     }},
    {47000, 60000, kWaveTimer, 1500, 500,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.columnTrios_->Spawn(HalfWidth() + r2 * HalfWidth(), -(300 * r1 + 50), 0);
     }},
    {62000, 72000, kWaveTimer, 3500, 0,
     [](Flow& f) {
       f.airplanes_->Spawn(0, -100, 1.0f);
       f.airplanes_->Spawn(400, -100, 0);
       f.airplanes_->Spawn(800, -100, -1.0f);
     }},
    {75000, 90000, kWaveTimer, 800, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       // 2 × r1 truncated picks look 0 or 1. Look 0 bottles leave a strike when they die.
       f.bottles_->Spawn(800 * r2, -50, static_cast<int>(2 * r1));
     }},
    Milestone<Flow>(94000, [](Flow& f) { f.bigBall_->Spawn(HalfWidth(), -100); }),
};

DorviaStageFlow::DorviaStageFlow() : StageFlow(kDorviaStage) {
  boss_ = CreateDorviaBoss();
  bottles_ = CreateDorviaBottle();
  ovals_ = CreateDorviaOval();
  airplanes_ = CreateDorviaAirplane();
  columnTrios_ = CreateDorviaColumnTrio();
  rowTrios_ = CreateDorviaRowTrio();
  bigBall_ = CreateDorviaBigBall();
  // Build comes after every controller is set.
  Build();
}

void DorviaStageFlow::ResetStageGlobals() {
  StageFlow::ResetStageGlobals();
  // The boss's run counter, which the charged beam's End leaves at 5, starts again from 0.
  g_dorviaStepCount = 0;
}

EnginePtr<DorviaStageFlow> CreateDorviaStageFlow() { return CreateObject<DorviaStageFlow>(); }
