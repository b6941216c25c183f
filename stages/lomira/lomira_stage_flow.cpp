#include "stages/lomira/lomira_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/lomira/lomira_kinds.h"

namespace {

constexpr StageConfig kLomiraStage{
    .stage = kStageLomira,
    .background = "bg_space",
    .music = "bgm_lomira",
    .midBossWord = "lomira",
    .stageRate = 120,
    .partnerPointGain = 40,
    .bossTime = 96000,
    .timeLimit = 600000,
    .warningStart = 92000,
    .warningHold = 95000,
    .midBossEnd = 70000,
    .musicPeriod = 213000,
    .bossDead = &g_lomiraBossDead,
};

// Between the two columns of side cats the count starts again.
constexpr int32_t kColumnResetFrom = 23000;
constexpr int32_t kColumnResetTo = 24000;
constexpr float kColumnStep = 50;
constexpr int kFromLeft = 0;
constexpr int kFromRight = 1;
// The boss's y is taken against layer 5's scroll, which no stage moves.
constexpr int kBossLayerOffset = 5;

float Width() { return static_cast<float>(g_engine->GetScreenWidth()); }
float HalfWidth() { return static_cast<float>(g_engine->GetScreenWidth() / 2); }
float HalfHeight() { return static_cast<float>(g_engine->GetScreenHeight() / 2); }

}  // namespace

using Flow = LomiraStageFlow;

// Timer A (kWaveTimer): waves 1, 5, 7; timer B (kExtraWaveTimer): 2, 3, 4, 6.
const TimelineRow<Flow> LomiraStageFlow::kTimeline[7] = {
    {4500, 20000, kWaveTimer, 800, 0, [](Flow& f) { f.spaceCats_->Spawn(Width() * f.NextRandom(), -100); }},
    {17000, 23000, kExtraWaveTimer, 500, 300,
     [](Flow& f) {
       f.columnCount_ += 1;
       f.sideCats_->Spawn(-100, kColumnStep * static_cast<float>(f.columnCount_), kFromLeft);
     }},
    {24000, 29000, kExtraWaveTimer, 500, 300,
     [](Flow& f) {
       f.columnCount_ += 1;
       f.sideCats_->Spawn(-100, kColumnStep * static_cast<float>(f.columnCount_), kFromRight);
     }},
    // Wave 3 keeps timer B busy until it ends: the first column comes later.
    {27000, 42000, kExtraWaveTimer, 1500, 800,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.catColumns_->Spawn(HalfWidth() + HalfWidth() * r2, -(300 * r1 + 50));
     }},
    // Rows of four and of three by turns, four first.
    {44000, 55000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       if (f.rowCount_ % 2 == 0) {
         for (float x : {100.0f, 300.0f, 500.0f, 700.0f}) f.spaceCats_->Spawn(x, -100);
       } else {
         for (float x : {200.0f, 400.0f, 600.0f}) f.spaceCats_->Spawn(x, -100);
       }
       f.rowCount_ += 1;
     }},
    {58000, 73000, kExtraWaveTimer, 1500, 800,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.catRows_->Spawn(-(400 * r2 + 50), HalfHeight() + HalfHeight() * r1);
     }},
    // Above 5 of 10 from the left half diving right, else from the right half diving left.
    {76000, 90000, kWaveTimer, 700, 0,
     [](Flow& f) {
       const float c = 10 * f.NextRandom();
       const float r2 = f.NextRandom();
       const float r3 = f.NextRandom();
       if (c > 5) {
         f.craft_->Spawn(HalfWidth() * r3, 0, 3.14f * r2 / 4);
       } else {
         f.craft_->Spawn(HalfWidth() + HalfWidth() * r3, 0, -(3.14f * r2) / 4);
       }
     }},
};

LomiraStageFlow::LomiraStageFlow() : StageFlow(kLomiraStage) {
  boss_ = CreateLomiraBoss();
  spaceCats_ = CreateLomiraSpaceCat();
  sideCats_ = CreateLomiraSideCat();
  craft_ = CreateDivingCraft(kLomiraCraft, kLomiraCraftRoute, kLomiraCraftShot);
  catColumns_ = CreateLomiraCatColumn();
  catRows_ = CreateLomiraCatRow();
  Build();
}

void LomiraStageFlow::SpawnWaves() {
  const int32_t t = StageTime();
  if (kColumnResetFrom < t && t < kColumnResetTo) columnCount_ = 0;
  RunTimeline<LomiraStageFlow>(*this, kTimeline);
}

void LomiraStageFlow::BringInBoss(float x, float y) {
  boss_->Appear(x, y - g_engine->GetLayerOffsetY(kBossLayerOffset));
}

EnginePtr<LomiraStageFlow> CreateLomiraStageFlow() { return CreateObject<LomiraStageFlow>(); }
