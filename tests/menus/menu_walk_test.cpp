// A new player's way from the title to the first stage, and the menu screens
// as drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/globals.h"
#include "menu_scenario.h"
#include "menus/save_file.h"

namespace menus_test {
namespace {

using support::Snapshot;

// The story chart's 19 nodes, named to find their chart_secret_ sprites; the order differs from
// the free-battle grid in kStages.
const char* const kChartNodes[] = {"soveta", "ulmika", "brevalt", "ormo",   "quilla", "lomira", "piskel",
                                   "dorvia", "hessla", "vessa",   "drovain", "pirela", "vexa",   "zeltana",
                                   "kirrow", "tolvani", "sarvel", "lirune",  "korrin"};

// From a fresh save: the title, Enter, the six modes right and back left, Z
// on story, a heroine and a difficulty, the chart with soveta open, Z.
TEST_F(MenuTest, ANewPlayerWalksFromTheTitleToTheFirstStage) {
  support::WriteSave({});
  Tap("enter", 1);
  std::vector<int32_t> modes;
  // Five rights at frames 2 to 6, then five lefts at 7 to 11; the state is read one frame after
  // each key, so modes ends with ten entries.
  for (int frame = 2; frame <= 11; ++frame) {
    Tap(frame <= 6 ? "right" : "left", frame);
    AtFrame(frame + 1, [&modes] { modes.push_back(g_gameState); });
  }
  Tap("z", 12);  // story
  const Snapshot& heroine = SnapshotAt(13);
  // Right then left brings the heroine cursor back to the conductor before the Z at 16.
  Tap("right", 14);
  Tap("left", 15);
  Tap("z", 16);  // the conductor
  const Snapshot& difficulty = SnapshotAt(17);
  Tap("z", 17);  // standard
  const Snapshot& chart = SnapshotAt(18);
  std::vector<std::string> missingBeforePlay;
  // Resources are listed at frame 18, before the Z that starts the stage, so only what the menus
  // loaded counts.
  AtFrame(18, [&missingBeforePlay] { missingBeforePlay = tt::MissingResources(); });
  Tap("z", 18);  // start soveta
  const Snapshot& play = SnapshotAt(19);
  RunGameUntil(20);

  // From story, the rights pass free battle, equip, compose and shop to staff, the sixth mode, and
  // the lefts retrace them back to story.
  EXPECT_EQ(modes, (std::vector<int32_t>{kStateFreeBattleChosen, kStateEquipChosen, kStateComposeChosen,
                                         kStateShopChosen, kStateStaffChosen, kStateShopChosen, kStateComposeChosen,
                                         kStateEquipChosen, kStateFreeBattleChosen, kStateStoryChosen}));
  EXPECT_EQ(heroine.gameState, kStateStorySelect);
  EXPECT_TRUE(Named(heroine, "heroine_select_menu").visible);
  EXPECT_EQ(difficulty.gameState, kStateStorySelect);
  EXPECT_TRUE(Named(difficulty, "difficulty_select_menu").visible);

  EXPECT_EQ(chart.gameState, kStateStoryReady);
  // On a fresh save only soveta's node is open; the other 18 show as closed.
  for (const char* node : kChartNodes) {
    const tt::SpriteView view = Named(chart, std::string("chart_secret_") + node);
    EXPECT_EQ(view.frame, std::string(node) == "soveta" ? kStageStateOpen : kStageStateClosed) << node;
  }
  EXPECT_EQ(Named(chart, "heroine_select").frame, 0);
  EXPECT_EQ(Named(chart, "difficulty_select").frame, 0);

  EXPECT_EQ(play.gameState, kStateInGame);
  EXPECT_EQ(g_playerCharacter, kCharConductor);
  EXPECT_EQ(g_selectedStage, kStageSoveta);
  EXPECT_EQ(g_difficulty, kDifficultyStandard);
  // Starting soveta leaves its save field, offset 804, at kStageStateOpen.
  EXPECT_EQ(support::SavedField(804), kStageStateOpen);
  EXPECT_TRUE(missingBeforePlay.empty()) << ::testing::PrintToString(missingBeforePlay);
  EXPECT_TRUE(tt::MessageBoxes().empty());

  // Only exact matches of the two log lines are counted.
  int started = 0, ended = 0;
  for (const std::string& line : tt::LogLines()) {
    started += line == "game tracker initialized and started";
    ended += line == "game tracker terminated";
  }
  EXPECT_EQ(started, 2);  // the mode select and the story select
  EXPECT_EQ(ended, 2);
}

// ---- the screens as drawn ---------------------------------------------------------

struct Shot {
  // Names the test instance and its PNG file.
  const char* name;
  // Save fields written before play, offset to value.
  std::map<int32_t, int32_t> save;
  std::vector<std::pair<int, const char*>> keys;  // frame, key
  int frame;                                      // the picture that the passes before it drew
  std::vector<std::pair<int, int>> marks;         // points a picture of the screen covers
};

// Lets gtest print a parameter by its name.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class MenuScreenshot : public MenuTest, public ::testing::WithParamInterface<Shot> {};

// Sums the red, green and blue bytes of a 0xRRGGBB pixel into 0 to 765; 0x102030 gives 16 + 32 +
// 48 = 96.
int Brightness(uint32_t rgb) { return static_cast<int>((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)); }

// Set BRISVALE2_SCREENSHOTS to a directory to keep the pictures.
TEST_P(MenuScreenshot, IsDrawnWithEveryPicture) {
  // Drawing is turned on here so that the screenshot and PixelAt have a picture to read.
  tt::Options options = Options(kSlowFrameMs);
  options.drawing = true;
  StartEngine(options);
  const Shot& shot = GetParam();
  support::WriteSave(shot.save);
  for (const auto& [frame, key] : shot.keys) Tap(key, frame);
  // The PNG goes to the working directory under the shot's name.
  const std::string path = (std::filesystem::current_path() / (std::string(shot.name) + ".png")).string();
  bool saved = false;
  int lit = 0, samples = 0;
  std::vector<uint32_t> marks;
  AtFrame(shot.frame, [&] {
    saved = tt::SaveScreenshot(path);
    // Every tenth pixel from (5, 5) across 800 × 600: 80 columns by 60 rows, 4800 samples.
    for (int y = 5; y < 600; y += 10) {
      for (int x = 5; x < 800; x += 10, ++samples) lit += tt::PixelAt(x, y) != 0;
    }
    for (const auto& [x, y] : shot.marks) marks.push_back(tt::PixelAt(x, y));
  });
  RunGameUntil(shot.frame + 1);

  // A missing picture stops the test; otherwise more than 4320 of the 4800 samples must be
  // non-black.
  ASSERT_TRUE(saved);
  // Only a set, non-empty variable copies the picture, replacing one of the same name.
  if (const char* keep = std::getenv("BRISVALE2_SCREENSHOTS"); keep != nullptr && *keep != 0) {
    std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The backgrounds cover the screen; the marked pictures (portraits, cursors,
  // panels) stand out of them.
  EXPECT_GT(lit, samples * 9 / 10);
  // Each marked point needs a channel sum above 90, so a dark point fails and its x,y is printed.
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_GT(Brightness(marks[i]), 90) << shot.marks[i].first << "," << shot.marks[i].second;
  }
  EXPECT_TRUE(tt::MissingResources().empty()) << ::testing::PrintToString(tt::MissingResources());
}

// Key frames as in menu_scenario.h: the mode select from frame 2, the story
// select from 4, the free-battle select from 4.
const std::map<int32_t, int32_t> kProgress = {
    {804, 4}, {852, 3}, {812, 2}, {856, 1}, {832, 1}, {848, 1}, {872, 2}, {860, 4}, {828, 1},
    {820, 2}, {844, 1}, {1000 + 4 * 2, 1}, {1000 + 4 * 5, 1},
};

// With the story and free-battle selects starting at frame 4, FreeBattleCharacters' rights at 5 to
// 11 stop on pirela, column 5, and FreeBattleStages' Z at 5, down at 7 and right at 9 leave the
// stage cursor at row 2, column 2; each instance is named after its Shot.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuScreenshot,
    ::testing::Values(
        Shot{"ModeSelect", {}, {{1, "enter"}, {2, "right"}}, 4, {{400, 500}, {170, 536}, {630, 536}}},
        Shot{"StorySelectHeroine", {}, {{1, "enter"}, {3, "z"}, {5, "right"}}, 7, {{680, 130}, {120, 130}}},
        Shot{"StorySelectDifficulty", {}, {{1, "enter"}, {3, "z"}, {5, "z"}}, 7, {{300, 309}, {120, 130}}},
        Shot{"StoryChartPage1", kProgress, {{1, "enter"}, {3, "z"}, {5, "z"}, {6, "z"}, {7, "down"}}, 9,
             {{400, 158}, {400, 205}}},
        Shot{"StoryChartPage2",
             kProgress,
             {{1, "enter"}, {3, "z"}, {5, "right"}, {6, "z"}, {7, "down"}, {8, "z"},
              {9, "down"}, {11, "right"}, {13, "down"}, {15, "left"}, {17, "down"}, {19, "down"}},
             21,
             {{400, 68}, {400, 548}, {650, 520}}},
        Shot{"FreeBattleCharacters",
             kProgress,
             {{1, "enter"}, {2, "right"}, {3, "z"}, {5, "right"}, {7, "right"}, {9, "right"}, {11, "right"}},
             13,
             {{365, 75}, {650, 170}, {24, 100}, {205, 80}}},
        Shot{"FreeBattleStages", kProgress, {{1, "enter"}, {2, "right"}, {3, "z"}, {5, "z"}, {7, "down"}, {9, "right"}},
             11, {{70, 73}, {200, 123}, {650, 170}}},
        Shot{"FreeBattleDifficulty", kProgress,
             {{1, "enter"}, {2, "right"}, {3, "z"}, {5, "z"}, {7, "z"}, {8, "down"}}, 10, {{300, 347}, {70, 73}}}),
    [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_test
