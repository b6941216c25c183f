/*
 * Builds stage zeltana on the shared StageFlow. The constructor creates the boss and every enemy
 * group, then calls Build(). SpawnWaves hands kTimeline to RunTimeline, whose lambdas spawn
 * through those members. BringInBoss places the boss. g_zeltanaBossDead reaches the shared flow
 * through kZeltanaStage.bossDead, and the other globals are cleared by ResetStageGlobals.
 */
#include "stages/zeltana/zeltana_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/zeltana/zeltana_kinds.h"

uint8_t g_zeltanaBossDead = 0;
uint8_t g_zeltanaWorldRemake = 0;
uint8_t g_zeltanaArrowRelease = 0;
float g_zeltanaBossX = 0;
float g_zeltanaBossY = 0;

namespace {

constexpr StageConfig kZeltanaStage{
    .stage = kStageZeltana,
    .background = "bg_space",
    .music = "bgm_zeltana",
    .midBossWord = "zeltana",
    .stageRate = 170,
    .partnerPointGain = 70,
    .bossTime = 140000,
    .timeLimit = 600000,
    .warningStart = 136000,
    .warningHold = 139000,
    .midBossEnd = 140000,
    .musicPeriod = 75000,
    .bossDead = &g_zeltanaBossDead,
    .bossMilestones = 1,  // the blue sphere
    .stageBonusShown = false,
};

constexpr int32_t kSideCatStopMs = 2200;
constexpr float kFanStep = 0.2f;

// The width is halved in integer arithmetic before the conversion, so a width of 801 gives 400.0.
float HalfWidth() { return static_cast<float>(g_engine->GetScreenWidth() / 2); }
float HalfHeight() { return static_cast<float>(g_engine->GetScreenHeight() / 2); }

}  // namespace

using Flow = ZeltanaStageFlow;

// Timer A (kWaveTimer): waves 1-5, 7 and 9; timer B (kExtraWaveTimer): 6 and 8.
const TimelineRow<Flow> ZeltanaStageFlow::kTimeline[10] = {
    {4000, 10000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       f.sideCats_->Spawn(50, -50, 0, kSideCatStopMs);
       f.sideCats_->Spawn(50, -50, 3, kSideCatStopMs);
     }},
    {10000, 16000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       f.sideCats_->Spawn(50, -50, 1, kSideCatStopMs);
       f.sideCats_->Spawn(50, -50, 2, kSideCatStopMs);
     }},
    // Above 5 of 10 from the left half diving right, else from the right half diving left.
    {20000, 35000, kWaveTimer, 2500, 0,
     [](Flow& f) {
       // Three draws are taken in a fixed order: side choice, angle, then x.
       const float c = 10 * f.NextRandom();
       const float r2 = f.NextRandom();
       const float r3 = f.NextRandom();
       if (c > 5) {
         // For example, with r3 = 0.5 and a width of 800, the craft starts at x = 200, leaning up
         // to 3.14/4 rad.
         f.diveCraft_->Spawn(HalfWidth() * r3, 0, r2 * 3.14f / 4);
       } else {
         // The mirror case uses the same r3 and r2 on the right half with the angle negated, so r3
         // = 0.5 gives x = 600.
         f.diveCraft_->Spawn(HalfWidth() + HalfWidth() * r3, 0, -r2 * 3.14f / 4);
       }
     }},
    {35000, 50000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       // x is always negative, from -50 down to -(400 * r2 + 50), so the parade starts off the
       // left edge; y lies in the lower half.
       f.parades_->Spawn(-(400 * r2 + 50), HalfHeight() + HalfHeight() * r1);
     }},
    // The one blue sphere; the boss waits for it.
    Milestone<Flow>(54000, [](Flow& f) { f.spheres_->Spawn(400, -50); }),
    {65000, 72000, kWaveTimer, 2000, 0,
     [](Flow& f) { f.spinCraft_->SpawnSpinning(800 * f.NextRandom(), -50, kSpinEitherWay, 0, 1500); }},
    {74000, 88000, kExtraWaveTimer, 6000, 3000,
     [](Flow& f) {
       // Eight craft are spaced 100 apart across the screen on every firing.
       for (float x : {50.0f, 150.0f, 250.0f, 350.0f, 450.0f, 550.0f, 650.0f, 750.0f}) {
         f.spinCraft_->SpawnSpinning(x, -50, kSpinDown, 0, 1000);
       }
     }},
    // Each pair leans 0.2 rad further inward.
    {94000, 110000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       // For example, fanCount_ values of 0, 1 and 2 give leans of 0, 0.2 and 0.4 rad, mirrored
       // between x = 100 and x = 700.
       const float lean = kFanStep * static_cast<float>(f.fanCount_);
       f.diveCraft_->Spawn(100, 0, lean);
       f.diveCraft_->Spawn(700, 0, -lean);
       // It is incremented only after both spawns, so the first pair falls straight with a lean of
       // 0.
       f.fanCount_ += 1;
     }},
    {114000, 123000, kExtraWaveTimer, 4000, 0,
     [](Flow& f) {
       f.spinCraft_->SpawnSpinning(50, -50, kSpinUp, 1, 500);
       f.spinCraft_->SpawnSpinning(750, -50, kSpinUp, 0, 500);
     }},
    {123000, 132000, kWaveTimer, 4000, 0,
     [](Flow& f) {
       f.spinCraft_->SpawnSpinning(50, -50, kSpinDown, 1, 500);
       f.spinCraft_->SpawnSpinning(750, -50, kSpinDown, 0, 500);
     }},
};

ZeltanaStageFlow::ZeltanaStageFlow() : StageFlow(kZeltanaStage) {
  boss_ = CreateZeltanaBoss();
  sideCats_ = CreateZeltanaSideCat();
  diveCraft_ = CreateDivingCraft(kZeltanaDiveCraft, kZeltanaDiveCraftRoute, kZeltanaArcShot);
  spinCraft_ = CreateZeltanaSpinCraft();
  parades_ = CreateZeltanaCatParade();
  spheres_ = CreateZeltanaBlueSphere();
  Build();
}

void ZeltanaStageFlow::ResetStageGlobals() {
  // The base reset runs first; the two zeltana-only flags are then cleared here.
  StageFlow::ResetStageGlobals();
  g_zeltanaWorldRemake = 0;
  g_zeltanaArrowRelease = 0;
}

EnginePtr<ZeltanaStageFlow> CreateZeltanaStageFlow() { return CreateObject<ZeltanaStageFlow>(); }
