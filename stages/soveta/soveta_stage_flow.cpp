#include "stages/soveta/soveta_stage_flow.h"

#include <span>

#include "engine/factory.h"
#include "game/codes.h"

uint8_t g_sovetaBossDead = 0;

namespace {

constexpr StageConfig kSovetaStage{
    .stage = kStageSoveta,
    .background = "bg_sky",
    .music = "bgm_soveta",
    .midBossWord = "soveta",
    .stageRate = 100,
    .partnerPointGain = 30,
    .bossTime = 106000,
    .timeLimit = 600000,
    .warningStart = 101000,
    .warningHold = 105000,
    .midBossEnd = 100000,
    .musicPeriod = 130000,
    .bossDead = &g_sovetaBossDead,
    .scoreNumberScale = 0,
    .redFilterScale = 0,
};

// Singer cats' sides: 0 left, 1 right, 2 either at random.
constexpr int kSideEither = 2;
// Maid cats run in for this long before they turn.
constexpr int kMaidRunInMs = 1000;

constexpr int kFirstBallsTime = 22000;
constexpr int kSecondBallsTime = 58000;

// The rows before the first ball pair, those between the pairs, and those
// after the second.
constexpr size_t kRowsBeforeFirstBalls = 2;
constexpr size_t kRowsBeforeSecondBalls = 7;

}  // namespace

const WaveRow<SovetaStageFlow> SovetaStageFlow::kWaves[9] = {
    {4000, 13000, kWaveTimer, 1500, 0, &SovetaStageFlow::Singers},
    {10000, 20000, kExtraWaveTimer, 1500, 500, &SovetaStageFlow::SpaceCats},
    {28000, 35000, kWaveTimer, 700, 0, &SovetaStageFlow::SwimCats},
    {38000, 42000, kWaveTimer, 1000, 0, &SovetaStageFlow::MaidCats0},
    {42000, 46000, kWaveTimer, 1000, 0, &SovetaStageFlow::MaidCats1},
    {46000, 50000, kWaveTimer, 1000, 0, &SovetaStageFlow::MaidCats2},
    {50000, 54000, kWaveTimer, 1000, 0, &SovetaStageFlow::MaidCats3},
    {63000, 80000, kWaveTimer, 1200, 600, &SovetaStageFlow::CrowdCats},
    {83000, 96000, kWaveTimer, 3000, 0, &SovetaStageFlow::SpaceCatColumn},
};

SovetaStageFlow::SovetaStageFlow() : StageFlow(kSovetaStage) {
  m_boss = CreateSovetaBoss();
  m_swimCats = CreateSovetaSwimCat();
  m_maidCats = CreateSovetaMaidCat();
  m_balls = CreateSovetaBallEnemy();
  m_crowdCats = CreateSovetaCrowdCat();
  m_singerCats = CreateSovetaSingerCat();
  m_spaceCats = CreateSovetaSpaceCat();
  Build();
}

void SovetaStageFlow::SpawnWaves() {
  const std::span<const WaveRow<SovetaStageFlow>> rows(kWaves);
  RunWaves<SovetaStageFlow>(*this, rows.first(kRowsBeforeFirstBalls));
  if (StageTime() > kFirstBallsTime && m_progress == kSovetaWavesByTime) {
    m_progress = kSovetaFirstBalls;
    SendBallPair(0, 1);
  }
  RunWaves<SovetaStageFlow>(*this, rows.subspan(kRowsBeforeFirstBalls, kRowsBeforeSecondBalls - kRowsBeforeFirstBalls));
  if (StageTime() > kSecondBallsTime && m_progress == kSovetaFirstBalls) {
    m_progress = kSovetaSecondBalls;
    SendBallPair(2, 3);
  }
  RunWaves<SovetaStageFlow>(*this, rows.subspan(kRowsBeforeSecondBalls));
}

void SovetaStageFlow::BringInBoss(float x, float y) { m_boss->Appear(x, y); }

void SovetaStageFlow::ResetStageGlobals() {
  StageFlow::ResetStageGlobals();
  g_sovetaSpellState = kSovetaSpellNone;
  g_sovetaBossX = 0;
  g_sovetaBossY = 0;
}

void SovetaStageFlow::SendBallPair(int edgeA, int edgeB) {
  SpawnBall(50, -50, 0, edgeA);
  SpawnBall(50, -50, 0, edgeB);
}

void SovetaStageFlow::SpawnSingerCat(float x, float y, int side) { m_singerCats->Spawn(x, y, side); }
void SovetaStageFlow::SpawnCrowdCat(float x, float y) { m_crowdCats->Spawn(x, y); }
void SovetaStageFlow::SpawnSpaceCat(float x, float y) { m_spaceCats->Spawn(x, y); }
void SovetaStageFlow::SpawnSwimCat(float x, float y) { m_swimCats->Spawn(x, y); }
void SovetaStageFlow::SpawnMaidCat(float x, float y, int corner, int runInMs) {
  m_maidCats->Spawn(x, y, corner, runInMs);
}
void SovetaStageFlow::SpawnBall(float x, float y, float heading, int edge) { m_balls->Spawn(x, y, heading, edge); }

void SovetaStageFlow::Singers(SovetaStageFlow& flow) { flow.SpawnSingerCat(-50, 250 * flow.NextRandom(), kSideEither); }

void SovetaStageFlow::SpaceCats(SovetaStageFlow& flow) { flow.SpawnSpaceCat(400, -50); }

void SovetaStageFlow::SwimCats(SovetaStageFlow& flow) {
  flow.SpawnSwimCat(200, -50);
  flow.SpawnSwimCat(600, -50);
}

void SovetaStageFlow::MaidCats0(SovetaStageFlow& flow) { flow.SpawnMaidCat(50, -50, 0, kMaidRunInMs); }
void SovetaStageFlow::MaidCats1(SovetaStageFlow& flow) { flow.SpawnMaidCat(50, -50, 1, kMaidRunInMs); }
void SovetaStageFlow::MaidCats2(SovetaStageFlow& flow) { flow.SpawnMaidCat(50, -50, 2, kMaidRunInMs); }
void SovetaStageFlow::MaidCats3(SovetaStageFlow& flow) { flow.SpawnMaidCat(50, -50, 3, kMaidRunInMs); }

void SovetaStageFlow::CrowdCats(SovetaStageFlow& flow) { flow.SpawnCrowdCat(720, -80); }

void SovetaStageFlow::SpaceCatColumn(SovetaStageFlow& flow) {
  flow.m_columnX = static_cast<int32_t>(800 * flow.NextRandom());
  const auto x = static_cast<float>(flow.m_columnX);
  flow.SpawnSpaceCat(x, -50);
  flow.SpawnSpaceCat(x, -100);
  flow.SpawnSpaceCat(x, -150);
}

EnginePtr<SovetaStageFlow> CreateSovetaStageFlow() { return CreateObject<SovetaStageFlow>(); }
