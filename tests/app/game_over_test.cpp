// The game-over screen through the main loop: points by score and difficulty,
// added to the saved points, the frozen picture, and Enter back to the mode
// select.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_over.h"
#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;
using support::GameTest;
using support::SavedField;
using support::Snapshot;
using support::WriteSave;

namespace {

constexpr int kLoseFrame = 2;  // a listener sets g_gameOver in this pass
// Two frames after the loss, when the game-over screen has been drawn and the save written.
constexpr int kLookFrame = 4;

// Expected points are score / 1000 rounded down, capped at 4 on standard and at 2 on easy. For
// example, 3999 on easy gives 3, capped to 2, and 9000 on standard gives 9, capped to 4.
struct PointsCase {
  int32_t score;
  int32_t difficulty;
  int32_t points;
};

const PointsCase kPointsCases[] = {
    {0, kDifficultyStandard, 0},    {999, kDifficultyStandard, 0}, {999, kDifficultyEasy, 0},
    {1000, kDifficultyStandard, 1}, {2500, kDifficultyEasy, 2},     {2500, kDifficultyStandard, 2},
    {4999, kDifficultyStandard, 4}, {9000, kDifficultyStandard, 4}, {9000, kDifficultyEasy, 2},
    {3999, kDifficultyEasy, 2},     {1999, kDifficultyEasy, 1},     {2000000000, kDifficultyStandard, 4},
};

class GameOverTest : public GameTest {
 protected:
  // Play is on when a listener raises the flag at kLoseFrame.
  void LoseAt(int frame, int32_t score, int32_t difficulty) {
    // Sets state, score and difficulty in the same call that raises the flag, so the game-over
    // screen reads these values.
    AtFrame(frame, [score, difficulty] {
      g_gameState = kStateInGame;
      g_score = score;
      g_difficulty = difficulty;
      g_gameOver = 1;
    });
  }
};

TEST_F(GameOverTest, PointsByScoreAndDifficultyAreShownAndAddedAtByte444) {
  for (const PointsCase& c : kPointsCases) {
    SCOPED_TRACE("score " + std::to_string(c.score) + ", difficulty " + std::to_string(c.difficulty));
    // Fields at 440 and 448 sit on either side of the points field, so a write that is too wide
    // would change them.
    WriteSave({{kSavePoints, 37}, {440, 11}, {448, 22}});
    StartEngine();
    LoseAt(kLoseFrame, c.score, c.difficulty);
    // The snapshot is filled only once the run reaches kLookFrame, so it is read only after
    // RunGameUntil.
    const Snapshot& after = SnapshotAt(kLookFrame);
    RunGameUntil(kLookFrame + 1);

    const auto picture = after.ByImage("gameover");
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].name, "gameover");
    EXPECT_EQ(picture[0].layer, 1);
    EXPECT_EQ(picture[0].x, 400);
    EXPECT_EQ(picture[0].y, 300);
    const auto number = after.ByImage("point_number");
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0].name, "gameover_score");
    EXPECT_EQ(number[0].layer, 0);
    EXPECT_EQ(number[0].x, 440);
    EXPECT_EQ(number[0].y, 325);
    EXPECT_EQ(number[0].text, std::to_string(c.points));

    // After the screen is up, the scene stays paused, the state is already the title, and the flag
    // is cleared so the screen is not shown twice.
    EXPECT_TRUE(after.paused);
    EXPECT_EQ(after.gameState, kStateTitle);
    EXPECT_EQ(after.gameOver, 0);
    EXPECT_EQ(SavedField(kSavePoints), 37 + c.points);
    EXPECT_EQ(SavedField(440), 11) << "neighbours untouched";
    EXPECT_EQ(SavedField(448), 22);
    // g_points stays 0, because the points are written to the save file and not copied into this
    // global here.
    EXPECT_EQ(g_points, 0) << "the shop's mirror is reloaded by the shop, not here";
    EXPECT_TRUE(tt::MessageBoxes().empty());
    EXPECT_TRUE(tt::MissingResources().empty());
  }
}

