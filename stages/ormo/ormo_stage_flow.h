// Stage 41, "ormo": the ocean stage that ulmika's clear opens. Its flow is
// the shared stage script with ormo's table and seven waves on one timer,
// the last from the corners.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/ormo/ormo_doll.h"
#include "stages/ormo/ormo_eye.h"
#include "stages/ormo/ormo_spider.h"
#include "stages/ormo/ormo_wheels.h"

// Set by ormo's boss when it dies; the clear starts on it.
extern uint8_t g_ormoBossDead;

class OrmoBoss;

class OrmoStageFlow final : public StageFlow {
 public:
  OrmoStageFlow();
  ~OrmoStageFlow() override;

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;

  // Three second wheels from one edge, fanned about `heading`.
  void SpawnWheelFan(float x, float heading);

  static const TimelineRow<OrmoStageFlow> kTimeline[7];

  EnginePtr<OrmoBoss> boss_;
  EnginePtr<OrmoSpider> spiders_;
  EnginePtr<OrmoEye> eyes_;
  EnginePtr<OrmoWheel> wheels_;
  EnginePtr<OrmoWheel2> wheels2_;
  EnginePtr<OrmoDoll> dolls_;
  int32_t spiderPairs_ = 1;  // each pair of spiders stands 80 px further in
  int32_t eyeColumns_ = 1;   // each pair of eyes stands 80 px further right
};

// The main loop's factory for stage 41.
EnginePtr<OrmoStageFlow> CreateOrmoStageFlow();
