// Stage 44, "dorvia": page 1's last stage. Its flow is the shared stage
// script with dorvia's table and waves; the big ball comes at 94 s, and the
// boss at 115 s whether or not the ball still lives.
#pragma once

#include <cstdint>

#include "stages/dorvia/dorvia_airplane.h"
#include "stages/dorvia/dorvia_ball_trio.h"
#include "stages/dorvia/dorvia_big_ball.h"
#include "stages/dorvia/dorvia_boss.h"
#include "stages/dorvia/dorvia_bottle.h"
#include "stages/dorvia/dorvia_oval.h"
#include "stages/kit/flow/stage_flow.h"

// Set by dorvia's boss when it dies; the clear starts on it.
extern uint8_t g_dorviaBossDefeated;

class DorviaStageFlow final : public StageFlow {
 public:
  DorviaStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<DorviaStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }
  void ResetStageGlobals() override;

  static const TimelineRow<DorviaStageFlow> kTimeline[8];

  EnginePtr<DorviaBoss> boss_;
  EnginePtr<DorviaBottle> bottles_;
  EnginePtr<DorviaOval> ovals_;
  EnginePtr<DorviaAirplane> airplanes_;
  EnginePtr<DorviaColumnTrio> columnTrios_;
  EnginePtr<DorviaRowTrio> rowTrios_;
  EnginePtr<DorviaBigBall> bigBall_;
  int32_t laneCounter_ = 1;  // the ovals' lane k
  int32_t rowCounter_ = 1;   // the row trios' n
};

// The main loop's factory for stage 44.
EnginePtr<DorviaStageFlow> CreateDorviaStageFlow();
