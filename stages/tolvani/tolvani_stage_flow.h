// Stage 48, "tolvani": the sky stage that zeltana's clear opens. Its flow is
// the shared stage script with tolvani's table: the boss's fly-by and a ring
// of five stars as milestones (the boss waits for both), the spell banner
// sliding in and fading out, and six waves on one timer.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/tolvani/tolvani_enemies.h"

// Set by tolvani's boss when it dies; the clear starts on it.
extern uint8_t g_tolvaniBossDead;

class TolvaniBoss;

class TolvaniStageFlow final : public StageFlow {
 public:
  TolvaniStageFlow();
  ~TolvaniStageFlow() override;

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;
  void BuildOwnSprites() override;

  void MoveBanner(float dt);

  static const TimelineRow<TolvaniStageFlow> kTimeline[7];

  EnginePtr<TolvaniBoss> boss_;
  EnginePtr<TolvaniTwistEnemy> twists_;
  EnginePtr<TolvaniSideEnemy> sides_;
  EnginePtr<TolvaniStarEnemy> stars_;
  EnginePtr<TolvaniMerikEnemy> meriks_;
  EnginePtr<TolvaniFlyBy> flyBy_;
  EnginePtr<Sprite> banner_;
  int32_t twistColumn_ = 1;  // the twists step right by 60 px, then back by 50
  int32_t sideRow_ = 1;      // the side pairs close in by 70 px a pair
};

// The main loop's factory for stage 48.
EnginePtr<TolvaniStageFlow> CreateTolvaniStageFlow();
