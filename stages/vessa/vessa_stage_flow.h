// Stage 38, "vessa": the ocean stage. Its flow is the shared stage script
// with vessa's table, timeline and controllers.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/ring_diver.h"
#include "stages/kit/flow/stage_flow.h"
#include "stages/vessa/vessa_ball.h"
#include "stages/vessa/vessa_beamer.h"
#include "stages/vessa/vessa_boss.h"
#include "stages/vessa/vessa_cat_troupe.h"
#include "stages/vessa/vessa_surfer.h"

// Set by vessa's boss when it dies; the clear starts on it.
extern uint8_t g_vessaBossDead;

class VessaStageFlow final : public StageFlow {
 public:
  VessaStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<VessaStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }

  // A surfer at a random height, from either side.
  static void SurferAnywhere(VessaStageFlow& flow);

  static const TimelineRow<VessaStageFlow> kTimeline[7];

  EnginePtr<VessaBoss> boss_;
  EnginePtr<RingDiver> airplanes_;
  EnginePtr<VessaSurferEnemy> surfers_;
  EnginePtr<VessaBallEnemy> balls_;
  EnginePtr<VessaBeamerEnemy> beamers_;  // no wave of this stage sends one
  EnginePtr<VessaCatTroupeEnemy> catTroupes_;
  int32_t surferRowY_ = 20;      // row of the paired surfers
  int32_t airplaneColumnX_ = 0;  // column of the airplane file
  int32_t troupeCount_ = 0;      // troupe pairs sent so far
};

// The main loop's factory for stage 38.
EnginePtr<VessaStageFlow> CreateVessaStageFlow();
