// Stage 33, "pirela": the ocean stage below vessa on the chart's second page.
// Its flow is the shared stage script with pirela's table, timeline and
// controllers; a gunship opens the waves and another closes them before the
// boss may come.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/beamer.h"
#include "stages/kit/flow/stage_flow.h"
#include "stages/pirela/pirela_boss.h"
#include "stages/pirela/pirela_enemies.h"

class PirelaStageFlow final : public StageFlow {
 public:
  PirelaStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<PirelaStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }

  static const TimelineRow<PirelaStageFlow> kTimeline[8];

  EnginePtr<PirelaBoss> boss_;
  EnginePtr<PirelaGunship> gunships_;
  EnginePtr<PirelaLiner> liners_;
  EnginePtr<PirelaMarker> markers_;
  EnginePtr<Beamer> beamers_;
  EnginePtr<PirelaTrain> trains_;
  int32_t linePairs_ = 0;  // liner pairs sent so far
};

// The main loop's factory for stage 33.
EnginePtr<PirelaStageFlow> CreatePirelaStageFlow();
