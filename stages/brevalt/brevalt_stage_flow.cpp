/*
 * Builds stage brevalt's flow from the shared stage script: a fixed StageConfig, a nine-row
 * timeline whose lambdas spawn waves through five controllers, and a reset of the stage's globals.
 * The constructor creates every controller and then calls Build(). SpawnWaves hands kTimeline to
 * RunTimeline, and each row's lambda reaches the controllers through the flow passed to it. Two
 * rows also advance the flow's own counters, singerRow_ and maidStep_, so their spawn places shift
 * from tick to tick.
 */
#include "stages/brevalt/brevalt_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/brevalt/brevalt_kinds.h"
#include "stages/brevalt/brevalt_mossalt.h"

// Starts at 0; the config hands its address to the shared script as bossDead.
uint8_t g_brevaltBossDead = 0;

namespace {

constexpr StageConfig kBrevaltStage{
    .stage = kStageBrevalt,
    .background = "bg_sand",
    .music = "bgm_brevalt",
    .midBossWord = "brevalt",
    .stageRate = 100,
    .partnerPointGain = 30,
    .bossTime = 103000,
    .timeLimit = 600000,
    .warningStart = 98000,
    .warningHold = 101000,
    .midBossEnd = 100000,
    .musicPeriod = 137000,
    .bossDead = &g_brevaltBossDead,
};

// Sides of the singers and sailors: 0 at x from the left, 1 at 800 − x from
// the right, 2 either at random.
constexpr int kSideLeft = 0;
constexpr int kSideRight = 1;
// Passed only by the third wave, so each of its singers draws its own side.
constexpr int kSideEither = 2;

// Maid paths: 1 to 4, or 5 for one drawn by the trio.
constexpr int kPathDrawn = 5;

// The width is halved as an integer before the cast, so an odd width such as 801 gives 400, not
// 400.5.
float HalfWidth() { return static_cast<float>(g_engine->GetScreenWidth() / 2); }

}  // namespace

using Flow = BrevaltStageFlow;

// One wave timer serves all nine waves.
const TimelineRow<Flow> BrevaltStageFlow::kTimeline[9] = {
    {5000, 12000, kWaveTimer, 2000, 1000,
     [](Flow& f) {
       // Two divers per tick, at x 300 and x 500, both starting 50 px above y 0.
       f.divers_->Spawn(300, -50);
       f.divers_->Spawn(500, -50);
     }},
    {12000, 16000, kWaveTimer, 1400, 0, [](Flow& f) { f.divers_->Spawn(400, -50); }},
    {20000, 30000, kWaveTimer, 1500, 0, [](Flow& f) { f.singers_->Spawn(-50, f.NextRandom() * 200, kSideEither); }},
    {34000, 47000, kWaveTimer, 1100, 800,
     [](Flow& f) { f.maids_->Spawn(HalfWidth() + f.NextRandom() * HalfWidth(), -50, kPathDrawn); }},
    {51000, 55000, kWaveTimer, 500, 0, [](Flow& f) { f.sailors_->Spawn(50, -50, kSideLeft); }},
    {57000, 62000, kWaveTimer, 500, 0, [](Flow& f) { f.sailors_->Spawn(50, -50, kSideRight); }},
    {65000, 71000, kWaveTimer, 1000, 500,
     [](Flow& f) {
       // r1 is drawn before r2, so r1 sets the height and r2 the column; with r1 0.5 and r2 0.25
       // the diver starts at (200, −75).
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.divers_->Spawn(r2 * 800, -50 - r1 * 50);
     }},
    {74000, 84000, kWaveTimer, 1800, 1000,
     [](Flow& f) {
       // Each tick moves the two maid columns 50 px toward each other: step 1 puts them at 750 and
       // 450, and step 4 at 600 and 600, where they meet.
       const auto m = static_cast<float>(f.maidStep_);
       f.maids_->Spawn(800 - 50 * m, -300, 1);
       f.maids_->Spawn(400 + 50 * m, -300, 2);
       f.maids_->Spawn(800 - 50 * m, -300, 3);
       f.maids_->Spawn(400 + 50 * m, -300, 4);
       // Advanced after the spawns so that the first tick uses step 1.
       f.maidStep_ += 1;
     }},
    {87000, 95000, kWaveTimer, 1200, 0,
     [](Flow& f) {
       // singerRow_ starts at 1, so the pairs come in at heights 30, 60, 90 and so on.
       const auto y = static_cast<float>(30 * f.singerRow_);
       f.singers_->Spawn(-50, y, kSideLeft);
       f.singers_->Spawn(-50, y, kSideRight);
       f.singerRow_ += 1;
     }},
};

// The controllers must all be created before Build() runs.
BrevaltStageFlow::BrevaltStageFlow() : StageFlow(kBrevaltStage) {
  boss_ = CreateBrevaltBoss();
  singers_ = CreateSinger(kBrevaltSinger);
  sailors_ = CreateFanBall(kBrevaltSailor);
  maids_ = CreateBrevaltMaidTrio();
  divers_ = CreateBrevaltSuitDiver();
  Build();
}

void BrevaltStageFlow::ResetStageGlobals() {
  // The shared globals are reset first; the brevalt flag is cleared after them.
  StageFlow::ResetStageGlobals();
  g_brevaltCoinBurst = 0;
}

EnginePtr<BrevaltStageFlow> CreateBrevaltStageFlow() { return CreateObject<BrevaltStageFlow>(); }
