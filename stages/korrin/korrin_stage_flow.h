// Stage 39, "korrin": the chart's last node. Cat squads, metal balls that
// burst, walls of airplanes, rings of large arrows, diving ovals with red
// line beams and surfing cats, then the boss. Its flow is the shared stage
// script with korrin's table and waves.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/korrin/korrin_boss.h"
#include "stages/korrin/korrin_enemies.h"

class KorrinStageFlow final : public StageFlow {
 public:
  KorrinStageFlow();

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;

  void SpawnAirplaneWall();
  void SpawnArrowRing();
  void SpawnOval();
  void SpawnSquad();

  static const TimelineRow<KorrinStageFlow> kTimeline[9];

  EnginePtr<KorrinBoss> boss_;
  EnginePtr<KorrinAirplaneEnemy> airplanes_;
  EnginePtr<KorrinNekoSurfingEnemy> surfingCats_;
  EnginePtr<KorrinMetalBallEnemy> metalBalls_;
  EnginePtr<KorrinNekoSmokerEnemy> squads_;
  EnginePtr<KorrinOvalEnemy> ovals_;
  EnginePtr<KorrinArrowEnemy> arrows_;
  int32_t squadFormation_ = 1;  // of the second squad wave: 1..4 in turn
  int32_t ovalLane_ = 0;        // 0..8: four ovals on the right, then five on the left
};

// The main loop's factory for stage 39.
EnginePtr<KorrinStageFlow> CreateKorrinStageFlow();
