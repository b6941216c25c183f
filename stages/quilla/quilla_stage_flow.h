// Stage 42, "quilla": the dead end below brevalt on the chart's first page.
// Its flow is the shared stage script with quilla's table and waves.
#pragma once

#include <cstdint>

#include "stages/kit/flow/stage_flow.h"
#include "stages/quilla/quilla_boss.h"
#include "stages/quilla/quilla_corner_flyer.h"
#include "stages/quilla/quilla_trio_cooler.h"
#include "stages/quilla/quilla_walker_craft.h"

// Set by quilla's boss when it dies; the clear starts on it.
extern uint8_t g_quillaBossDefeated;

class QuillaStageFlow final : public StageFlow {
 public:
  QuillaStageFlow();

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;

  // The three crafts of a column at x, 50 px apart from y −150 down.
  void SpawnCraftColumn(float x);
  void SpawnCornerPair(int firstCorner);
  void SpawnTrio();

  static const TimelineRow<QuillaStageFlow> kTimeline[10];

  EnginePtr<QuillaBoss> boss_;
  EnginePtr<QuillaWalker> walkers_;
  EnginePtr<QuillaCraft> crafts_;
  EnginePtr<QuillaCornerFlyer> cornerFlyers_;
  EnginePtr<QuillaSlimeTrio> trios_;
  EnginePtr<QuillaCooler> coolers_;
  int32_t walkerRow_ = 1;    // n: the walkers' rows climb 100 px a time
  int32_t flyerColumn_ = 1;  // m: the corner pairs' column walks right, then back
};

// The main loop's factory for stage 42.
EnginePtr<QuillaStageFlow> CreateQuillaStageFlow();
