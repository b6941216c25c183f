/*
 * Builds stage 41's flow from the shared StageFlow script. The constructor creates the boss and
 * the five enemy controllers before calling Build. SpawnWaves hands the seven-row timeline to
 * RunTimeline, and each row's lambda calls back into this flow to spawn enemies. Those lambdas
 * share the flow's random draws and its two counters, eyeColumns_ and spiderPairs_, which only
 * grow, so each later firing of a wave places its enemies further along.
 */
#include "stages/ormo/ormo_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/kit/flow/corner_spawn.h"
#include "stages/ormo/ormo_boss.h"

// Starts at zero; the stage config passes its address to StageFlow as bossDead.
uint8_t g_ormoBossDead = 0;

namespace {

constexpr StageConfig kOrmoStage{
    .stage = kStageOrmo,
    .background = "bg_ocean",
    .music = "bgm_ormo",
    .midBossWord = "ormo",
    .stageRate = 110,
    .partnerPointGain = 30,
    .bossTime = 107000,
    .timeLimit = 600000,
    .warningStart = 102000,
    .warningHold = 105000,
    .midBossEnd = 107000,
    .musicPeriod = 197000,
    .bossDead = &g_ormoBossDead,
};

// Radians added to or taken from the outer wheels' heading in a fan.
constexpr float kFanStep = 0.3f;
// Vertical gap in pixels between the middle wheel of a fan and each outer wheel.
constexpr float kFanSpacing = 80;
constexpr float kColumnStep = 80;

}  // namespace

using Flow = OrmoStageFlow;

const TimelineRow<Flow> OrmoStageFlow::kTimeline[7] = {
    {5000, 13000, kWaveTimer, 3000, 1200, [](Flow& f) { f.SpawnWheelFan(0, 1.57f); }},
    {13000, 21000, kWaveTimer, 3000, 1200, [](Flow& f) { f.SpawnWheelFan(800, 4.71f); }},
    {25000, 38000, kWaveTimer, 1500, 500,
     [](Flow& f) {
       // The two eyes mirror each other about y = 300: a draw of y = 150 puts them at 150 and 450,
       // both in the same column.
       const float y = 600 * f.NextRandom();
       // The counter starts at 1, so the columns fall at x = 80, 160, 240 and so on.
       const float x = kColumnStep * static_cast<float>(f.eyeColumns_);
       f.eyes_->Spawn(x, y);
       f.eyes_->Spawn(x, 600 - y);
       f.eyeColumns_ += 1;
     }},
    {40000, 51000, kWaveTimer, 1800, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       // Integer half of the screen height; on a 600-high screen the doll's y falls between 300
       // and 600, and its x between -450 and -50.
       const auto half = static_cast<float>(g_engine->GetScreenHeight() / 2);
       f.dolls_->Spawn(-(400 * r2 + 50), half * r1 + half);
     }},
    {52000, 73000, kWaveTimer, 2300, 500,
     [](Flow& f) {
       // The first pair has step 80: one spider at (80, -100) crawling down and one at x = 720
       // from below, following Spawn's fromBelow rule.
       const float step = kColumnStep * static_cast<float>(f.spiderPairs_);
       f.spiders_->Spawn(step, -100, 0);
       f.spiders_->Spawn(800 - step, -100, 1);
       f.spiderPairs_ += 1;
     }},
    {74000, 82000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       f.eyes_->Spawn(800 * r2, 600 * r1);
     }},
    {84000, 97000, kWaveTimer, 1800, 600,
     [](Flow& f) {
       // q falls in [0, 8) and goes with a second draw to CornerSpawnFor, which chooses the
       // position and heading.
       const float q = 8 * f.NextRandom();
       const CornerSpawn corner = CornerSpawnFor(q, f.NextRandom());
       f.wheels_->Spawn(corner.x, corner.y, corner.heading);
     }},
};

OrmoStageFlow::OrmoStageFlow() : StageFlow(kOrmoStage) {
  boss_ = CreateOrmoBoss();
  spiders_ = CreateOrmoSpider();
  eyes_ = CreateOrmoEye();
  wheels_ = CreateOrmoWheel();
  wheels2_ = CreateOrmoWheel2();
  dolls_ = CreateOrmoDoll();
  Build();
}

OrmoStageFlow::~OrmoStageFlow() = default;

void OrmoStageFlow::SpawnWheelFan(float x, float heading) {
  // A y of 80 to 520 keeps both outer wheels, at y ± 80, between 0 and 600.
  const float y = 440 * NextRandom() + 80;
  // The outer two lean 0.3 rad toward each other's side of the middle one.
  const float lean = x == 0 ? kFanStep : -kFanStep;
  wheels2_->Spawn(x, y, heading);
  wheels2_->Spawn(x, y - kFanSpacing, heading + lean);
  wheels2_->Spawn(x, y + kFanSpacing, heading - lean);
}

// Each call lets the timeline decide which rows fire now.
void OrmoStageFlow::SpawnWaves() { RunTimeline<OrmoStageFlow>(*this, kTimeline); }

void OrmoStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

EnginePtr<OrmoStageFlow> CreateOrmoStageFlow() { return CreateObject<OrmoStageFlow>(); }
