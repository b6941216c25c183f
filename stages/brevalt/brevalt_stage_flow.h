// Stage 34, "brevalt": the sand stage that ulmika's clear opens. Its flow is
// the shared stage script with brevalt's table, timeline and controllers.
#pragma once

#include <cstdint>

#include "stages/brevalt/brevalt_boss.h"
#include "stages/brevalt/brevalt_maid_trio.h"
#include "stages/brevalt/brevalt_suit_diver.h"
#include "stages/kit/enemies/fan_ball.h"
#include "stages/kit/enemies/singer.h"
#include "stages/kit/flow/stage_flow.h"

// Set by brevalt's boss when it dies; the clear starts on it.
extern uint8_t g_brevaltBossDead;

class BrevaltStageFlow final : public StageFlow {
 public:
  BrevaltStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<BrevaltStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }
  // The coin-burst flag too: no cheese of an earlier run opens this one's burst.
  void ResetStageGlobals() override;

  static const TimelineRow<BrevaltStageFlow> kTimeline[9];

  EnginePtr<BrevaltBoss> boss_;
  EnginePtr<Singer> singers_;
  EnginePtr<FanBall> sailors_;
  EnginePtr<BrevaltMaidTrio> maids_;
  EnginePtr<BrevaltSuitDiver> divers_;
  int32_t singerRow_ = 1;  // height 30 × row of the singer pairs
  int32_t maidStep_ = 1;   // the maid columns close in 50 px a step
};

// The main loop's factory for stage 34.
EnginePtr<BrevaltStageFlow> CreateBrevaltStageFlow();
