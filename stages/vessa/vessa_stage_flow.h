// Stage 38, "vessa": the ocean stage. Its flow is the shared stage script
// with vessa's table, waves and controllers.
#pragma once

#include <cstdint>

#include "stages/stage_flow.h"
#include "stages/vessa/vessa_airplane.h"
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
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;

  void SpawnSurfer(float x, float y, int side);
  void SpawnBall(float x, float y);
  void SpawnCatTroupe(float x, float y, int direction);

  static void Wave1(VessaStageFlow& flow);
  static void Wave2(VessaStageFlow& flow);
  static void Wave3(VessaStageFlow& flow);
  static void Wave4(VessaStageFlow& flow);
  static void Wave5(VessaStageFlow& flow);
  static void Wave6(VessaStageFlow& flow);
  static void Wave7(VessaStageFlow& flow);
  static const WaveRow<VessaStageFlow> kWaves[7];

  EnginePtr<VessaBoss> m_boss;
  EnginePtr<VessaAirplaneEnemy> m_airplanes;
  EnginePtr<VessaSurferEnemy> m_surfers;
  EnginePtr<VessaBallEnemy> m_balls;
  EnginePtr<VessaBeamerEnemy> m_beamers;  // no wave of this stage sends one
  EnginePtr<VessaCatTroupeEnemy> m_catTroupes;
  int32_t m_surferRowY = 20;      // row of the paired surfers
  int32_t m_airplaneColumnX = 0;  // column of the airplane file
  int32_t m_troupeCount = 0;      // troupe pairs sent so far
};

// The main loop's factory for stage 38.
EnginePtr<VessaStageFlow> CreateVessaStageFlow();
