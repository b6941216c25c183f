/*
 * Builds stage pirela's flow on the shared stage script. The constructor creates the boss and one
 * controller per enemy kind, then calls Build(). SpawnWaves walks kTimeline, whose rows spawn
 * through those controllers. The liner row keeps its pair count in linePairs_ from one call to the
 * next.
 */
#include "stages/pirela/pirela_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/pirela/pirela_kinds.h"

namespace {

// Matches the two Milestone rows in kTimeline, the gunships at 5 s and at 95 s.
constexpr int32_t kGunshipMilestones = 2;

constexpr StageConfig kPirelaStage{
    .stage = kStagePirela,
    .background = "bg_ocean",
    .music = "bgm_pirela",
    .midBossWord = "zeltana",
    .stageRate = 160,
    .partnerPointGain = 60,
    .bossTime = 106000,
    .timeLimit = 600000,
    .warningStart = 103000,
    .warningHold = 106000,
    .midBossEnd = 100000,
    .musicPeriod = 162000,
    .bossDead = &g_pirelaBossDefeated,
    .bossMilestones = kGunshipMilestones,
    .stageBonusShown = false,
};

constexpr int kLeftSide = 0;
constexpr int kRightSide = 1;

}  // namespace

using Flow = PirelaStageFlow;

const TimelineRow<Flow> PirelaStageFlow::kTimeline[8] = {
    Milestone<Flow>(5000,
                    [](Flow& f) { f.gunships_->Spawn(static_cast<float>(g_engine->GetScreenWidth() / 2), -100); }),
    // Liner pairs from both sides, each pair 50 px lower.
    {12000, 27000, kWaveTimer, 1500, 0,
     [](Flow& f) {
       // linePairs_ rises only after both spawns, so the two liners of a pair share y: the first
       // pair at 100, the second at 150.
       const auto y = static_cast<float>(100 + 50 * f.linePairs_);
       f.liners_->Spawn(-100, y, kLeftSide);
       f.liners_->Spawn(-100, y, kRightSide);
       f.linePairs_ += 1;
     }},
    // A train from each corner.
    {28000, 46000, kExtraWaveTimer, 6500, 0,
     [](Flow& f) {
       f.trains_->Spawn(-50, 550, 1);
       f.trains_->Spawn(-50, 50, 2);
       f.trains_->Spawn(850, 550, 3);
       f.trains_->Spawn(850, 50, 4);
     }},
    {50000, 58000, kWaveTimer, 2000, 0,
     [](Flow& f) {
       // The beamer's x scales the screen width by the drawn value, so 0.25 puts it a quarter of
       // the way across.
       const float r = f.NextRandom();
       f.beamers_->Spawn(static_cast<float>(g_engine->GetScreenWidth()) * r, -50);
     }},
    // A file of four beamers on the left half, then on the right.
    {60000, 75000, kWaveTimer, 3000, 1500,
     [](Flow& f) {
       for (float x : {50.0f, 150.0f, 250.0f, 350.0f}) f.beamers_->Spawn(x, -50);
     }},
    {61500, 75000, kExtraWaveTimer, 3000, 1500,
     [](Flow& f) {
       // The right file overlaps the left one in time, 61500 to 75000 against 60000 to 75000, and
       // runs on kExtraWaveTimer where the left file uses kWaveTimer.
       for (float x : {450.0f, 550.0f, 650.0f, 750.0f}) f.beamers_->Spawn(x, -50);
     }},
    {79000, 92000, kWaveTimer, 2000, 1200, [](Flow& f) { f.markers_->Spawn(450, -50); }},
    Milestone<Flow>(95000,
                    [](Flow& f) { f.gunships_->Spawn(static_cast<float>(g_engine->GetScreenWidth() / 2), -100); }),
};

PirelaStageFlow::PirelaStageFlow() : StageFlow(kPirelaStage) {
  boss_ = CreatePirelaBoss();
  gunships_ = CreatePirelaGunship();
  liners_ = CreatePirelaLiner();
  markers_ = CreatePirelaMarker();
  beamers_ = CreateBeamer(kPirelaBeamer);
  trains_ = CreatePirelaTrain();
  // Build() comes last, once the boss and every controller the timeline calls exist.
  Build();
}

EnginePtr<PirelaStageFlow> CreatePirelaStageFlow() { return CreateObject<PirelaStageFlow>(); }
