// Stage 31, "zeltana": the space stage below pirela on the chart. Its flow is
// the shared stage script with zeltana's table and nine waves: side cats,
// dive craft, cat parades, spin craft, and one blue sphere after which the
// boss may come.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/diving_craft.h"
#include "stages/kit/flow/stage_flow.h"
#include "stages/zeltana/zeltana_blue_sphere.h"
#include "stages/zeltana/zeltana_boss.h"
#include "stages/zeltana/zeltana_enemies.h"
#include "stages/zeltana/zeltana_globals.h"

class ZeltanaStageFlow final : public StageFlow {
 public:
  ZeltanaStageFlow();

  // Pairs of the fan wave fired so far.
  int32_t FanCount() const { return fanCount_; }

 private:
  void SpawnWaves() override { RunTimeline<ZeltanaStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }
  void ResetStageGlobals() override;

  static const TimelineRow<ZeltanaStageFlow> kTimeline[10];

  EnginePtr<ZeltanaBoss> boss_;
  EnginePtr<ZeltanaSideCat> sideCats_;
  EnginePtr<DivingCraft> diveCraft_;
  EnginePtr<ZeltanaSpinCraft> spinCraft_;
  EnginePtr<ZeltanaCatParade> parades_;
  EnginePtr<ZeltanaBlueSphere> spheres_;
  int32_t fanCount_ = 0;
};

// The main loop's factory for stage 31.
EnginePtr<ZeltanaStageFlow> CreateZeltanaStageFlow();
