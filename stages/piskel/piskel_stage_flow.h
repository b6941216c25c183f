// Stage 43, "piskel": traps that spring on the player, cat files in columns
// and rows, and a boss that plants time bombs. Its flow is the shared stage
// script with piskel's table and waves.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/piskel/piskel_boss.h"
#include "stages/piskel/piskel_cats.h"
#include "stages/piskel/piskel_traps.h"

class PiskelStageFlow final : public StageFlow {
 public:
  PiskelStageFlow();

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;

  void SpawnColumn();
  void SpawnRow();

  static const TimelineRow<PiskelStageFlow> kTimeline[10];

  EnginePtr<PiskelBoss> boss_;
  EnginePtr<PiskelTrapBoxEnemy> boxes_;
  EnginePtr<PiskelTrapShooterEnemy> shooters_;
  EnginePtr<PiskelTrapFlagEnemy> flags_;
  EnginePtr<PiskelCatFile> columns_;
  EnginePtr<PiskelCatFile> rows_;
  int32_t boxColumn_ = 1;   // the next pair of boxes drops at 100 × this
  int32_t shooterRow_ = 1;  // the next shooter stands at 70 × this
};

// The main loop's factory for stage 43.
EnginePtr<PiskelStageFlow> CreatePiskelStageFlow();
