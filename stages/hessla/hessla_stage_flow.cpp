/*
 * Builds hessla's stage flow from three parts: a StageConfig table handed to the StageFlow base, a
 * seven-row timeline that SpawnWaves runs, and the six controllers the rows spawn through. Each
 * row's lambda reaches the controllers, the random source and two wave counters through the Flow
 * reference it is given. The constructor creates every controller before it calls Build().
 * ResetStageGlobals chains to the base first and then clears hessla's companion flag.
 */
#include "stages/hessla/hessla_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/hessla/hessla_kinds.h"

// The config below points at this byte through bossDead, so the shared flow reads the same flag
// the boss sets.
uint8_t g_hesslaBossDead = 0;

namespace {

constexpr StageConfig kHesslaStage{
    .stage = kStageHessla,
    .background = "bg_sand",
    .music = "bgm_hessla",
    .midBossWord = "zeltana",
    .stageRate = 140,
    .partnerPointGain = 50,
    .bossTime = 101000,
    .timeLimit = 420000,
    .warningStart = 97000,
    .warningHold = 100000,
    .midBossEnd = 100000,
    .musicPeriod = 130000,
    .bossDead = &g_hesslaBossDead,
    .stageBonusShown = false,
};

// Flyers' sides: either at random.
constexpr int kSideEither = 2;
// The two values passed as fromBottom; any nonzero value makes HesslaSmokerCat::Spawn mirror the
// cat about y 600.
constexpr int kSmokerFromTop = 0;
constexpr int kSmokerFromBottom = 1;
// Both cats of a pair get this stop line and y -50. The bottom cat is mirrored, so it starts at
// 650 and stops at 100.
constexpr int kSmokerStopY = 500;

}  // namespace

using Flow = HesslaStageFlow;

// The length 7 must match the declaration of kTimeline in the header.
const TimelineRow<Flow> HesslaStageFlow::kTimeline[7] = {
    // Pairs of ghosts marching from the top corners toward the middle.
    {5000, 14000, kWaveTimer, 1000, 0,
     [](Flow& f) {
       // The counter is bumped before it is read, so the first pair uses n = 1.
       f.ghostPairs_ += 1;
       const int32_t n = f.ghostPairs_;
       // Pair n stands at (80n, 60n) and (800 − 80n, 60n). For example, the third pair is at (240,
       // 180) and (560, 180), so each pair is lower and nearer the middle.
       f.ghosts_->Spawn(static_cast<float>(80 * n), static_cast<float>(60 * n));
       f.ghosts_->Spawn(static_cast<float>(800 - 80 * n), static_cast<float>(60 * n));
     }},
    {15000, 25000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       // Both flyers enter at x -50, one at y 30 and one at y 120. Each picks its side at random.
       f.flyers_->Spawn(-50, 30, kSideEither);
       f.flyers_->Spawn(-50, 120, kSideEither);
     }},
    {27000, 35000, kWaveTimer, 700, 400, [](Flow& f) { f.droppers_->Spawn(800 * f.NextRandom(), -50); }},
    {37000, 49000, kWaveTimer, 2500, 1200,
     [](Flow& f) {
       // One draw serves both cats, so the pair shares an x column.
       const float x = 800 * f.NextRandom();
       f.smokers_->Spawn(x, -50, kSmokerStopY, kSmokerFromTop);
       f.smokers_->Spawn(x, -50, kSmokerStopY, kSmokerFromBottom);
     }},
    {50000, 68000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       // The first draw goes to y and the second to x. Swapping the two lines would change where
       // ghosts appear for the same random sequence.
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.ghosts_->Spawn(800 * r2, 600 * r1);
     }},
    // A file of three droppers, each file further left.
    {52000, 68000, kExtraWaveTimer, 2000, 800,
     [](Flow& f) {
       f.dropperFiles_ += 1;
       // File k sits at x 800 − 80k: 720 for the first file, 640 for the second. Its three
       // droppers are stacked 100 px apart above the top edge.
       const auto x = static_cast<float>(800 - 80 * f.dropperFiles_);
       f.droppers_->Spawn(x, -50);
       f.droppers_->Spawn(x, -150);
       f.droppers_->Spawn(x, -250);
     }},
    // A chain from one of the four corners.
    {70000, 90000, kWaveTimer, 1000, 500,
     [](Flow& f) {
       // Each quarter of q's range picks one corner and its code 1 to 4. For example, q = 3 gives
       // the lower-left corner (-50, 560) with code 2.
       const float q = 8 * f.NextRandom();
       if (q < 2) {
         f.chains_->Spawn(-50, 40, 1);
       } else if (q < 4) {
         f.chains_->Spawn(-50, 560, 2);
       } else if (q < 6) {
         f.chains_->Spawn(850, 40, 3);
       } else {
         f.chains_->Spawn(850, 560, 4);
       }
     }},
};

HesslaStageFlow::HesslaStageFlow() : StageFlow(kHesslaStage) {
  boss_ = CreateHesslaBoss();
  smokers_ = CreateHesslaSmokerCat();
  flyers_ = CreateCrossingFlyer(kHesslaFlyer);
  ghosts_ = CreateHesslaGhostCat();
  droppers_ = CreateBandDropper(kHesslaDropper);
  chains_ = CreateHesslaChain();
  // Build runs last, after every controller it may use has been created.
  Build();
}

void HesslaStageFlow::ResetStageGlobals() {
  // The base globals are reset first, then hessla's own flag.
  StageFlow::ResetStageGlobals();
  g_hesslaCompanionVisible = 0;
}

EnginePtr<HesslaStageFlow> CreateHesslaStageFlow() { return CreateObject<HesslaStageFlow>(); }
