// Stage 40, "ulmika": the space stage that soveta's clear opens. Its flow is
// the shared stage script with ulmika's table and waves, and a warning of its
// own shown before the trap wave.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/ulmika/ulmika_boss.h"
#include "stages/ulmika/ulmika_crosser.h"
#include "stages/ulmika/ulmika_sprayer.h"
#include "stages/ulmika/ulmika_sun_trio.h"
#include "stages/ulmika/ulmika_trap.h"

// Set by ulmika's boss when it dies; the clear starts on it.
extern uint8_t g_ulmikaBossDefeated;

class UlmikaStageFlow final : public StageFlow {
 public:
  UlmikaStageFlow();

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;
  void BuildOwnSprites() override;

  // The wave kinds' spawns; each kind's controller takes them.
  void SpawnTrap(float x, float y);
  void SpawnCrosser(float x, float y, int side);
  void SpawnSprayer(float x, float y);
  void SpawnColumnTrio(float x, float y);
  void SpawnRowTrio(float x, float y);

  static const TimelineRow<UlmikaStageFlow> kTimeline[7];

  EnginePtr<UlmikaBoss> boss_;
  EnginePtr<UlmikaTrap> traps_;
  EnginePtr<UlmikaCrosser> crossers_;
  EnginePtr<UlmikaSprayer> sprayers_;
  EnginePtr<UlmikaSunTrio> columnTrios_;
  EnginePtr<UlmikaSunTrio> rowTrios_;
  EnginePtr<Sprite> trapWarning_;
  int32_t crosserCount_ = 1;  // raised before each crosser; its parity is the side
};

// The main loop's factory for stage 40.
EnginePtr<UlmikaStageFlow> CreateUlmikaStageFlow();
