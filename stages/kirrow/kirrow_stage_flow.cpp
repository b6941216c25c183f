/*
 * Stage kirrow's flow: a constant StageConfig gives the shared stage script its times, music and
 * both boss-dead flags, and the constructor creates the two bosses and five enemy controllers
 * before calling Build(). SpawnWaves runs an eleven-row timeline whose callbacks spawn enemies
 * through those controllers. The callbacks use the flow's NextRandom draws and clownColumn_, which
 * the clown rows carry from one tick to the next. BringInBoss places kirrow and tamberl at fixed x
 * values and ignores the x it is given.
 */
#include "stages/kirrow/kirrow_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

namespace {

constexpr StageConfig kKirrowStage{
    .stage = kStageKirrow,
    .background = "bg_sand",
    .music = "bgm_kirrow",
    .midBossWord = "kirrow",
    .stageRate = 190,
    .partnerPointGain = 90,
    .bossTime = 127000,
    .timeLimit = 600000,
    .warningStart = 122000,
    .warningHold = 126000,
    .midBossEnd = 127000,
    .musicPeriod = 137000,
    .bossDead = &g_kirrowBossDead,
    .secondBossDead = &g_tamberlBossDead,
};

// The bosses' entry columns, the same two x values that TwinSpiral's side step moves between.
constexpr float kKirrowX = 100, kTamberlX = 700;
constexpr float kClownStep = 100;
constexpr float kClownMirror = 800;
constexpr int kAppleDown = 3, kAppleUp = 4, kAppleRandom = 0;

}  // namespace

using Flow = KirrowStageFlow;

// Waves 4 and 5, and 9 and 11 with the others, run on their two timers.
const TimelineRow<Flow> KirrowStageFlow::kTimeline[11] = {
    {4500, 9000, kWaveTimer, 1000, 1000, [](Flow& f) { f.curses_->Spawn(-100, 50 + 250 * f.NextRandom(), 1); }},
    {9000, 13500, kWaveTimer, 1000, 1000, [](Flow& f) { f.curses_->Spawn(900, 50 + 250 * f.NextRandom(), 0); }},
    {15000, 22000, kWaveTimer, 1000, 0, [](Flow& f) { f.nekos_->Spawn(800 * f.NextRandom(), -100, 0); }},
    {23000, 35000, kWaveTimer, 1000, 0, [](Flow& f) { f.walls_->Spawn(-100, 50 + 300 * f.NextRandom(), 2); }},
    {28000, 35000, kExtraWaveTimer, 2000, 800,
     [](Flow& f) {
       for (int i = 0; i < 3; ++i) f.nekos_->Spawn(800 * f.NextRandom(), -100, 0);
     }},
    {37000, 48000, kWaveTimer, 2200, 0,
     [](Flow& f) {
       f.SpawnApples(kAppleDown);
       f.SpawnApples(kAppleUp);
     }},
    {50000, 60000, kWaveTimer, 2000, 0, [](Flow& f) { f.clowns_->Spawn(400, -100); }},
    {61000, 70000, kWaveTimer, 2000, 1000,
     [](Flow& f) {
       f.curses_->Spawn(900, 100, 0);
       f.curses_->Spawn(-100, 100, 1);
     }},
    {73000, 88000, kExtraWaveTimer, 3000, 0,
     [](Flow& f) {
       // Each tick spawns a pair and then moves the column 100 inward, giving 50/750, then
       // 150/650, then 250/550; the row at 102000 walks it back by the same step.
       f.SpawnClownPair();
       f.clownColumn_ += static_cast<int32_t>(kClownStep);
     }},
    {90000, 100000, kWaveTimer, 1200, 0, [](Flow& f) { f.SpawnApples(kAppleRandom); }},
    {102000, 117000, kExtraWaveTimer, 3000, 0,
     [](Flow& f) {
       f.SpawnClownPair();
       f.clownColumn_ -= static_cast<int32_t>(kClownStep);
     }},
};

KirrowStageFlow::KirrowStageFlow() : StageFlow(kKirrowStage) {
  kirrow_ = CreateKirrowBoss();
  tamberl_ = CreateTamberlBoss();
  curses_ = CreateKirrowCurseEnemy();
  walls_ = CreateKirrowWallEnemy();
  nekos_ = CreateKirrowNekoEnemy();
  apples_ = CreateKirrowAppleEnemy();
  clowns_ = CreateKirrowClownEnemy();
  Build();
}

// A file of apples from the right half of the screen, its turn line 50 to
// 350 px from its edge: r1 is drawn before r2.
void KirrowStageFlow::SpawnApples(int variant) {
  const float half = static_cast<float>(g_engine->GetScreenWidth() / 2);
  // The draws are taken in this order, r1 for the height and r2 for x, so swapping them changes
  // which random value lands where; with a width of 800, x falls in 400 to 800 and y in −50 to
  // −350.
  const float r1 = NextRandom();
  const float r2 = NextRandom();
  apples_->Spawn(half + half * r2, -(50 + 300 * r1), variant);
}

void KirrowStageFlow::SpawnClownPair() {
  const float column = static_cast<float>(clownColumn_);
  clowns_->Spawn(column, -100);
  clowns_->Spawn(kClownMirror - column, -100);
}

void KirrowStageFlow::BringInBoss(float, float y) {
  kirrow_->Appear(kKirrowX, y);
  tamberl_->Appear(kTamberlX, y);
}

EnginePtr<KirrowStageFlow> CreateKirrowStageFlow() { return CreateObject<KirrowStageFlow>(); }
