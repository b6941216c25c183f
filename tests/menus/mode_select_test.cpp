// The mode select through the game's main loop: the states by cursor, the
// pictures, the repeat guard, and what it loads from the save file.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/globals.h"
#include "menu_scenario.h"
#include "menus/save_file.h"

namespace menus_test {
namespace {

using support::Snapshot;

// Right through all six modes and round, then left round the other way.
TEST_F(MenuTest, ModeSelectNamesTheModeUnderItsCursorAndWrapsBothWays) {
  Tap("enter", kEnterFrame);
  // Right held for six frames (one step each), released, then left for two.
  tt::PressKey("right", 2);
  tt::ReleaseKey("right", 8);
  tt::PressKey("left", 9);
  tt::ReleaseKey("left", 11);
  struct Look {
    int frame;  // snapshot: what pass frame - 1 left
    int32_t state;
    int cursorShown;  // the cursor the pictures show (one pass late)
  };
  const std::vector<Look> looks = {
      {3, kStateFreeBattleChosen, 1}, {4, kStateEquipChosen, 2},   {5, kStateComposeChosen, 3},
      {6, kStateShopChosen, 4},       {7, kStateStaffChosen, 5},   {8, kStateStoryChosen, 6},
      {9, kStateStoryChosen, 1},      {10, kStateStaffChosen, 1},  {11, kStateShopChosen, 6},
      {12, kStateShopChosen, 5},
  };
  std::vector<const Snapshot*> snapshots;
  for (const Look& look : looks) snapshots.push_back(&SnapshotAt(look.frame));
  const Snapshot& first = SnapshotAt(kModeSelectFirstFrame);
  RunGameUntil(13);

  EXPECT_EQ(first.gameState, kStateModeSelect);
  for (size_t i = 0; i < looks.size(); ++i) {
    SCOPED_TRACE(looks[i].frame);
    const Snapshot& s = *snapshots[i];
    EXPECT_EQ(s.gameState, looks[i].state);
    const int c = looks[i].cursorShown;
    // Centre: the mode itself; left: the one before; right: the one after.
    EXPECT_EQ(Named(s, "main_select01").frame, c - 1);
    EXPECT_EQ(Named(s, "main_select02").frame, c + 4);
    EXPECT_EQ(Named(s, "main_select03").frame, c);
  }
  for (int frame = 2; frame <= 12; ++frame) {
    SCOPED_TRACE(frame);
    const bool moved = frame <= 7 || frame == 9 || frame == 10;
    EXPECT_EQ(CountSounds(SoundsInFrame(frame), "move_sound"), moved ? 1 : 0);
  }
}

TEST_F(MenuTest, ModeSelectShowsItsPicturesOverTheBackground) {
  Tap("enter", kEnterFrame);
  const Snapshot& s = SnapshotAt(3);
  int listeners = 0;
  AtFrame(3, [&listeners] { listeners = tt::RegisteredListeners(); });
  RunGameUntil(4);

  struct Expected {
    const char* name;
    const char* image;
    int layer;
    float x, y;
  };
  const Expected expected[] = {
      {"modeselect", "modeselect", 100, 0, 0},
      {"main_select01", "main_select", 1, 400, 536},
      {"main_select02", "main_select2", 1, 170, 536},
      {"main_select03", "main_select2", 1, 630, 536},
  };
  ASSERT_EQ(s.sprites.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(s.sprites[i].name, expected[i].name);
    EXPECT_EQ(s.sprites[i].image, expected[i].image);
    EXPECT_EQ(s.sprites[i].layer, expected[i].layer);
    EXPECT_EQ(s.sprites[i].x, expected[i].x);
    EXPECT_EQ(s.sprites[i].y, expected[i].y);
    EXPECT_TRUE(s.sprites[i].visible);
  }
  EXPECT_EQ(listeners, 1);
  EXPECT_TRUE(tt::MissingResources().empty());
}

// The guard, to the millisecond: with a 1 ms frame step, frame 1 + k is k ms
// after the screen was made in frame 1.
struct GuardCase {
  const char* name;
  std::vector<int> tapFrames;  // right tapped (held one frame)
  int holdFrom;                // right held from this frame on (0: not)
  std::vector<int> movedFrames;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class ModeSelectGuard : public MenuTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ModeSelectGuard, TakesAKeyOnlyMoreThan300MsAfterTheLastAction) {
  StartEngine(Options(1));
  const GuardCase& c = GetParam();
  Tap("enter", kEnterFrame);
  for (int frame : c.tapFrames) Tap("right", frame);
  if (c.holdFrom > 0) tt::PressKey("right", c.holdFrom);
  RunGameUntil(700);

  std::vector<int> moved;
  for (const tt::SoundEvent& sound : tt::Sounds()) {
    if (sound.key == "move_sound") moved.push_back(sound.frame);
  }
  EXPECT_EQ(moved, c.movedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeSelectGuard,
    ::testing::Values(GuardCase{"PressAtExactly300MsIsIgnored", {kEnterFrame + 300}, 0, {}},
                      GuardCase{"PressJustAfterIsTaken", {kEnterFrame + 301}, 0, {kEnterFrame + 301}},
                      GuardCase{"SecondPressWithin300MsOfAMoveIsIgnored",
                                {kEnterFrame + 301, kEnterFrame + 601, kEnterFrame + 603},
                                0,
                                {kEnterFrame + 301, kEnterFrame + 603}},
                      GuardCase{"AHeldKeyRepeatsAtTheFirstFrameAfter300Ms",
                                {},
                                kEnterFrame + 1,
                                {kEnterFrame + 301, kEnterFrame + 602}}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

TEST_F(MenuTest, ModeSelectActsOnTheLeftKeyAloneWhenBothAreHeld) {
  Tap("enter", kEnterFrame);
  tt::PressKey("left", 2);
  tt::PressKey("right", 2);
  const Snapshot& s = SnapshotAt(3);
  RunGameUntil(4);
  EXPECT_EQ(s.gameState, kStateStaffChosen);  // 1 - 1 wraps to 6
  EXPECT_EQ(CountSounds(SoundsInFrame(2), "move_sound"), 1);
}

TEST_F(MenuTest, ModeSelectLoadsWhatPlayNeedsAndStartsEachRunAfresh) {
  const std::map<int32_t, int32_t> fields = {
      {kSaveReinforce, kReinforceMarker}, {kSaveRecover, 5},          {kSaveDropUp, kDropUpMarker},
      {kSaveGuidance, kGuidanceMarker},   {kSaveLevelHp, 1},          {kSaveLevelMp, 2},
      {kSaveLevelShield, 3},              {kSaveLevelShot, 4},        {kSaveLevelCounter, 5},
      {kSaveLevelCombo, 9},  // held to 5
      {PartnerPointsOffset(1), 700},      {PartnerPointsOffset(10), 600},
      {kSaveConductorPartner, 3},         {kSaveComposerPartner, 10}, {kSaveEquippedExShot, 11},
      {kSavePoints, 1234},  // not the mode select's
      {804, 2},             // nor this
  };
  support::WriteSave(fields, 2100);
  const std::vector<unsigned char> before = support::ReadBytes(kSaveFileName);
  // What an earlier run left behind.
  g_partnerItemFound.fill(1);
  g_chapterItems.fill(3);
  g_difficulty = kDifficultyEasy;
  Tap("enter", kEnterFrame);
  RunGameUntil(3);

  EXPECT_EQ(g_reinforceBought, kReinforceMarker);
  EXPECT_EQ(g_recoverBought, 5);
  EXPECT_EQ(g_dropUpBought, kDropUpMarker);
  EXPECT_EQ(g_guidanceBought, kGuidanceMarker);
  EXPECT_EQ(g_levelHp, 1);
  EXPECT_EQ(g_levelMp, 2);
  EXPECT_EQ(g_levelShield, 3);
  EXPECT_EQ(g_levelShot, 4);
  EXPECT_EQ(g_levelCounter, 5);
  EXPECT_EQ(g_levelCombo, 5);
  EXPECT_EQ(g_savedPartnerPoints[1], 700);
  EXPECT_EQ(g_savedPartnerPoints[2], 0);
  EXPECT_EQ(g_savedPartnerPoints[10], 600);
  EXPECT_EQ(g_conductorPartner, 3);
  EXPECT_EQ(g_composerPartner, 10);
  EXPECT_EQ(g_equippedExShot, 11);
  EXPECT_EQ(g_points, 0);
  EXPECT_EQ(StageSaveState(kStageSoveta), 0);
  for (int p = 1; p <= kPartnerCount; ++p) EXPECT_EQ(g_partnerItemFound[p], 0) << p;
  for (int k = 1; k <= kChapterKindCount; ++k) EXPECT_EQ(g_chapterItems[k], 0) << k;
  EXPECT_EQ(g_difficulty, kDifficultyStandard);
  EXPECT_EQ(support::ReadBytes(kSaveFileName), before);
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

TEST_F(MenuTest, ModeSelectComesBackAtStoryWithItsFieldsReloadedAfterACancel) {
  Tap("enter", kEnterFrame);
  Tap("left", 2);  // round to the staff picture
  Tap("z", 3);
  AtFrame(4, [] {
    // The file changes while the mode select is away.
    support::WriteSave({{kSaveLevelShot, 3}});
    g_difficulty = kDifficultyEasy;
  });
  Tap("x", 5);
  const Snapshot& away = SnapshotAt(4);
  const Snapshot& back = SnapshotAt(7);
  RunGameUntil(8);

  EXPECT_EQ(away.gameState, kStateStaff);
  EXPECT_EQ(back.gameState, kStateStoryChosen);
  EXPECT_EQ(Named(back, "main_select01").frame, 0);
  EXPECT_EQ(g_levelShot, 3);
  EXPECT_EQ(g_difficulty, kDifficultyStandard);
  EXPECT_EQ(CountSounds(SoundsInFrame(5), "cancel_sound"), 1);
}

TEST_F(MenuTest, ModeSelectLogsItsStartAndEnd) {
  Tap("enter", kEnterFrame);
  Tap("z", 3);  // story
  RunGameUntil(5);
  const std::vector<std::string> log = tt::LogLines();
  std::vector<std::string> trackers;
  for (const std::string& line : log) {
    if (line.find("game tracker") != std::string::npos) trackers.push_back(line);
  }
  // The mode select, then its end at the story select's start.
  ASSERT_GE(trackers.size(), 3u);
  EXPECT_EQ(trackers[0], "game tracker initialized and started");
  EXPECT_EQ(trackers[1], "game tracker terminated");
  EXPECT_EQ(trackers[2], "game tracker initialized and started");
}

}  // namespace
}  // namespace menus_test
