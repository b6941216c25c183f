/*
 * Runs stage ulmika's enemy schedule on the shared StageFlow script. The constructor creates the
 * boss and one controller per wave kind before Build(). Each frame, SpawnWaves shows the trap
 * warning while the stage time is inside its window, then runs the seven timeline rows. Those rows
 * call the Spawn methods, which hand each spawn to its controller. Two pieces of state are shared
 * by the rows: the trap row hides the warning sprite every time it fires, and crosserCount_ grows
 * with each crosser so that its parity picks the crosser's side.
 */
#include "stages/ulmika/ulmika_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

// Starts at zero; kUlmikaStage hands its address to StageFlow as bossDead.
uint8_t g_ulmikaBossDefeated = 0;

namespace {

// The stage's table for the shared flow; the boss warning starts at 94000 and holds at 97000, both
// before bossTime 99000, which midBossEnd matches.
constexpr StageConfig kUlmikaStage{
    .stage = kStageUlmika,
    .background = "bg_space",
    .music = "bgm_ulmika",
    .midBossWord = "ulmika",
    .stageRate = 100,
    .partnerPointGain = 30,
    .bossTime = 99000,
    .timeLimit = 600000,
    .warningStart = 94000,
    .warningHold = 97000,
    .midBossEnd = 99000,
    .musicPeriod = 162000,
    .bossDead = &g_ulmikaBossDefeated,
};

// The trap warning: shown in every frame of its window, hidden by each trap.
constexpr int32_t kWarningFrom = 31500;
// Both bounds are exclusive in SpawnWaves, so at exactly 31500 or 34500 the warning is not shown.
constexpr int32_t kWarningTo = 34500;
constexpr int kWarningLayer = 5;
constexpr int kWarningX = 400;
constexpr int kWarningY = 300;

// The integer width is halved before the cast, so an odd width such as 801 gives 400.0.
float HalfWidth() { return static_cast<float>(g_engine->GetScreenWidth() / 2); }
float HalfHeight() { return static_cast<float>(g_engine->GetScreenHeight() / 2); }

}  // namespace

using Flow = UlmikaStageFlow;

// The warning between the trios and the traps is not a row: it is shown in
// every frame of its window (SpawnWaves), on no timer.
const TimelineRow<Flow> UlmikaStageFlow::kTimeline[7] = {
    {5000, 15000, kWaveTimer, 2000, 800,
     [](Flow& f) {
       // r1 places y and r2 places x. With r1 = r2 = 0.5 on a 600-high screen, the row trio starts
       // at x = -250, y = 450: always left of the screen and in its lower half.
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.SpawnRowTrio(-(400 * r2 + 50), HalfHeight() + r1 * HalfHeight());
     }},
    {17000, 30000, kWaveTimer, 4000, 0,
     [](Flow& f) {
       // Three sprayers in a line at x 200, 400 and 600, all 100 above the top edge.
       f.SpawnSprayer(400, -100);
       f.SpawnSprayer(200, -100);
       f.SpawnSprayer(600, -100);
     }},
    {19000, 30000, kExtraWaveTimer, 4000, 0,
     [](Flow& f) {
       // A second timer starting 2000 later fills the gaps at x 300 and 500, so the two rows
       // alternate.
       f.SpawnSprayer(300, -100);
       f.SpawnSprayer(500, -100);
     }},
    {34500, 47500, kWaveTimer, 1000, 1000,
     [](Flow& f) {
       // Every trap spawn re-hides the warning that SpawnWaves keeps showing during its window.
       f.trapWarning_->SetVisible(VARIANT_FALSE);
       // x is drawn from 0 up to 800.
       f.SpawnTrap(800 * f.NextRandom(), -100);
     }},
    {48500, 62000, kWaveTimer, 1200, 300,
     [](Flow& f) {
       // Raised before use, so the first crosser sees 2 and gets side 0, the next sees 3 and gets
       // side 1, alternating after that.
       f.crosserCount_ += 1;
       f.SpawnCrosser(-50, 250 * f.NextRandom() + 50, f.crosserCount_ % 2);
     }},
    {63000, 76000, kWaveTimer, 1400, 0, [](Flow& f) { f.SpawnSprayer(800 * f.NextRandom(), -100); }},
    {78000, 90000, kWaveTimer, 1800, 600,
     [](Flow& f) {
       // Column trios start in the right half of the screen, between 50 and 350 above the top.
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.SpawnColumnTrio(HalfWidth() + r2 * HalfWidth(), -(300 * r1 + 50));
     }},
};

// Every controller is created before Build() runs.
UlmikaStageFlow::UlmikaStageFlow() : StageFlow(kUlmikaStage) {
  boss_ = CreateUlmikaBoss();
  traps_ = CreateUlmikaTrap();
  crossers_ = CreateUlmikaCrosser();
  sprayers_ = CreateUlmikaSprayer();
  columnTrios_ = CreateUlmikaColumnTrio();
  rowTrios_ = CreateUlmikaRowTrio();
  Build();
}

void UlmikaStageFlow::BuildOwnSprites() {
  // Created hidden at (400, 300) on layer 5; only SpawnWaves makes it visible.
  trapWarning_ = g_engine->CreateNamedSprite("wana_warning", "wana_warning", kWarningLayer, kWarningX, kWarningY);
  trapWarning_->SetVisible(VARIANT_FALSE);
}

void UlmikaStageFlow::SpawnWaves() {
  const int32_t t = StageTime();
  // Shown on every frame inside the window, with no timer.
  if (kWarningFrom < t && t < kWarningTo) trapWarning_->SetVisible(VARIANT_TRUE);
  // Runs after the warning check, so a trap row firing in the same frame hides the warning last.
  RunTimeline<UlmikaStageFlow>(*this, kTimeline);
}

void UlmikaStageFlow::SpawnTrap(float x, float y) { traps_->Spawn(x, y); }
void UlmikaStageFlow::SpawnCrosser(float x, float y, int side) { crossers_->Spawn(x, y, side); }
void UlmikaStageFlow::SpawnSprayer(float x, float y) { sprayers_->Spawn(x, y); }

void UlmikaStageFlow::SpawnColumnTrio(float x, float y) { columnTrios_->Spawn(x, y); }
void UlmikaStageFlow::SpawnRowTrio(float x, float y) { rowTrios_->Spawn(x, y); }

// The boss controller is created once in the constructor and reused here.
void UlmikaStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

// Builds the flow through the engine's object factory.
EnginePtr<UlmikaStageFlow> CreateUlmikaStageFlow() { return CreateObject<UlmikaStageFlow>(); }
