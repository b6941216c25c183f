/*
 * Drives stage lirune: a table of eight timed waves picks which spawn helper runs. The helpers
 * keep counters that move later volleys or pairs. The constructor creates the boss and one
 * controller for each enemy kind before Build. ResetStageGlobals also clears the stage's arrow
 * mode.
 */
#include "stages/lirune/lirune_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

namespace {

constexpr StageConfig kLiruneStage{
    .stage = kStageLirune,
    .background = "bg_sky2",
    .music = "bgm_lirune",
    .midBossWord = "zeltana",
    .stageRate = 180,
    .partnerPointGain = 90,
    .bossTime = 115000,
    .timeLimit = 360000,
    .warningStart = 110000,
    .warningHold = 113000,
    .midBossEnd = 110000,
    .musicPeriod = 50000,
    .bossDead = &g_liruneBossDead,
};

constexpr int kSideCatRows = 8;
constexpr float kSideCatRowHeight = 80;
constexpr int kOutwardPairs = 7;

}  // namespace

using Flow = LiruneStageFlow;

// Ordered by start time; the fourth and fifth windows overlap from 60 s to 65 s.
const TimelineRow<Flow> LiruneStageFlow::kTimeline[8] = {
    {5000, 15000, kWaveTimer, 1200, 800, [](Flow& f) { f.SpawnRooterVolley(); }},
    {18000, 30000, kWaveTimer, 1000, 800, [](Flow& f) { f.airplanes_->Spawn(800 * f.NextRandom(), -100, 0); }},
    {32000, 46000, kWaveTimer, 2500, 1500, [](Flow& f) { f.SpawnSideCats(); }},
    {48000, 65000, kWaveTimer, 500, 0,
     [](Flow& f) {
       // Drawing into locals fixes the order of the two draws, which C++ would leave unspecified
       // if they were written as call arguments.
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.bigBalls_->Spawn(800 * r2, 600 * r1);
     }},
    {60000, 75000, kExtraWaveTimer, 1000, 500,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.ovals_->Spawn(-100 * r2, 200 * r1, 2);
     }},
    {79000, 92000, kWaveTimer, 800, 800, [](Flow& f) { f.SpawnAirplanePair(); }},
    {95000, 100000, kExtraWaveTimer, 1500, 1000, [](Flow& f) { f.SpawnOvalVolley(0); }},
    {100000, 105000, kWaveTimer, 1500, 1000, [](Flow& f) { f.SpawnOvalVolley(1); }},
};

LiruneStageFlow::LiruneStageFlow() : StageFlow(kLiruneStage) {
  boss_ = CreateLiruneBoss();
  airplanes_ = CreateLiruneAirplane();
  sideCats_ = CreateLiruneSideCat();
  bigBalls_ = CreateLiruneBigBall();
  rooterCats_ = CreateLiruneRooterCat();
  ovals_ = CreateLiruneOval();
  // Build is called last, once every controller member is set.
  Build();
}

// Columns from below the screen, 300 px apart at first, closing in after
// every third volley.
void LiruneStageFlow::SpawnRooterVolley() {
  // Inset 0 for the first three volleys, 50 for the next three, 100 after. The first volley's
  // columns stand at 750 and 450, 300 apart; from the seventh on they stand at 650 and 550.
  const float inset = 50 * static_cast<float>(rooterVolleys_ < 3 ? 0 : rooterVolleys_ < 6 ? 1 : 2);
  rooterCats_->Spawn(750 - inset, -80, 3);
  rooterCats_->Spawn(450 + inset, -80, 4);
  rooterVolleys_ += 1;
}

// Both sides at once, on every row but one of the first seven.
void LiruneStageFlow::SpawnSideCats() {
  // A gap row from 1 to 7 is skipped, so row 8 at y 640 always spawns; rows sit 80 px apart from y
  // 80.
  const int gap = static_cast<int>(7 * NextRandom() + 1);
  for (int row = 1; row <= kSideCatRows; ++row) {
    if (row == gap) continue;
    const float y = kSideCatRowHeight * static_cast<float>(row);
    sideCats_->Spawn(-100, y, 0);
    sideCats_->Spawn(-100, y, 1);
  }
}

// Pairs move outward from the middle, then come back in and cross over.
void LiruneStageFlow::SpawnAirplanePair() {
  airplanePairs_ += 1;
  const float n = static_cast<float>(airplanePairs_);
  // Pairs 1 to 7 spread out from 350/450 to 50/750. Pair 8 restarts at 100/650, and each later
  // pair moves 50 px further inward.
  if (airplanePairs_ <= kOutwardPairs) {
    airplanes_->Spawn(400 - 50 * n, -100, 1);
    airplanes_->Spawn(400 + 50 * n, -100, 1);
  } else {
    airplanes_->Spawn(50 * (n - 6), -100, 1);
    airplanes_->Spawn(750 - 50 * (n - 6), -100, 1);
  }
}

// Three ovals a volley; the volley's count is its height (a pixel lower each time).
void LiruneStageFlow::SpawnOvalVolley(int side) {
  ovalVolleys_ += 1;
  // Three ovals at x -50, -100 and -150, all at a y equal to the volley count.
  for (int j = 1; j <= 3; ++j) ovals_->Spawn(-50 * static_cast<float>(j), static_cast<float>(ovalVolleys_), side);
}

void LiruneStageFlow::SpawnWaves() { RunTimeline<LiruneStageFlow>(*this, kTimeline); }

void LiruneStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

void LiruneStageFlow::ResetStageGlobals() {
  StageFlow::ResetStageGlobals();
  // The base reset runs first, then this stage's own global.
  g_liruneArrowMode = 0;
}

EnginePtr<LiruneStageFlow> CreateLiruneStageFlow() { return CreateObject<LiruneStageFlow>(); }
