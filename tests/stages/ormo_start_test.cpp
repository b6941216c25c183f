// Stage 41 reached as a player reaches it: from a save whose chart has ormo
// open, the story select's chart keys lead from soveta down to ulmika and
// right to ormo, and the main loop builds and runs its flow, its boss and
// its mid-boss, with every picture found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "stages/ormo/ormo_stage_flow.h"
#include "support/game_fixture.h"

namespace stage_test {
namespace {

namespace tt = tavrenix::testing;

class OrmoStartTest : public support::GameTest {};

TEST_F(OrmoStartTest, TheChartStartsOrmoFromItsOpenNode) {
  support::WriteSave({{StageStateOffset(kStageSoveta), 1},
                      {StageStateOffset(kStageUlmika), 1},
                      {StageStateOffset(kStageOrmo), 1}});
  // Title, story, heroine, difficulty, then the chart: down, right, go.
  tt::TapKey("enter", 5);
  tt::TapKey("z", 30);
  tt::TapKey("z", 85);
  tt::TapKey("z", 135);
  tt::TapKey("down", 160);
  tt::TapKey("right", 185);
  tt::TapKey("z", 210);
  // The first mid-boss comes 20 s into the stage.
  RunGameUntil(1700);

  EXPECT_EQ(g_selectedStage, kStageOrmo);
  const std::vector<std::string> log = tt::LogLines();
  auto logged = [&log](const std::string& line) {
    for (const std::string& each : log) {
      if (each == line) return true;
    }
    return false;
  };
  EXPECT_TRUE(logged("Zeltana stage02 started"));
  EXPECT_TRUE(logged("boss ormo initialized and started"));
  EXPECT_TRUE(logged("ormo stage01 vizu initialized and started"));
  EXPECT_TRUE(logged("zeltana stage01 enemy04 initialized and started"));
  EXPECT_TRUE(support::MissingOutsidePreloads().empty()) << support::MissingOutsidePreloads().front();
  EXPECT_TRUE(tt::MissingResources().empty()) << tt::MissingResources().front();
}

}  // namespace
}  // namespace stage_test
