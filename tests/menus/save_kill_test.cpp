// A save operation reaches "system.dat" whole or not at all: a purchase, a
// composition and a game over, each run in child processes killed at one
// step of the save after another (every write and every step of the
// commit), leave the file as it was before the operation or as it is after
// it, never between; a composition saves in two such steps. (A clear:
// stages/clear_kill_test.cpp.)
#include <gtest/gtest.h>

#include "app/game_over.h"
#include "compose_scenario.h"
#include "menus/save_file.h"
#include "support/save_kills.h"

namespace {

using support::WriteBytes;

using menus_test::ComposeTest;
using menus_test::KeyPlan;
using menus_test::ScreenTest;

TEST_F(ScreenTest, APurchaseIsSavedWholeOrNotAtAll) {
  support::WriteSave({{kSavePoints, 100}});
  const auto files = support::SaveFilesAfterKills([this] {
    KeyPlan keys = Open(menus_test::kShopRoute);
    const int z = keys.Tap("z");  // hp to level 1 for 30 points
    AtFrame(z, support::ArmSaveKill);
    RunGameUntil(z + 3);
  });
  support::ExpectSavedWholeOrNotAtAll(files, 2);
  WriteBytes(kSaveFileName, files.back());
  EXPECT_EQ(support::SavedField(kSavePoints), 70);
  EXPECT_EQ(support::SavedField(kSaveLevelHp), 1);
}

TEST_F(ComposeTest, ACompositionIsSavedWholeOrNotAtAll) {
  WriteStock({});
  const auto files = support::SaveFilesAfterKills([this] {
    KeyPlan keys = Open(menus_test::kComposeRoute);
    PickRecipe(keys, 1331);  // EX 05, 3000 ms at dexterity 0
    const int confirm = keys.Tap("z");
    keys.At(After(confirm, 2775));
    const int hit = keys.Tap("z");
    AtFrame(hit, support::ArmSaveKill);
    RunGameUntil(hit + 3);
  });
  support::ExpectSavedWholeOrNotAtAll(files, 2);
  WriteBytes(kSaveFileName, files.back());
  EXPECT_EQ(support::SavedField(kSaveComposeDex), 1);
  EXPECT_EQ(support::SavedField(ExShotOffset(5)), 1);
}

// The composition saves twice: the chapters when the bar starts, the result
// when it is hit. Killed at every step from the confirmation on, it leaves
// the save as it was, then with the chapters spent and no shot (as a missed
// bar leaves it), then whole, in that order.
TEST_F(ComposeTest, ACompositionSavesItsChaptersAtTheBarsStartAndItsResultAtTheHit) {
  WriteStock({});
  const auto files = support::SaveFilesAfterKills([this] {
    KeyPlan keys = Open(menus_test::kComposeRoute);
    PickRecipe(keys, 1331);  // EX 05, 3000 ms at dexterity 0
    const int confirm = keys.Tap("z");
    AtFrame(confirm, support::ArmSaveKill);
    keys.At(After(confirm, 2775));
    const int hit = keys.Tap("z");
    RunGameUntil(hit + 3);
  });
  ASSERT_GE(files.size(), 3u);
  // Each file in turn: the one before the composition, the chapters spent, the whole result.
  std::vector<std::vector<unsigned char>> states;
  for (const auto& file : files) {
    if (states.empty() || states.back() != file) states.push_back(file);
  }
  ASSERT_EQ(states.size(), 3u) << "three states, each once and in order";
  WriteBytes(kSaveFileName, states[1]);
  for (int kind = 1; kind <= 4; ++kind) {
    EXPECT_EQ(support::SavedField(ChapterStockOffset(kind)), kind == 1 || kind == 3 ? 8 : 10) << kind;
  }
  EXPECT_EQ(support::SavedField(kSaveComposeDex), 0);
  EXPECT_EQ(support::SavedField(ExShotOffset(5)), 0);
  WriteBytes(kSaveFileName, states[2]);
  EXPECT_EQ(support::SavedField(ChapterStockOffset(1)), 8);
  EXPECT_EQ(support::SavedField(kSaveComposeDex), 1);
  EXPECT_EQ(support::SavedField(ExShotOffset(5)), 1);
}

using GameOverKillTest = support::GameTest;

TEST_F(GameOverKillTest, AGameOverIsSavedWholeOrNotAtAll) {
  support::WriteSave({{kSavePoints, 5}});
  g_score = 200000;
  g_difficulty = kDifficultyStandard;
  const auto files = support::SaveFilesAfterKills([] {
    support::ArmSaveKill();
    ShowGameOver();
  });
  support::ExpectSavedWholeOrNotAtAll(files, 1);
  WriteBytes(kSaveFileName, files.back());
  EXPECT_GT(support::SavedField(kSavePoints), 5);
}

}  // namespace
