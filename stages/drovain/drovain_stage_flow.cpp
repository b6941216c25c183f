/*
 * Schedules drovain's stage. The constructor creates the boss and the enemy controllers and then
 * calls Build, and each timeline row's callback spawns a wave through those controllers. Ellipse
 * and Cats are helpers the rows share. ringAngle_ and waveCounter_ carry state from one spawn to
 * the next.
 */
#include "stages/drovain/drovain_stage_flow.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// Drovain's HUD keeps the pictures' own sizes.
constexpr StageConfig kDrovainStage{
    .stage = kStageDrovain,
    .background = "bg_white",
    .music = "bgm_drovain",
    .midBossWord = "drovain",
    .stageRate = 150,
    .partnerPointGain = 60,
    .bossTime = 135000,
    .timeLimit = 600000,
    .warningStart = 130000,
    .warningHold = 134000,
    .midBossEnd = 135000,
    .musicPeriod = 119000,
    .bossDead = &g_drovainBossDead,
    .scoreNumberScale = 0,
    .redFilterScale = 0,
};

constexpr float kEllipseStep = 0.314f;
constexpr int kRingFizzals = 20;
constexpr int kScatterFizzals = 20;
constexpr int kEasyFewerScattered = 8;

}  // namespace

using Flow = DrovainStageFlow;

// Rows 1-7 and 9 share the wave timer, rows 8 and 10 the other one.
const TimelineRow<Flow> DrovainStageFlow::kTimeline[10] = {
    {5000, 18000, kWaveTimer, 2000, 800,
     [](Flow& f) {
       // x is truncated to whole pixels; with NextRandom 0.5 the middle clown is at 400 and its
       // neighbours at 320 and 480.
       const float x0 = static_cast<float>(static_cast<int>(600 * f.NextRandom() + 100));
       f.clowns_->Spawn(x0, -100);
       f.clowns_->Spawn(x0 - 80, -100);
       f.clowns_->Spawn(x0 + 80, -100);
     }},
    {20000, 40000, kWaveTimer, 4000, 0,
     [](Flow& f) {
       // waveCounter_ rises each wave and draws the pairs together: n 0 puts them at y 550 and 50,
       // n 2 at 390 and 210.
       const auto n = static_cast<float>(f.waveCounter_);
       f.bzts_->Spawn(-50, 550 - 80 * n, 1);
       f.bzts_->Spawn(-50, 80 * n + 50, 2);
       f.bzts_->Spawn(850, 550 - 80 * n, 3);
       f.bzts_->Spawn(850, 80 * n + 50, 4);
       f.waveCounter_ += 1;
     }},
    {44000, 55000, kWaveTimer, 1000, 500, [](Flow& f) { f.Cats(-150); }},
    {57000, 67000, kWaveTimer, 500, 0, [](Flow& f) { f.Ellipse(kQuarterTurn, kEllipseStep); }},
    {67000, 77000, kWaveTimer, 500, 0, [](Flow& f) { f.Ellipse(4.71f, -kEllipseStep); }},
    {79000, 95000, kWaveTimer, 1400, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       const auto half = static_cast<float>(g_engine->GetScreenWidth() / 2);
       // Right half only, above the top: with width 800, r2 0.5 and r1 0.5 the apple starts at
       // (600, −200).
       f.apples_->Spawn(half + r2 * half, -(300 * r1 + 50), 0);
     }},
    {98000, 110000, kWaveTimer, 2000, 0, [](Flow& f) { f.clowns_->Spawn(800 * f.NextRandom(), -100); }},
    {98000, 110000, kExtraWaveTimer, 4500, 0,
     [](Flow& f) {
       const float cx = 800 * f.NextRandom();
       const float cy = 600 * f.NextRandom();
       for (int i = 0; i < kRingFizzals; ++i) {
         const float theta = static_cast<float>(i) * kFullTurn / kRingFizzals;
         // Each fizzal faces θ + π/2, along the ellipse; i 5 gives θ = π/2 and a fizzal at (cx, cy
         // + 150).
         f.fizzals_->Spawn(cx + 200 * std::cos(theta), cy + 150 * std::sin(theta), theta + kQuarterTurn);
       }
     }},
    {112000, 125000, kWaveTimer, 2000, 800, [](Flow& f) { f.Cats(-250); }},
    {112000, 125000, kExtraWaveTimer, 5500, 0,
     [](Flow& f) {
       // 20 less 8 per g_difficulty, so 20, 12 and 4 at difficulty 0, 1 and 2, each at a random
       // spot and facing.
       for (int i = 0; i < kScatterFizzals - kEasyFewerScattered * g_difficulty; ++i) {
         const float r1 = f.NextRandom();
         const float r2 = f.NextRandom();
         const float r3 = f.NextRandom();
         f.fizzals_->Spawn(800 * r3, 600 * r2, kFullTurn * r1);
       }
     }},
};

DrovainStageFlow::DrovainStageFlow() : StageFlow(kDrovainStage) {
  boss_ = CreateDrovainBoss();
  clowns_ = CreateDrovainClown();
  fizzals_ = CreateDrovainFizzal();
  cats_ = CreateDrovainCat();
  apples_ = CreateDrovainApple();
  bzts_ = CreateDrovainBzt();
  Build();
}

// A fizzal on the ellipse about the centre, facing along it; the next comes
// `step` further round.
void DrovainStageFlow::Ellipse(float turn, float step) {
  // ringAngle_ is never reset here, so the −0.314 row carries on round from where the +0.314 row
  // stopped.
  const auto a = static_cast<double>(ringAngle_);
  fizzals_->Spawn(static_cast<float>(400 + 200 * std::cos(a)), static_cast<float>(300 + 150 * std::sin(a)),
                  ringAngle_ + turn);
  ringAngle_ += step;
}

// A cat from a bottom corner, climbing in after a random delay.
void DrovainStageFlow::Cats(float left) {
  const float r1 = NextRandom();
  const float r2 = NextRandom();
  const float r3 = NextRandom();
  // Side is 2·r2 + 1 truncated, so 1 or 2 while r2 stays below 1; with left −150 and r3 0.5, x is
  // −75, which side 2 mirrors to 875.
  cats_->Spawn(150 * r3 + left, 700, static_cast<int32_t>(2 * r2 + 1), static_cast<int32_t>(3000 * r1));
}

void DrovainStageFlow::ResetStageGlobals() {
  StageFlow::ResetStageGlobals();
  // Zeroes the feather step so a new run starts at hold, not at the dead value 100 left by an
  // earlier boss death.
  g_drovainFeatherStep = 0;
}

EnginePtr<DrovainStageFlow> CreateDrovainStageFlow() { return CreateObject<DrovainStageFlow>(); }
