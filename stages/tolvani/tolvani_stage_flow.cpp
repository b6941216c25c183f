/*
 * Stage tolvani's wave schedule. kTimeline's seven rows are passed to RunTimeline every frame from
 * SpawnWaves: two one-shot milestones, then five timed waves with start, end and interval in ms.
 * Each row's lambda spawns through one of the controllers made in the constructor. sideRow_ and
 * twistColumn_ live on the flow and carry from one call to the next. The spell banner is moved by
 * stage time on its own, before the timeline runs.
 */
#include "stages/tolvani/tolvani_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/flow/corner_spawn.h"
#include "stages/tolvani/tolvani_boss.h"

// Set by the boss when it dies; read through both the stage config and the boss kind.
uint8_t g_tolvaniBossDead = 0;

namespace {

constexpr StageConfig kTolvaniStage{
    .stage = kStageTolvani,
    .background = "bg_sky2",
    .music = "bgm_tolvani",
    .midBossWord = "tolvani",
    .stageRate = 170,
    .partnerPointGain = 70,
    .bossTime = 100000,
    .timeLimit = 600000,
    .warningStart = 96000,
    .warningHold = 99000,
    .midBossEnd = 100000,
    .musicPeriod = 119000,
    .bossDead = &g_tolvaniBossDead,
    .bossMilestones = 2,
};

// The spell banner: in from x 900 to 670 at 700 px/s, then fading and growing away.
constexpr int kBannerLayer = 8;
constexpr float kBannerX = 900, kBannerY = 70;
constexpr float kBannerStop = 670;
constexpr float kBannerSpeed = 700;
constexpr float kBannerGrowRate = 250;
// Banner slides in between 8.5 s and 10 s of stage time and grows away between 24 s and 26 s.
constexpr int32_t kBannerInFrom = 8500, kBannerInTo = 10000;
constexpr int32_t kBannerOutFrom = 24000, kBannerOutTo = 26000;

constexpr float kStarRingStep = 1.256f;
constexpr float kSideRowStep = 70;
constexpr float kTwistUpStep = 60;
constexpr float kTwistDownStep = 50;

float HalfWidth() { return static_cast<float>(g_engine->GetScreenWidth() / 2); }

}  // namespace

using Flow = TolvaniStageFlow;

const TimelineRow<Flow> TolvaniStageFlow::kTimeline[7] = {
    Milestone<Flow>(5000, [](Flow& f) { f.flyBy_->Spawn(HalfWidth(), -100); }),
    Milestone<Flow>(10000,
                    [](Flow& f) {
                      // Five stars from the centre, headings 1.256 rad apart, a near-even five-way
                      // spread.
                      for (int i = 0; i < 5; ++i) f.stars_->Spawn(400, 300, static_cast<float>(i) * kStarRingStep);
                    }),
    {15000, 25000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       // Two draws per star: the first, scaled to 0–8, and the second choose its corner place and
       // heading.
       const float q = 8 * f.NextRandom();
       const CornerSpawn corner = CornerSpawnFor(q, f.NextRandom());
       f.stars_->Spawn(corner.x, corner.y, corner.heading);
     }},
    {29000, 44000, kWaveTimer, 1500, 600,
     [](Flow& f) {
       // Row n puts a pair at y 600 − 70n and 70n, each on a random side; row 2 gives 460 and 140.
       const float step = kSideRowStep * static_cast<float>(f.sideRow_);
       f.sides_->Spawn(-100, 600 - step, 2);
       f.sides_->Spawn(-100, step, 2);
       f.sideRow_ += 1;
     }},
    {45000, 62000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       const float r1 = f.NextRandom();
       const float r2 = f.NextRandom();
       // x falls in the screen's right half; y lies from 50 to 350 px above the top.
       f.meriks_->Spawn(HalfWidth() + r2 * HalfWidth(), -(r1 * 300 + 50), 0);
     }},
    {63000, 76000, kWaveTimer, 1200, 300,
     [](Flow& f) {
       // twistColumn_ climbs in 60 px steps during this wave and the next wave counts it back down
       // in 50 px steps, so that wave starts at 50 times the count this one reached.
       f.twists_->Spawn(kTwistUpStep * static_cast<float>(f.twistColumn_), -100);
       f.sides_->Spawn(-100, 600 * f.NextRandom(), 1);
       f.twistColumn_ += 1;
     }},
    {78000, 91000, kWaveTimer, 1200, 300,
     [](Flow& f) {
       f.twists_->Spawn(kTwistDownStep * static_cast<float>(f.twistColumn_), -100);
       f.sides_->Spawn(-100, 600 * f.NextRandom(), 0);
       f.twistColumn_ -= 1;
     }},
};

TolvaniStageFlow::TolvaniStageFlow() : StageFlow(kTolvaniStage) {
  boss_ = CreateTolvaniBoss();
  twists_ = CreateTolvaniTwistEnemy();
  sides_ = CreateTolvaniSideEnemy();
  stars_ = CreateTolvaniStarEnemy();
  meriks_ = CreateTolvaniMerikEnemy();
  flyBy_ = CreateTolvaniFlyBy();
  Build();
}

TolvaniStageFlow::~TolvaniStageFlow() = default;

void TolvaniStageFlow::BuildOwnSprites() {
  banner_ = g_engine->CreateNamedSprite("tolvani_meteor_spname", "tolvani_meteor_spname", kBannerLayer, kBannerX,
                                        kBannerY);
  banner_->SetVisible(VARIANT_FALSE);
}

void TolvaniStageFlow::MoveBanner(float dt) {
  const int32_t t = StageTime();
  if (kBannerInFrom < t && t < kBannerInTo) ShowAndSlidePlateIn(banner_.Get(), kBannerSpeed * dt, kBannerStop);
  if (kBannerOutFrom < t && t < kBannerOutTo && GrowPlateOut(banner_.Get(), kBannerGrowRate * dt)) {
    // Once the banner has grown away it is left fully transparent.
    banner_->SetTransparency(100);
  }
}

// The banner takes no part in the timeline's timers or draws.
void TolvaniStageFlow::SpawnWaves() {
  // The banner moves before the timeline runs.
  MoveBanner(FrameTime());
  RunTimeline<TolvaniStageFlow>(*this, kTimeline);
}

void TolvaniStageFlow::BringInBoss(float x, float y) { boss_->Appear(x, y); }

EnginePtr<TolvaniStageFlow> CreateTolvaniStageFlow() { return CreateObject<TolvaniStageFlow>(); }
