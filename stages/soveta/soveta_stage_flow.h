// Stage 32, "soveta": the sky stage, the chart's always-open first stage. Its
// flow is the shared stage script with soveta's table and waves, and two
// one-off ball pairs that hold the boss back until both are sent.
#pragma once

#include <cstdint>

#include "stages/soveta/soveta_ball.h"
#include "stages/soveta/soveta_boss.h"
#include "stages/soveta/soveta_crowd_cat.h"
#include "stages/soveta/soveta_maid_cat.h"
#include "stages/soveta/soveta_singer_cat.h"
#include "stages/soveta/soveta_space_cat.h"
#include "stages/soveta/soveta_swim_cat.h"
#include "stages/stage_flow.h"

// Set by soveta's boss when it dies; the clear starts on it.
extern uint8_t g_sovetaBossDead;

// The stage's one-way milestones.
enum SovetaProgress : int32_t {
  kSovetaWavesByTime = 0,   // from the start
  kSovetaFirstBalls = 1,    // the first ball pair is out
  kSovetaSecondBalls = 2,   // the second pair is out; the boss may come
  kSovetaBossCalled = 3,    // the boss is in and the limit runs
};

class SovetaStageFlow final : public StageFlow {
 public:
  SovetaStageFlow();

  int32_t Progress() const { return BossAppeared() ? kSovetaBossCalled : m_progress; }
  int32_t ColumnX() const { return m_columnX; }

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;
  bool BossMayEnter() const override { return m_progress == kSovetaSecondBalls; }
  void ResetStageGlobals() override;

  // One ball pair from the top-left corner, along the two given edges.
  void SendBallPair(int edgeA, int edgeB);

  void SpawnSingerCat(float x, float y, int side);
  void SpawnSpaceCat(float x, float y);
  void SpawnSwimCat(float x, float y);
  void SpawnMaidCat(float x, float y, int corner, int runInMs);
  void SpawnBall(float x, float y, float heading, int edge);
  void SpawnCrowdCat(float x, float y);

  static void Singers(SovetaStageFlow& flow);
  static void SpaceCats(SovetaStageFlow& flow);
  static void SwimCats(SovetaStageFlow& flow);
  static void MaidCats0(SovetaStageFlow& flow);
  static void MaidCats1(SovetaStageFlow& flow);
  static void MaidCats2(SovetaStageFlow& flow);
  static void MaidCats3(SovetaStageFlow& flow);
  static void CrowdCats(SovetaStageFlow& flow);
  static void SpaceCatColumn(SovetaStageFlow& flow);
  static const WaveRow<SovetaStageFlow> kWaves[9];

  EnginePtr<SovetaBoss> m_boss;
  EnginePtr<SovetaSwimCat> m_swimCats;
  EnginePtr<SovetaMaidCat> m_maidCats;
  EnginePtr<SovetaBallEnemy> m_balls;
  EnginePtr<SovetaCrowdCat> m_crowdCats;
  EnginePtr<SovetaSingerCat> m_singerCats;
  EnginePtr<SovetaSpaceCat> m_spaceCats;
  int32_t m_progress = kSovetaWavesByTime;
  int32_t m_columnX = 0;  // x of the latest column of space cats
};

// The main loop's factory for stage 32.
EnginePtr<SovetaStageFlow> CreateSovetaStageFlow();
