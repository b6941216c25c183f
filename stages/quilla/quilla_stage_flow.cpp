/*
 * Quilla's stage flow keeps a ten-row timeline that RunTimeline plays through. Each row carries a
 * lambda that spawns a wave through one of the enemy controllers made in the constructor. Two
 * counters carry over from call to call: walkerRow_ makes each walker start 100 px higher than the
 * one before, and flyerColumn_ moves the corner pairs right and then back. g_quillaBossDefeated is
 * passed to the stage config as bossDead.
 */
#include "stages/quilla/quilla_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

uint8_t g_quillaBossDefeated = 0;

namespace {

constexpr StageConfig kQuillaStage{
    .stage = kStageQuilla,
    .background = "bg_white",
    .music = "bgm_quilla",
    .midBossWord = "quilla",
    .stageRate = 120,
    .partnerPointGain = 40,
    .bossTime = 103000,
    .timeLimit = 600000,
    .warningStart = 98000,
    .warningHold = 101000,
    .midBossEnd = 103000,
    .musicPeriod = 75000,
    .bossDead = &g_quillaBossDefeated,
};

constexpr float kCraftColumnTop = -150;
constexpr float kCraftSpacing = 50;
constexpr float kCornerPairStep = 80;
constexpr float kCornerPairBase = -240;
constexpr float kCornerPairY = -50;

constexpr float kFieldWidth = 800;

// The height is halved as an integer before the cast, so an odd height such as 601 gives 300.
float HalfHeight() { return static_cast<float>(g_engine->GetScreenHeight() / 2); }

}  // namespace

using Flow = QuillaStageFlow;

const TimelineRow<Flow> QuillaStageFlow::kTimeline[10] = {
    {5000, 12000, kWaveTimer, 1200, 0,
     [](Flow& f) {
       // The two random values are drawn in a fixed order: r1 places y between 0 and 300, and r2
       // places x across the 800 px field.
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.coolers_->Spawn(kFieldWidth * r2, 300 * r1);
     }},
    {13000, 25000, kWaveTimer, 2000, 0, [](Flow& f) { f.SpawnCraftColumn(200); }},
    {14000, 26000, kExtraWaveTimer, 2000, 0, [](Flow& f) { f.SpawnCraftColumn(600); }},
    {28000, 40000, kWaveTimer, 2000, 500,
     [](Flow& f) {
       // walkerRow_ starts at 1, so the first walker appears at y 500, the next at 400, and so on,
       // each one coming in from x −50.
       f.walkers_->Spawn(-50, 600 - 100 * static_cast<float>(f.walkerRow_), 2);
       f.walkerRow_ += 1;
     }},
    {42000, 53000, kWaveTimer, 2000, 1000,
     [](Flow& f) { f.SpawnTrio(); }},
    {56000, 62000, kWaveTimer, 1300, 700,
     [](Flow& f) {
       f.SpawnCornerPair(1);
       // The column moves one step right on each pair in this row and one step back in the next
       // row.
       f.flyerColumn_ += 1;
     }},
    {63000, 70000, kWaveTimer, 1300, 700,
     [](Flow& f) {
       f.SpawnCornerPair(3);
       f.flyerColumn_ -= 1;
     }},
    {72000, 79000, kWaveTimer, 1500, 500,
     [](Flow& f) { f.SpawnTrio(); }},
    {80000, 90000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       // Each volley brings three crafts at random x positions, 100 px above the top of the
       // screen.
       for (int i = 0; i < 3; ++i) f.crafts_->Spawn(kFieldWidth * f.NextRandom(), -100, 0);
     }},
    {92000, 97000, kWaveTimer, 800, 0, [](Flow& f) { f.coolers_->Spawn(kFieldWidth * f.NextRandom(), 540); }},
};

QuillaStageFlow::QuillaStageFlow() : StageFlow(kQuillaStage) {
  boss_ = CreateQuillaBoss();
  walkers_ = CreateQuillaWalker();
  crafts_ = CreateQuillaCraft();
  cornerFlyers_ = CreateQuillaCornerFlyer();
  trios_ = CreateQuillaSlimeTrio();
  coolers_ = CreateQuillaCooler();
  Build();
}

void QuillaStageFlow::SpawnWaves() { RunTimeline<QuillaStageFlow>(*this, kTimeline); }

void QuillaStageFlow::SpawnCraftColumn(float x) {
  for (int i = 0; i < 3; ++i) crafts_->Spawn(x, kCraftColumnTop + kCraftSpacing * static_cast<float>(i), 0);
}

// From the left of the screen, 50 to 450 px out, on the lower half.
void QuillaStageFlow::SpawnTrio() {
  const float r1 = NextRandom();
  const float r2 = NextRandom();
  // For example, r2 = 0.5 gives x −250, off the left side; r1 = 0.5 with a height of 600 gives y
  // 450.
  trios_->Spawn(-(400 * r2 + 50), HalfHeight() + r1 * HalfHeight());
}

// Two flyers level at the top and the bottom of one side.
void QuillaStageFlow::SpawnCornerPair(int firstCorner) {
  // For example, column 1 gives x −160. With corners 1 and 2, one flyer starts at (−160, −50)
  // heading down and the other at (−160, 650) heading up. With corners 3 and 4, x is mirrored to
  // 960.
  const float x = kCornerPairStep * static_cast<float>(flyerColumn_) + kCornerPairBase;
  cornerFlyers_->Spawn(x, kCornerPairY, firstCorner);
  cornerFlyers_->Spawn(x, kCornerPairY, firstCorner + 1);
}

void QuillaStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

EnginePtr<QuillaStageFlow> CreateQuillaStageFlow() { return CreateObject<QuillaStageFlow>(); }
