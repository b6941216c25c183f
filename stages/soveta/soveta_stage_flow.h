// Stage 32, "soveta": the sky stage, the chart's always-open first stage. Its
// flow is the shared stage script with soveta's table and waves, and two
// one-off ball pairs that hold the boss back until both are sent.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/ring_diver.h"
#include "stages/kit/flow/stage_flow.h"
#include "stages/soveta/soveta_ball.h"
#include "stages/soveta/soveta_boss.h"
#include "stages/soveta/soveta_crowd_cat.h"
#include "stages/soveta/soveta_maid_cat.h"
#include "stages/soveta/soveta_singer_cat.h"
#include "stages/soveta/soveta_space_cat.h"

// Set by soveta's boss when it dies; the clear starts on it.
extern uint8_t g_sovetaBossDead;

// The stage's one-way milestones: the two ball pairs of its timeline, then
// the boss.
enum SovetaProgress : int32_t {
  kSovetaWavesByTime = 0,   // from the start
  kSovetaFirstBalls = 1,    // the first ball pair is out
  kSovetaSecondBalls = 2,   // the second pair is out; the boss may come
  kSovetaBossCalled = 3,    // the boss is in and the limit runs
};

class SovetaStageFlow final : public StageFlow {
 public:
  SovetaStageFlow();

  int32_t Progress() const { return BossAppeared() ? kSovetaBossCalled : MilestonesPassed(); }
  int32_t ColumnX() const { return columnX_; }

 private:
  void SpawnWaves() override { RunTimeline<SovetaStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }
  void ResetStageGlobals() override;

  static const TimelineRow<SovetaStageFlow> kTimeline[11];

  EnginePtr<SovetaBoss> boss_;
  EnginePtr<RingDiver> swimCats_;
  EnginePtr<SovetaMaidCat> maidCats_;
  EnginePtr<SovetaBallEnemy> balls_;
  EnginePtr<SovetaCrowdCat> crowdCats_;
  EnginePtr<SovetaSingerCat> singerCats_;
  EnginePtr<SovetaSpaceCat> spaceCats_;
  int32_t columnX_ = 0;  // x of the latest column of space cats
};

// The main loop's factory for stage 32.
EnginePtr<SovetaStageFlow> CreateSovetaStageFlow();
