// Stage 37, "lirune": airplanes that sweep line beams, walking side cats,
// fading big balls with their beams, columns of rooter cats whose shots
// branch, and ovals that throw pinwheels of arrows; its boss casts corvesh,
// tessalune and valmyre. Its flow is the shared stage script with lirune's
// table and waves.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/lirune/lirune_boss.h"
#include "stages/lirune/lirune_enemies.h"

class LiruneStageFlow final : public StageFlow {
 public:
  LiruneStageFlow();

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;
  void ResetStageGlobals() override;

  void SpawnRooterVolley();
  void SpawnSideCats();
  void SpawnAirplanePair();
  void SpawnOvalVolley(int side);

  static const TimelineRow<LiruneStageFlow> kTimeline[8];

  EnginePtr<LiruneBoss> boss_;
  EnginePtr<LiruneAirplane> airplanes_;
  EnginePtr<LiruneSideCat> sideCats_;
  EnginePtr<LiruneBigBall> bigBalls_;
  EnginePtr<LiruneRooterCat> rooterCats_;
  EnginePtr<LiruneOval> ovals_;
  int32_t airplanePairs_ = 0;
  int32_t rooterVolleys_ = 0;
  int32_t ovalVolleys_ = 0;  // shared by the two last waves
};

// The main loop's factory for stage 37.
EnginePtr<LiruneStageFlow> CreateLiruneStageFlow();
