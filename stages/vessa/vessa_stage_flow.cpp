/*
 * Builds stage vessa's flow on the shared stage script. It has a config row of timings and assets,
 * and a seven-row timeline whose actions spawn waves through the stage's controllers and step the
 * counters. The constructor creates the boss and every controller before calling Build.
 */
#include "stages/vessa/vessa_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/vessa/vessa_kinds.h"

// The config holds its address as bossDead.
uint8_t g_vessaBossDead = 0;

namespace {

constexpr StageConfig kVessaStage{
    .stage = kStageVessa,
    .background = "bg_ocean",
    .music = "bgm_vessa",
    .midBossWord = "zeltana",
    .stageRate = 140,
    .partnerPointGain = 50,
    .bossTime = 120000,
    .timeLimit = 600000,
    .warningStart = 114000,
    .warningHold = 117000,
    .midBossEnd = 120000,
    .musicPeriod = 197000,
    .bossDead = &g_vessaBossDead,
    // Vessa alone keeps its score number and red filter at their own size.
    .scoreNumberScale = 0,
    .redFilterScale = 0,
};

// Surfers' sides: 0 at x, 1 at 800 − x, 2 either at random.
constexpr int kSideLeft = 0;
constexpr int kSideRight = 1;
constexpr int kSideEither = 2;

}  // namespace

using Flow = VessaStageFlow;

// The 18000–22000 row uses kExtraWaveTimer rather than kWaveTimer, so it runs alongside the
// airplanes of that span.
const TimelineRow<Flow> VessaStageFlow::kTimeline[7] = {
    {5000, 18000, kWaveTimer, 1000, 0, &Flow::SurferAnywhere},
    {18000, 30000, kWaveTimer, 600, 400, [](Flow& f) { f.airplanes_->Spawn(400, -100); }},
    {18000, 22000, kExtraWaveTimer, 1500, 0, &Flow::SurferAnywhere},
    {34000, 46000, kWaveTimer, 600, 0, [](Flow& f) { f.balls_->Spawn(50, -50); }},
    {49000, 61000, kWaveTimer, 1300, 0,
     [](Flow& f) {
       // surferRowY_ starts at 20, so the first pair rides at 70 and each later pair 50 px lower.
       f.surferRowY_ += 50;
       const auto row = static_cast<float>(f.surferRowY_);
       f.surfers_->Spawn(-100, row, kSideLeft);
       f.surfers_->Spawn(-100, row, kSideRight);
     }},
    {65000, 77000, kWaveTimer, 700, 0,
     [](Flow& f) {
       f.airplaneColumnX_ += 60;
       f.airplanes_->Spawn(static_cast<float>(f.airplaneColumnX_), -100);
     }},
    {80000, 102000, kMidBossTimer, 3000, 2000,
     [](Flow& f) {
       // Pair n enters at x = 60n − 300 heading right and at 1100 − 60n heading left. For n = 0
       // the turn points are −50 and 850, and each later pair turns 60 px further in.
       const auto n = static_cast<float>(f.troupeCount_);
       f.catTroupes_->Spawn(60 * n - 300, 100, 0);
       f.catTroupes_->Spawn(1100 - 60 * n, 100, 1);
       f.troupeCount_ += 1;
     }},
};

void VessaStageFlow::SurferAnywhere(Flow& flow) {
  const float y = static_cast<float>(g_engine->GetScreenHeight()) * flow.NextRandom();
  flow.surfers_->Spawn(-100, y, kSideEither);
}

VessaStageFlow::VessaStageFlow() : StageFlow(kVessaStage) {
  boss_ = CreateVessaBoss();
  airplanes_ = CreateRingDiver(kVessaAirplane);
  surfers_ = CreateVessaSurferEnemy();
  balls_ = CreateVessaBallEnemy();
  beamers_ = CreateVessaBeamerEnemy();
  catTroupes_ = CreateVessaCatTroupeEnemy();
  Build();
}

EnginePtr<VessaStageFlow> CreateVessaStageFlow() { return CreateObject<VessaStageFlow>(); }
