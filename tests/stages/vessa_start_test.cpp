// Stage 38 started by the game's own main loop: the factory row builds the
// flow, which runs and is torn down with the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_game.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/vessa/vessa_stage_flow.h"
#include "support/game_fixture.h"

namespace stage_test {
namespace {

namespace tt = tavrenix::testing;
using support::GameTest;
using support::Snapshot;

class VessaStartTest : public GameTest {};

TEST_F(VessaStartTest, TheMainLoopBuildsAndRunsStageThirtyEight) {
  g_vessaBossDead = 1;  // left over from an earlier run
  AtFrame(2, [] {
    g_gameState = kStateFreeBattleReady;
    g_selectedStage = kStageVessa;
    g_playerCharacter = 72;  // zeltana, flown in free battle
  });
  tt::TapKey("z", 3);
  const Snapshot& early = SnapshotAt(5);
  const Snapshot& later = SnapshotAt(400);  // 6.4 s into the stage
  RunGameUntil(402);

  EXPECT_EQ(early.gameState, kStateInGame);
  int backgrounds = 0;  // the loading screen leaves a hidden one behind
  for (const tt::SpriteView& view : early.ByImage("bg_ocean")) backgrounds += view.visible ? 1 : 0;
  EXPECT_EQ(backgrounds, 1);
  EXPECT_EQ(early.ByImage("record_number").size(), 8u);
  EXPECT_FALSE(early.paused);
  EXPECT_EQ(g_vessaBossDead, 0);
  EXPECT_EQ(later.gameState, kStateInGame);
  EXPECT_FALSE(later.paused);
  for (const tt::SpriteView& view : later.sprites) {
    if (view.name == "stage_time") {
      EXPECT_EQ(view.text, "6");
    }
  }

  const std::vector<std::string> log = tt::LogLines();
  auto position = [&log](const std::string& line) {
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i] == line) return static_cast<int>(i);
    }
    return -1;
  };
  const int airplanes = position("zeltana stage01 enemy01 initialized and started");
  const int midBoss = position("zeltana stage01 vizu initialized and started");
  const int started = position("Zeltana stage02 started");
  ASSERT_GE(airplanes, 0);
  EXPECT_LT(airplanes, midBoss);
  EXPECT_LT(midBoss, started);
  // Quitting clears the scene, which ends the flow and its controllers.
  EXPECT_GT(position("Zeltana stage02 terminated"), started);
  EXPECT_GT(position("Zeltana stage01 enemy01 terminated"), started);
  EXPECT_GT(position("zeltana stage01 vizu terminated"), started);

  int music = 0;
  for (const tt::SoundEvent& sound : tt::Sounds()) {
    if (sound.key == "bgm_vessa" && sound.channel == 10) ++music;
  }
  EXPECT_EQ(music, 1);
  EXPECT_TRUE(support::MissingOutsidePreloads().empty()) << support::MissingOutsidePreloads().front();
}

}  // namespace
}  // namespace stage_test
