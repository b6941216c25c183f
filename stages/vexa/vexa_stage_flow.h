// Stage 46, "vexa": maids, bzt crafts and sun trios on a white ground, and a
// boss who circles herself with pizzas and sends out clones. Its flow is the
// shared stage script with vexa's table and waves.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/maid_sprayer.h"
#include "stages/kit/enemies/sun_trio.h"
#include "stages/kit/flow/stage_flow.h"
#include "stages/vexa/vexa_boss.h"
#include "stages/vexa/vexa_craft.h"

class VexaStageFlow final : public StageFlow {
 public:
  VexaStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<VexaStageFlow>(*this, kTimeline); }
  void BringInBoss(float x, float y) override { boss_->Appear(x, y); }
  void ResetStageGlobals() override;

  void SpawnMaidLine(int corner);

  static const TimelineRow<VexaStageFlow> kTimeline[8];

  EnginePtr<VexaBoss> boss_;
  EnginePtr<MaidSprayer> maids_;
  EnginePtr<VexaFaller> fallers_;
  EnginePtr<VexaWedgeCraft> wedges_;
  EnginePtr<SunTrio> trios_;
  int32_t laneCounter_ = 1;  // the corner of wave 3's next craft
  float spawnX_ = 0;         // shared by the spawns of one step of waves 5 and 6
};

// The main loop's factory for stage 46.
EnginePtr<VexaStageFlow> CreateVexaStageFlow();
