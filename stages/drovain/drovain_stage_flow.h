// Stage 45, "drovain": on the chart's second page, opened by dorvia's clear.
// Its flow is the shared stage script with drovain's table and ten waves on
// two timers; the boss comes at 135 s.
#pragma once

#include <cstdint>

#include "stages/drovain/drovain_boss.h"
#include "stages/drovain/drovain_bzt.h"
#include "stages/drovain/drovain_cat.h"
#include "stages/drovain/drovain_enemies.h"
#include "stages/kit/flow/stage_flow.h"

class DrovainStageFlow final : public StageFlow {
 public:
  DrovainStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<DrovainStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }
  void ResetStageGlobals() override;

  static const TimelineRow<DrovainStageFlow> kTimeline[10];

  // The fizzals' ellipse sweeps, out and back.
  void Ellipse(float turn, float step);
  void Cats(float left);

  EnginePtr<DrovainBoss> boss_;
  EnginePtr<DrovainClown> clowns_;
  EnginePtr<DrovainFizzal> fizzals_;
  EnginePtr<DrovainCat> cats_;
  EnginePtr<DrovainApple> apples_;
  EnginePtr<DrovainBzt> bzts_;
  float ringAngle_ = 0;
  int32_t waveCounter_ = 0;
};

// The main loop's factory for stage 45.
EnginePtr<DrovainStageFlow> CreateDrovainStageFlow();