TEST_F(GameOverTest, TheFrozenPictureStaysUntilEnterOpensTheModeSelect) {
  WriteSave({});
  LoseAt(kLoseFrame, 3000, kDifficultyStandard);
  const Snapshot& frozen = SnapshotAt(8);
  tt::TapKey("enter", 9);
  const Snapshot& after = SnapshotAt(10);
  RunGameUntil(11);

  EXPECT_EQ(frozen.ByImage("gameover").size(), 1u) << "one screen per setting of the flag";
  EXPECT_TRUE(frozen.paused);
  // An empty save plus 3000 on standard gives 0 + 3.
  EXPECT_EQ(SavedField(kSavePoints), 3);

  EXPECT_EQ(after.gameState, kStateModeSelect);
  EXPECT_TRUE(after.ByImage("gameover").empty());
  EXPECT_FALSE(after.paused);
  // The Enter tap at frame 9 plays one click on channel 5 in that same frame.
  const auto sounds = SoundsInFrame(9);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].key, "click_sound");
  EXPECT_EQ(sounds[0].channel, 5);
}

TEST_F(GameOverTest, WithoutASaveFileAFreshSaveHoldsThePoints) {
  ASSERT_FALSE(std::filesystem::exists(kSaveFileName));
  LoseAt(kLoseFrame, 2000, kDifficultyStandard);
  const Snapshot& after = SnapshotAt(kLookFrame);
  RunGameUntil(kLookFrame + 1);

  // With no save to read, a fresh file of 2012 bytes is created holding only the new points.
  EXPECT_EQ(std::filesystem::file_size(kSaveFileName), 2012u);
  EXPECT_EQ(SavedField(kSavePoints), 2);
  EXPECT_TRUE(tt::MessageBoxes().empty());
  EXPECT_EQ(after.gameState, kStateTitle);
}

TEST_F(GameOverTest, AnUnopenableSaveShowsTheBoxAndTheScreenGoesOn) {
  // The name exists but is a directory, so opening it as a file fails.
  std::filesystem::create_directory(kSaveFileName);  // exists, cannot be opened as a file
  LoseAt(kLoseFrame, 4000, kDifficultyEasy);
  const Snapshot& after = SnapshotAt(kLookFrame);
  RunGameUntil(kLookFrame + 1);

  const auto boxes = tt::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, support::kSaveDirectoryBox);
  EXPECT_EQ(boxes[0].caption, "exception");
  ASSERT_EQ(after.ByImage("point_number").size(), 1u);
  // 4000 on easy still shows 2 points even though the save could not be written.
  EXPECT_EQ(after.ByImage("point_number")[0].text, "2");
  EXPECT_TRUE(after.paused);
  EXPECT_EQ(after.gameState, kStateTitle);
}

// Points stored below 0 stay as stored: the game over only adds its own.
TEST_F(GameOverTest, PointsAreAddedToAStoredNegativeCount) {
  struct Case {
    int32_t stored;
    int32_t score;
    int32_t difficulty;
    int32_t after;
  };
  // There is no clamping at 0: −50 + 2 = −48 and −1 + 4 = 3. INT32_MIN plus 0 or 4 does not wrap.
  const Case cases[] = {
      {-50, 0, kDifficultyStandard, -50},
      {-50, 2500, kDifficultyEasy, -48},
      {-1, 4000, kDifficultyStandard, 3},
      {INT32_MIN, 999, kDifficultyStandard, INT32_MIN},
      {INT32_MIN, 9000, kDifficultyStandard, INT32_MIN + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", score " + std::to_string(c.score));
    WriteSave({{kSavePoints, c.stored}});
    StartEngine();
    LoseAt(kLoseFrame, c.score, c.difficulty);
    RunGameUntil(kLookFrame);
    EXPECT_EQ(SavedField(kSavePoints), c.after);
  }
}

// 2147483646 + 4 would overflow int32, so the stored count stops at 2147483647.
TEST_F(GameOverTest, AHugeSavedCountStopsAtTheLargest) {
  WriteSave({{kSavePoints, 2147483646}});
  LoseAt(kLoseFrame, 9000, kDifficultyStandard);
  RunGameUntil(kLookFrame);
  EXPECT_EQ(SavedField(kSavePoints), 2147483647);
}

}  // namespace
