#include "stages/vessa/vessa_stage_flow.h"

#include "engine/factory.h"
#include "game/codes.h"

uint8_t g_vessaBossDead = 0;

namespace {

constexpr StageConfig kVessaStage{
    .stage = kStageVessa,
    .background = "bg_ocean",
    .music = "bgm_vessa",
    .midBossWord = "zeltana",
    .stageRate = 140,
    .partnerPointGain = 50,
    .bossTime = 120000,
    .timeLimit = 600000,
    .warningStart = 114000,
    .warningHold = 117000,
    .midBossEnd = 120000,
    .musicPeriod = 197000,
    .bossDead = &g_vessaBossDead,
    .scoreNumberScale = 0,
    .redFilterScale = 0,
};

// Surfers' sides: 0 at x, 1 at 800 − x, 2 either at random.
constexpr int kSideLeft = 0;
constexpr int kSideRight = 1;
constexpr int kSideEither = 2;

}  // namespace

const WaveRow<VessaStageFlow> VessaStageFlow::kWaves[7] = {
    {5000, 18000, kWaveTimer, 1000, 0, &VessaStageFlow::Wave1},
    {18000, 30000, kWaveTimer, 600, 400, &VessaStageFlow::Wave2},
    {18000, 22000, kExtraWaveTimer, 1500, 0, &VessaStageFlow::Wave3},
    {34000, 46000, kWaveTimer, 600, 0, &VessaStageFlow::Wave4},
    {49000, 61000, kWaveTimer, 1300, 0, &VessaStageFlow::Wave5},
    {65000, 77000, kWaveTimer, 700, 0, &VessaStageFlow::Wave6},
    {80000, 102000, kMidBossTimer, 3000, 2000, &VessaStageFlow::Wave7},
};

VessaStageFlow::VessaStageFlow() : StageFlow(kVessaStage) {
  m_boss = CreateVessaBoss();
  m_airplanes = CreateVessaAirplaneEnemy();
  m_surfers = CreateVessaSurferEnemy();
  m_balls = CreateVessaBallEnemy();
  m_beamers = CreateVessaBeamerEnemy();
  m_catTroupes = CreateVessaCatTroupeEnemy();
  Build();
}

void VessaStageFlow::SpawnWaves() { RunWaves<VessaStageFlow>(*this, kWaves); }

void VessaStageFlow::BringInBoss(float x, float y) { m_boss->Appear(x, y); }

void VessaStageFlow::SpawnSurfer(float x, float y, int side) { m_surfers->Spawn(x, y, side); }
void VessaStageFlow::SpawnBall(float x, float y) { m_balls->Spawn(x, y); }
void VessaStageFlow::SpawnCatTroupe(float x, float y, int direction) { m_catTroupes->Spawn(x, y, direction); }

void VessaStageFlow::Wave1(VessaStageFlow& flow) {
  const float y = static_cast<float>(g_engine->GetScreenHeight()) * flow.NextRandom();
  flow.SpawnSurfer(-100, y, kSideEither);
}

void VessaStageFlow::Wave2(VessaStageFlow& flow) { flow.m_airplanes->Spawn(400, -100); }

void VessaStageFlow::Wave3(VessaStageFlow& flow) { Wave1(flow); }

void VessaStageFlow::Wave4(VessaStageFlow& flow) { flow.SpawnBall(50, -50); }

void VessaStageFlow::Wave5(VessaStageFlow& flow) {
  flow.m_surferRowY += 50;
  const auto row = static_cast<float>(flow.m_surferRowY);
  flow.SpawnSurfer(-100, row, kSideLeft);
  flow.SpawnSurfer(-100, row, kSideRight);
}

void VessaStageFlow::Wave6(VessaStageFlow& flow) {
  flow.m_airplaneColumnX += 60;
  flow.m_airplanes->Spawn(static_cast<float>(flow.m_airplaneColumnX), -100);
}

void VessaStageFlow::Wave7(VessaStageFlow& flow) {
  const auto n = static_cast<float>(flow.m_troupeCount);
  flow.SpawnCatTroupe(60 * n - 300, 100, 0);
  flow.SpawnCatTroupe(1100 - 60 * n, 100, 1);
  flow.m_troupeCount += 1;
}

EnginePtr<VessaStageFlow> CreateVessaStageFlow() { return CreateObject<VessaStageFlow>(); }
