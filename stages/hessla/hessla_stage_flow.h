// Stage 36, "hessla": the desert stage that dorvia's clear opens. Its flow is
// the shared stage script with hessla's table, timeline and controllers, and
// a shorter time limit once the boss has come.
#pragma once

#include <cstdint>

#include "stages/hessla/hessla_boss.h"
#include "stages/hessla/hessla_chain.h"
#include "stages/hessla/hessla_ghost_cat.h"
#include "stages/hessla/hessla_smoker_cat.h"
#include "stages/kit/enemies/band_dropper.h"
#include "stages/kit/enemies/crossing_flyer.h"
#include "stages/kit/flow/stage_flow.h"

// Set by hessla's boss when it dies; the clear starts on it.
extern uint8_t g_hesslaBossDead;

class HesslaStageFlow final : public StageFlow {
 public:
  HesslaStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<HesslaStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }
  void ResetStageGlobals() override;

  static const TimelineRow<HesslaStageFlow> kTimeline[7];

  EnginePtr<HesslaBoss> boss_;
  EnginePtr<HesslaSmokerCat> smokers_;
  EnginePtr<CrossingFlyer> flyers_;
  EnginePtr<HesslaGhostCat> ghosts_;
  EnginePtr<BandDropper> droppers_;
  EnginePtr<HesslaChain> chains_;
  int32_t ghostPairs_ = 0;    // pairs of the first wave so far
  int32_t dropperFiles_ = 0;  // files of the sixth wave so far
};

// The main loop's factory for stage 36.
EnginePtr<HesslaStageFlow> CreateHesslaStageFlow();
