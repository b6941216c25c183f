// Stage 49, "sarvel": the sand stage that tolvani's clear opens. Its flow is
// the shared stage script with sarvel's table: nine wave rows on two timers
// (the twists keep their own), the boss at 120 s and 360 s to beat it.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/sarvel/sarvel_boss.h"
#include "stages/sarvel/sarvel_enemies.h"

class SarvelStageFlow final : public StageFlow {
 public:
  SarvelStageFlow();
  ~SarvelStageFlow() override;

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;
  void ResetStageGlobals() override;

  static const TimelineRow<SarvelStageFlow> kTimeline[9];

  EnginePtr<SarvelBoss> boss_;
  EnginePtr<SarvelSideCatEnemy> sideCats_;
  EnginePtr<SarvelTwistEnemy> twists_;
  EnginePtr<SarvelMerikEnemy> meriks_;
  EnginePtr<SarvelSuitCatEnemy> suitCats_;
  EnginePtr<SarvelSecondTaigiEnemy> secondTaigis_;
  int32_t merikColumn_ = 1;  // the first merik columns step 80 px right a wave
  int32_t sideRow_ = 1;      // the late side cat pairs close in by 80 px a pair
};

// The main loop's factory for stage 49.
EnginePtr<SarvelStageFlow> CreateSarvelStageFlow();
