// Stage 35, "lomira": the space stage below ormo on the chart. Its flow is
// the shared stage script with lomira's table and seven waves: space cats,
// two columns of side cats, cat columns, rows of space cats, cat rows and
// diving craft.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/diving_craft.h"
#include "stages/kit/flow/stage_flow.h"
#include "stages/lomira/lomira_boss.h"
#include "stages/lomira/lomira_enemies.h"

class LomiraStageFlow final : public StageFlow {
 public:
  LomiraStageFlow();

  // Side cats made in the present column; rows of space cats made.
  int32_t ColumnCount() const { return columnCount_; }
  int32_t RowCount() const { return rowCount_; }

 private:
  void SpawnWaves() override;
  void BringInBoss(float x, float y) override;

  static const TimelineRow<LomiraStageFlow> kTimeline[7];

  EnginePtr<LomiraBoss> boss_;
  EnginePtr<LomiraSpaceCat> spaceCats_;
  EnginePtr<LomiraSideCat> sideCats_;
  EnginePtr<DivingCraft> craft_;
  EnginePtr<LomiraCatColumn> catColumns_;
  EnginePtr<LomiraCatRow> catRows_;
  int32_t rowCount_ = 0;
  int32_t columnCount_ = 0;
};

// The main loop's factory for stage 35.
EnginePtr<LomiraStageFlow> CreateLomiraStageFlow();
