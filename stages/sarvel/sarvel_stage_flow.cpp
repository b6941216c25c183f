/*
 * Schedules stage sarvel. A config row gives its background, music, timings and boss-dead flag,
 * and nine timeline rows each pair a time window and timer with a lambda that spawns through the
 * controllers. The constructor creates every controller before Build(). SpawnWaves hands the rows
 * to RunTimeline, BringInBoss passes the boss its entry point, and the reset adds the companion
 * flag to the base's globals.
 */
#include "stages/sarvel/sarvel_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

namespace {

// bossDead points at the same flag as the boss kind's deadFlag.
constexpr StageConfig kSarvelStage{
    .stage = kStageSarvel,
    .background = "bg_sand",
    .music = "bgm_sarvel",
    .midBossWord = "sarvel",
    .stageRate = 200,
    .partnerPointGain = 90,
    .bossTime = 120000,
    .timeLimit = 360000,
    .warningStart = 115000,
    .warningHold = 119000,
    .midBossEnd = 120000,
    .musicPeriod = 54000,
    .bossDead = &g_sarvelBossDead,
};

constexpr float kMerikStep = 80;
constexpr float kSideRowStep = 80;

}  // namespace

using Flow = SarvelStageFlow;

const TimelineRow<Flow> SarvelStageFlow::kTimeline[9] = {
    {5000, 12000, kWaveTimer, 1800, 600,
     [](Flow& f) {
       // In the first row x = 80 × column + 400, so the pairs step right from x 400 by 80 px.
       const float x = kMerikStep * static_cast<float>(f.merikColumn_) + 400;
       f.meriks_->Spawn(x, -100, 3);
       f.meriks_->Spawn(x, -100, 1);
       f.merikColumn_ += 1;
     }},
    // Raised first, so its columns go on from where the first row stopped.
    {12000, 20000, kWaveTimer, 1800, 600,
     [](Flow& f) {
       f.merikColumn_ += 1;
       // For example, if merikColumn_ was left at 5, the first pair here stands at x 480.
       const float x = kMerikStep * static_cast<float>(f.merikColumn_);
       f.meriks_->Spawn(x, -100, 2);
       f.meriks_->Spawn(x, -100, 4);
     }},
    {23000, 35000, kWaveTimer, 1100, 400, [](Flow& f) { f.sideCats_->Spawn(-100, 400 * f.NextRandom() + 100, 2); }},
    {37000, 45000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       // The second cat mirrors the first about x 400.
       const float x = 800 * f.NextRandom();
       f.suitCats_->Spawn(x, -100);
       f.suitCats_->Spawn(800 - x, -100);
     }},
    {47000, 64000, kWaveTimer, 2000, 0, [](Flow& f) { f.secondTaigis_->Spawn(800 * f.NextRandom(), -100, 0); }},
    {48000, 65000, kExtraWaveTimer, 2000, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       // r1 is drawn first and sets the heading 0.25 − 0.5 × r1, which is 0.25 at r1 = 0 and −0.25
       // at r1 = 1. r2 sets x.
       f.twists_->Spawn(800 * r2, -100, 0.25f - 0.5f * r1);
     }},
    // Mirrored about x 600: the far column of each pair stands 400 px left of its x.
    {68000, 80000, kWaveTimer, 1800, 600,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       const float x = 400 * r1 + 400;
       // When r2 > 0.5, the pair takes places 1 and 2 instead of 3 and 4.
       const bool down = 10 * r2 > 5;
       f.meriks_->Spawn(x, -50, down ? 1 : 3);
       f.meriks_->Spawn(1200 - x, -50, down ? 2 : 4);
     }},
    // Trios at three points, three at once (two on easy); their stop lines part them.
    {81000, 95000, kWaveTimer, 4000, 0,
     [](Flow& f) {
       for (int i = 0; i < 3 - g_difficulty; ++i) {
         for (float x : {100.0f, 400.0f, 700.0f}) f.secondTaigis_->Spawn(x, -50, 0);
       }
     }},
    {100000, 112000, kWaveTimer, 1500, 500,
     [](Flow& f) {
       // The rows close in by 80 px a step: the top cat comes at y 50, 130, 210 and the bottom one
       // at 550, 470, 390.
       const float step = kSideRowStep * static_cast<float>(f.sideRow_);
       f.sideCats_->Spawn(-100, step + 50, 0);
       f.sideCats_->Spawn(-100, 550 - step, 1);
       f.sideRow_ += 1;
     }},
};

SarvelStageFlow::SarvelStageFlow() : StageFlow(kSarvelStage) {
  boss_ = CreateSarvelBoss();
  sideCats_ = CreateSarvelSideCatEnemy();
  twists_ = CreateSarvelTwistEnemy();
  meriks_ = CreateSarvelMerikEnemy();
  suitCats_ = CreateSarvelSuitCatEnemy();
  secondTaigis_ = CreateSarvelSecondTaigiEnemy();
  Build();
}

SarvelStageFlow::~SarvelStageFlow() = default;

void SarvelStageFlow::ResetStageGlobals() {
  StageFlow::ResetStageGlobals();
  // After the base reset, the companion flag goes back to 0 as well.
  g_sarvelTaigiActive = 0;
}

void SarvelStageFlow::SpawnWaves() { RunTimeline<SarvelStageFlow>(*this, kTimeline); }

void SarvelStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

EnginePtr<SarvelStageFlow> CreateSarvelStageFlow() { return CreateObject<SarvelStageFlow>(); }
