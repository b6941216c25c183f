// The story select through the game's main loop: soveta opened in the save,
// the heroine and difficulty steps, the chart's nodes, paths and pages, and
// the start refused on a closed node.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/globals.h"
#include "menu_scenario.h"
#include "menus/save_file.h"

namespace menus_test {
namespace {

using support::Snapshot;

struct Node {
  const char* name;
  int32_t stage;
  int32_t offset;  // its state in the save
  int page;
  float x, y;
};

const Node kNodes[] = {
    {"soveta", kStageSoveta, 804, 1, 290, 6},     {"ulmika", kStageUlmika, 852, 1, 290, 126},
    {"brevalt", kStageBrevalt, 812, 1, 40, 246},  {"ormo", kStageOrmo, 856, 1, 540, 246},
    {"quilla", kStageQuilla, 872, 1, 40, 366},    {"lomira", kStageLomira, 832, 1, 540, 366},
    {"piskel", kStagePiskel, 848, 1, 290, 366},   {"dorvia", kStageDorvia, 860, 1, 290, 486},
    {"hessla", kStageHessla, 828, 2, 290, 36},    {"vessa", kStageVessa, 820, 2, 40, 36},
    {"drovain", kStageDrovain, 844, 2, 540, 36},  {"pirela", kStagePirela, 808, 2, 40, 156},
    {"vexa", kStageVexa, 836, 2, 290, 156},       {"zeltana", kStageZeltana, 800, 2, 40, 276},
    {"kirrow", kStageKirrow, 840, 2, 540, 276},   {"tolvani", kStageTolvani, 864, 2, 40, 396},
    {"sarvel", kStageSarvel, 868, 2, 290, 396},   {"lirune", kStageLirune, 816, 2, 540, 396},
    {"korrin", kStageKorrin, 824, 2, 290, 516},
};

const Node& NodeNamed(const std::string& name) {
  for (const Node& node : kNodes) {
    if (name == node.name) return node;
  }
  ADD_FAILURE() << "no node " << name;
  return kNodes[0];
}

std::string NodeSprite(const Node& node) { return std::string("chart_secret_") + node.name; }

// Which page the chart shows, from what is visible; nullopt when the page's
// nodes, background and labels disagree.
std::optional<int> PageShown(const Snapshot& s) {
  bool page1 = true, page2 = true;
  for (const Node& node : kNodes) {
    const bool visible = Named(s, NodeSprite(node)).visible;
    page1 = page1 && visible == (node.page == 1);
    page2 = page2 && visible == (node.page == 2);
  }
  const bool background2 = Named(s, "bg_chart2").visible;
  const float heroineY = Named(s, "heroine_select").y;
  const float difficultyY = Named(s, "difficulty_select").y;
  if (page1 && !background2 && heroineY == 20 && difficultyY == 20) return 1;
  if (page2 && background2 && heroineY == 504 && difficultyY == 560) return 2;
  return std::nullopt;
}

// ---- the save file ------------------------------------------------------------

struct SaveCase {
  const char* name;
  bool fileExists;
  int32_t sovetaBefore;
  int32_t sovetaAfter;  // in the file and on the chart
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class StorySelectSave : public MenuTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(StorySelectSave, OpensSovetaAndWritesNothingElse) {
  const SaveCase& c = GetParam();
  std::vector<unsigned char> expected(kSaveFileSize, 0);
  if (c.fileExists) {
    // Every byte distinct from zero, so any stray write shows; the stage
    // states in range, soveta's as the case says.
    std::map<int32_t, int32_t> fields;
    for (int32_t offset = 0; offset < 2100; offset += 4) {
      fields[offset] = static_cast<int32_t>(0x01010101u * static_cast<uint32_t>(offset % 200 + 1));
    }
    for (const Node& node : kNodes) fields[node.offset] = 2;
    fields[804] = c.sovetaBefore;
    support::WriteSave(fields, 2100);
    expected = support::ReadBytes(kSaveFileName);
  }
  expected[804] = static_cast<unsigned char>(c.sovetaAfter);
  expected[805] = expected[806] = expected[807] = 0;
  const int first = OpenStorySelect();
  const Snapshot& s = SnapshotAt(first);
  RunGameUntil(first + 1);

  EXPECT_EQ(support::ReadBytes(kSaveFileName), expected);
  EXPECT_EQ(StageSaveState(kStageSoveta), c.sovetaAfter);
  EXPECT_EQ(Named(s, "chart_secret_soveta").frame, c.sovetaAfter);
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StorySelectSave,
                         ::testing::Values(SaveCase{"FreshSave", true, 0, 1},
                                           SaveCase{"MissingFileBecomesAFreshSave", false, 0, 1},
                                           SaveCase{"AlreadyOpenIsLeftAlone", true, 1, 1},
                                           SaveCase{"ClearedIsLeftAlone", true, 4, 4},
                                           SaveCase{"AnImpossibleStateCountsAsClosed", true, 9, 1}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// A save that takes no writes (a link to a full device): the story select's
// opening of soveta is reported as not saved, in the box and the log, once
// for each screen that tried.
TEST_F(MenuTest, AFailedWriteIsReportedOncePerScreenAndLogged) {
  std::filesystem::create_symlink("/dev/full", kSaveFileName);
  Tap("enter", kEnterFrame);
  Tap("z", 3);  // story: the select writes soveta's opening
  Tap("x", 5);
  Tap("z", 7);  // again: a new screen
  RunGameUntil(9);

  const std::string problem = "cannot write system.dat: No space left on device. Progress is not saved.";
  const auto boxes = tt::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "System Error: " + problem);
    EXPECT_EQ(box.caption, "exception");
  }
  const auto log = tt::LogLines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "save file: " + problem), 2);
  EXPECT_EQ(g_gameState, kStateStorySelect);
}

TEST_F(MenuTest, ChartNodesShowTheirStagesStates) {
  // States 0 to 4 round the chart; out-of-range values count as closed.
  std::map<int32_t, int32_t> fields;
  std::map<std::string, int32_t> shown;
  int i = 0;
  for (const Node& node : kNodes) {
    const int32_t value = node.stage == kStageSoveta ? 2 : i % 7 - 1;  // -1, 0..4, 5
    fields[node.offset] = value;
    shown[node.name] = value >= 0 && value <= 4 ? value : 0;
    ++i;
  }
  support::WriteSave(fields);
  const int chart = OpenChart();
  const Snapshot& before = SnapshotAt(chart - 3);  // the heroine step
  const Snapshot& s = SnapshotAt(chart);
  RunGameUntil(chart + 1);

  for (const Node& node : kNodes) {
    SCOPED_TRACE(node.name);
    const tt::SpriteView view = Named(s, NodeSprite(node));
    EXPECT_EQ(view.image, "chart_secret");
    EXPECT_EQ(view.layer, 5);
    EXPECT_EQ(view.x, node.x);
    EXPECT_EQ(view.y, node.y);
    EXPECT_EQ(view.frame, shown[node.name]);
    EXPECT_FALSE(Named(before, NodeSprite(node)).visible);
  }
  EXPECT_EQ(PageShown(s), 1);
}

// ---- heroine and difficulty ------------------------------------------------------

TEST_F(MenuTest, StorySelectTakesTheHeroineThenTheDifficulty) {
  const int first = OpenStorySelect();
  const Snapshot& start = SnapshotAt(first);
  // One key every third frame, looked at two frames later (the bar follows a
  // step up one frame late). Right and Z in one frame: only the move.
  const int right = first + 1, heroine = first + 4, down = first + 7, up = first + 10, downAgain = first + 13,
            difficulty = first + 16;
  Tap("right", right);
  Tap("z", right);
  const Snapshot& composer = SnapshotAt(right + 2);
  Tap("z", heroine);
  const Snapshot& standard = SnapshotAt(heroine + 2);
  Tap("down", down);
  const Snapshot& easy = SnapshotAt(down + 2);
  Tap("up", up);
  const Snapshot& standardAgain = SnapshotAt(up + 2);
  Tap("down", downAgain);
  const Snapshot& easyAgain = SnapshotAt(downAgain + 2);
  Tap("z", difficulty);
  const Snapshot& chart = SnapshotAt(difficulty + 2);
  RunGameUntil(difficulty + 3);

  auto look = [](const Snapshot& s, float conductor, float composerFade, bool conductorTip) {
    EXPECT_EQ(Named(s, "heroine_conductor").transparency, conductor);
    EXPECT_EQ(Named(s, "heroine_composer").transparency, composerFade);
    EXPECT_EQ(Named(s, "conductor_tip").visible, conductorTip);
    EXPECT_EQ(Named(s, "composer_tip").visible, !conductorTip);
  };
  {
    SCOPED_TRACE("start");
    EXPECT_EQ(start.gameState, kStateStorySelect);
    look(start, 0, 50, true);
    EXPECT_TRUE(Named(start, "heroine_select_menu").visible);
    EXPECT_TRUE(Named(start, "bg_heroine").visible);
    EXPECT_FALSE(Named(start, "difficulty_select_menu").visible);
  }
  {
    SCOPED_TRACE("composer");
    look(composer, 50, 0, false);
    EXPECT_FALSE(Named(composer, "difficulty_select_menu").visible);
    EXPECT_EQ(CountSounds(SoundsInFrame(right), "move_sound"), 1);
    EXPECT_EQ(CountSounds(SoundsInFrame(right), "click_sound"), 0);
  }
  for (auto [name, s, bar, difficulty] : {std::tuple{"standard", &standard, 294.f, kDifficultyStandard},
                                          std::tuple{"easy", &easy, 332.f, kDifficultyEasy},
                                          std::tuple{"standard again", &standardAgain, 294.f, kDifficultyStandard},
                                          std::tuple{"easy again", &easyAgain, 332.f, kDifficultyEasy}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(s->gameState, kStateStorySelect);
    EXPECT_TRUE(Named(*s, "difficulty_select_menu").visible);
    EXPECT_TRUE(Named(*s, "difficulty_select_bar").visible);
    EXPECT_EQ(Named(*s, "difficulty_select_bar").y, bar);
    EXPECT_EQ(Named(*s, "difficulty_select_bar").x, 275);
    // The chosen heroine's tip stays up beside the difficulty menu.
    EXPECT_FALSE(Named(*s, "conductor_tip").visible);
    EXPECT_TRUE(Named(*s, "composer_tip").visible);
  }
  EXPECT_EQ(CountSounds(SoundsInFrame(heroine), "click_sound"), 1);
  for (int frame : {down, up, downAgain}) EXPECT_EQ(CountSounds(SoundsInFrame(frame), "move_sound"), 1);
  {
    SCOPED_TRACE("chart");
    EXPECT_EQ(chart.gameState, kStateStoryReady);
    for (const char* hidden : {"bg_heroine", "heroine_select_menu", "heroine_conductor", "heroine_composer",
                               "conductor_tip", "composer_tip", "difficulty_select_menu", "difficulty_select_bar"}) {
      EXPECT_FALSE(Named(chart, hidden).visible) << hidden;
    }
    EXPECT_TRUE(Named(chart, "bg_chart1").visible);
    EXPECT_TRUE(Named(chart, "chart_select_border").visible);
    EXPECT_EQ(Named(chart, "chart_select_border").x, 290);
    EXPECT_EQ(Named(chart, "chart_select_border").y, 6);
    // The labels say what the main loop will play.
    EXPECT_TRUE(Named(chart, "difficulty_select").visible);
    EXPECT_EQ(Named(chart, "difficulty_select").frame, kDifficultyEasy);
    EXPECT_TRUE(Named(chart, "heroine_select").visible);
    EXPECT_EQ(Named(chart, "heroine_select").frame, 1);
    EXPECT_EQ(PageShown(chart), 1);
    EXPECT_EQ(CountSounds(SoundsInFrame(difficulty), "click_sound"), 1);
  }
  EXPECT_EQ(g_playerCharacter, kCharComposer);
  EXPECT_EQ(g_difficulty, kDifficultyEasy);
  EXPECT_EQ(g_selectedStage, kStageSoveta);
  EXPECT_EQ(g_stageStartBlocked, 0);
  EXPECT_TRUE(tt::MissingResources().empty());
}

// Z held from the screen's creation: conductor after more than 300 ms,
// standard after more than 300 ms more, and the held key never starts play.
TEST_F(MenuTest, HoldingZWalksToTheChartOnSovetaWithoutStartingIt) {
  StartEngine(Options(100));
  Tap("enter", kEnterFrame);
  tt::PressKey("z", kModeSelectFirstFrame + 1);  // opens the story select in that frame
  const int created = kModeSelectFirstFrame + 1;
  const Snapshot& difficulty = SnapshotAt(created + 6);
  const Snapshot& chart = SnapshotAt(created + 9);
  RunGameUntil(created + 12);

  std::vector<int> clicks;
  for (const tt::SoundEvent& sound : tt::Sounds()) {
    if (sound.key == "click_sound") clicks.push_back(sound.frame);
  }
  // Enter's and the transition's clicks, then 400 ms and 800 ms after the
  // screen was made.
  EXPECT_EQ(clicks, (std::vector<int>{kEnterFrame, created, created + 4, created + 8}));
  // The difficulty step: its menu beside the conductor's tip.
  EXPECT_EQ(difficulty.gameState, kStateStorySelect);
  EXPECT_TRUE(Named(difficulty, "difficulty_select_menu").visible);
  EXPECT_TRUE(Named(difficulty, "conductor_tip").visible);
  EXPECT_FALSE(Named(difficulty, "composer_tip").visible);
  EXPECT_EQ(chart.gameState, kStateStoryReady);
  EXPECT_EQ(g_gameState, kStateStoryReady);
  EXPECT_EQ(g_playerCharacter, kCharConductor);
  EXPECT_EQ(g_difficulty, kDifficultyStandard);
  EXPECT_EQ(g_selectedStage, kStageSoveta);
}

// ---- the chart ---------------------------------------------------------------------

struct Step {
  const char* key;
  const char* lands;  // the node under the cursor afterwards
};

TEST_F(MenuTest, ChartFollowsEveryPathAndTurnsThePages) {
  // Every move of every node, and a few keys that lead nowhere.
  const Step walk[] = {
      {"up", "soveta"},     {"left", "soveta"},   {"down", "ulmika"},   {"up", "soveta"},      {"down", "ulmika"},
      {"left", "brevalt"},  {"down", "quilla"},   {"down", "quilla"},   {"up", "brevalt"},     {"up", "ulmika"},
      {"right", "ormo"},    {"down", "lomira"},   {"left", "piskel"},   {"up", "piskel"},      {"right", "lomira"},
      {"up", "ormo"},       {"up", "ulmika"},     {"right", "ormo"},    {"down", "lomira"},    {"left", "piskel"},
      {"down", "dorvia"},   {"up", "piskel"},     {"down", "dorvia"},   {"down", "hessla"},    {"up", "dorvia"},
      {"down", "hessla"},   {"left", "vessa"},    {"right", "hessla"},  {"right", "drovain"},  {"left", "hessla"},
      {"right", "drovain"}, {"down", "kirrow"},   {"right", "kirrow"},  {"up", "drovain"},     {"left", "hessla"},
      {"down", "vexa"},     {"up", "hessla"},     {"down", "vexa"},     {"left", "pirela"},    {"up", "vessa"},
      {"down", "pirela"},   {"right", "vexa"},    {"left", "pirela"},   {"down", "zeltana"},   {"up", "pirela"},
      {"down", "zeltana"},  {"down", "tolvani"},  {"up", "zeltana"},    {"down", "tolvani"},   {"right", "sarvel"},
      {"left", "tolvani"},  {"right", "sarvel"},  {"right", "lirune"},  {"left", "sarvel"},    {"down", "korrin"},
      {"right", "korrin"},  {"down", "korrin"},   {"up", "sarvel"},
  };
  const int chart = OpenChart();
  std::vector<const Snapshot*> after;
  for (size_t i = 0; i < std::size(walk); ++i) {
    const int frame = chart + 2 * static_cast<int>(i);
    Tap(walk[i].key, frame);
    after.push_back(&SnapshotAt(frame + 1));
  }
  const int end = chart + 2 * static_cast<int>(std::size(walk));
  RunGameUntil(end + 1);

  std::string at = "soveta";
  for (size_t i = 0; i < std::size(walk); ++i) {
    const Node& node = NodeNamed(walk[i].lands);
    SCOPED_TRACE(std::to_string(i) + ": " + at + " " + walk[i].key + " -> " + walk[i].lands);
    const Snapshot& s = *after[i];
    EXPECT_EQ(s.gameState, kStateStoryReady);
    // The border is on the node the move reached in the frame of the move.
    EXPECT_EQ(Named(s, "chart_select_border").x, node.x);
    EXPECT_EQ(Named(s, "chart_select_border").y, node.y);
    EXPECT_EQ(PageShown(s), node.page);
    const bool moved = at != walk[i].lands;
    EXPECT_EQ(CountSounds(SoundsInFrame(chart + 2 * static_cast<int>(i)), "move_sound"), moved ? 1 : 0);
    at = walk[i].lands;
  }
  EXPECT_EQ(g_selectedStage, kStageSarvel);
}

// Z in the frame after a move must see the stage now under the cursor.
struct StartCase {
  const char* name;
  std::map<int32_t, int32_t> states;  // save offsets
  std::vector<const char*> keys;      // from soveta, one per frame pair
  const char* lands;
  bool starts;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ChartStart : public MenuTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ChartStart, ZRightAfterAMoveStartsOnlyAnOpenStage) {
  const StartCase& c = GetParam();
  support::WriteSave(c.states);
  const int chart = OpenChart();
  int frame = chart;
  for (const char* key : c.keys) {
    Tap(key, frame);
    frame += 2;
  }
  // The frame right after the last move (or the chart's first).
  const int zFrame = c.keys.empty() ? chart : frame - 1;
  Tap("z", zFrame);
  const Snapshot& s = SnapshotAt(zFrame + 1);
  RunGameUntil(zFrame + 2);

  const Node& node = NodeNamed(c.lands);
  EXPECT_EQ(g_selectedStage, node.stage);
  EXPECT_EQ(CountSounds(SoundsInFrame(zFrame), "click_sound"), c.starts ? 1 : 0);
  if (c.starts) {
    EXPECT_EQ(s.gameState, kStateInGame);
    EXPECT_FALSE(Has(s, "bg_chart1"));
  } else {
    EXPECT_EQ(s.gameState, kStateStoryReady);
    EXPECT_EQ(g_stageStartBlocked, kStageStartBlocked);
    EXPECT_TRUE(Has(s, "bg_chart1"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartStart,
    ::testing::Values(
        StartCase{"SovetaOpensInAFreshSave", {}, {}, "soveta", true},
        StartCase{"ClosedUlmikaRefuses", {}, {"down"}, "ulmika", false},
        // Back to an earlier node in the chart's order: the flag follows at once.
        StartCase{"BackFromClosedUlmikaToOpenSoveta", {}, {"down", "up"}, "soveta", true},
        StartCase{"FromOpenPiskelBackToClosedLomiraRefuses",
                  {{852, 2}, {856, 2}, {848, 1}},
                  {"down", "right", "down", "left", "right"},
                  "lomira",
                  false},
        StartCase{"OpenPiskelStarts", {{852, 2}, {856, 2}, {848, 1}}, {"down", "right", "down", "left"}, "piskel",
                  true},
        StartCase{"AClearedStageStarts", {{852, 3}}, {"down"}, "ulmika", true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// ---- back to the mode select ---------------------------------------------------------

struct BackCase {
  const char* name;
  std::vector<const char*> keys;  // after the screen's first frame, one per frame
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class StorySelectBack : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(StorySelectBack, XReturnsToTheModeSelect) {
  const BackCase& c = GetParam();
  int frame = OpenStorySelect() + 1;
  for (const char* key : c.keys) Tap(key, frame++);
  Tap("x", frame);
  const Snapshot& s = SnapshotAt(frame + 2);
  RunGameUntil(frame + 3);

  EXPECT_EQ(s.gameState, kStateStoryChosen);
  EXPECT_TRUE(Has(s, "modeselect"));
  EXPECT_FALSE(Has(s, "bg_heroine"));
  EXPECT_EQ(CountSounds(SoundsInFrame(frame), "cancel_sound"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorySelectBack,
                         ::testing::Values(BackCase{"FromTheHeroine", {}}, BackCase{"FromTheDifficulty", {"z"}},
                                           BackCase{"FromTheChart", {"z", "z"}},
                                           BackCase{"FromAClosedNode", {"z", "z", "down"}}),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; });

}  // namespace
}  // namespace menus_test
