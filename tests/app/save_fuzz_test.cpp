// Seeded random save files of every length that matters, walked through every
// screen that reads or writes the save, a game over and a stage to its clear:
// nothing faults (the sanitizer build stops at any overflow), every screen is
// reached, and bytes the game does not own keep their value.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "support/game_fixture.h"

namespace {

namespace tt = tavrenix::testing;

// Every frame passes the menus' repeat guard, so each tapped key acts once.
constexpr int kFrameMs = 400;
constexpr int kFilesPerLength = 40;

// Lengths: empty, cut inside a field, cut at the points, the dexterity and
// the last field, whole, and longer than the game needs.
constexpr size_t kLengths[] = {0, 3, 446, 1598, 2010, 2012, 2100};

int32_t RandomField(std::mt19937& random) {
  static constexpr int32_t kEdges[] = {0, 1, 2, 4, 5, 6, 10, 11, 12, 100, 101, -1, -2, INT_MIN, INT_MAX, INT_MAX - 1};
  switch (random() % 3) {
    case 0: return kEdges[random() % std::size(kEdges)];
    case 1: return static_cast<int32_t>(random() % 13);
    default: return static_cast<int32_t>(random());
  }
}

std::vector<unsigned char> RandomSave(std::mt19937& random, size_t length) {
  std::vector<unsigned char> bytes(length);
  for (size_t offset = 0; offset < length; offset += 4) {
    const uint32_t value = static_cast<uint32_t>(RandomField(random));
    for (size_t i = 0; i < 4 && offset + i < length; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
  }
  return bytes;
}

// Whether the byte at offset belongs to a field the game reads or writes.
bool Owned(size_t offset) { return SaveMirror(static_cast<int32_t>(offset & ~size_t{3})) != nullptr; }

class SaveFuzzTest : public support::GameTest, public ::testing::WithParamInterface<size_t> {
 protected:
  // The keys of one walk, two frames apart from frame 1 on; returns the
  // frame after the last.
  int Walk(const std::vector<std::string>& keys, int frame) {
    for (const std::string& key : keys) {
      tt::TapKey(key, frame);
      frame += 2;
    }
    return frame;
  }

  // Title, free battle, equip (a choice stored), compose (four picks, a
  // composition tried), shop (a purchase tried), the story chart, a stage
  // lost to a game over, the stage again to its clear.
  std::set<int32_t> PlayThrough() {
    std::set<int32_t> visited;
    tt::OnBeginFrame({});
    int frame = Walk({"enter", "right", "z", "x"}, 1);
    frame = Walk({"right", "right", "z", "z", "z", "right", "z", "x"}, frame);
    frame = Walk({"left", "left", "left", "z", "z", "z", "z", "z", "z", "z", "z", "z", "x"}, frame);
    frame = Walk({"left", "left", "z", "z", "right", "z", "x"}, frame);
    frame = Walk({"z", "z", "z", "z"}, frame);
    const int lose = frame + 4;
    frame = Walk({"enter", "z", "z", "z", "z"}, lose + 4);
    const int win = frame + 4;
    const int end = win + 60;
    tt::OnBeginFrame([&](int now) {
      visited.insert(g_gameState);
      if (now == lose && g_gameState == kStateInGame) g_gameOver = 1;
      if (now == win && g_gameState == kStateInGame) g_sovetaBossDead = 1;
      if (now == end) tt::RequestQuit();
    });
    RunGame();
    return visited;
  }
};

TEST_P(SaveFuzzTest, EveryScreenTakesARandomSaveAndTouchesOnlyItsOwnFields) {
  const size_t length = GetParam();
  std::mt19937 random(static_cast<uint32_t>(length) * 7919u + 17u);
  for (int file = 0; file < kFilesPerLength; ++file) {
    SCOPED_TRACE("length " + std::to_string(length) + ", file " + std::to_string(file));
    support::ResetGameGlobals();
    g_sovetaBossDead = 0;
    tt::Options options;
    options.frameMs = kFrameMs;
    StartEngine(options);
    const std::vector<unsigned char> before = RandomSave(random, length);
    support::WriteBytes(kSaveFileName, before);

    const std::set<int32_t> visited = PlayThrough();

    for (int32_t state : {kStateFreeBattleSelect, kStateEquip, kStateCompose, kStateShop, kStateStorySelect,
                          kStateInGame, kStateTitle}) {
      EXPECT_TRUE(visited.count(state)) << "never reached state " << state;
    }
    EXPECT_TRUE(tt::MessageBoxes().empty());
    EXPECT_GE(support::SavedField(StageStateOffset(kStageSoveta)), kStageStateClearedStandard) << "the clear was saved";
    const std::vector<unsigned char> after = support::ReadBytes(kSaveFileName);
    ASSERT_EQ(after.size(), std::max<size_t>(length, kSaveFileSize));
    for (size_t offset = 0; offset < after.size(); ++offset) {
      const unsigned char was = offset < length ? before[offset] : 0;
      if (!Owned(offset) && after[offset] != was) {
        ADD_FAILURE() << "byte " << offset << " changed from " << int{was} << " to " << int{after[offset]};
        break;
      }
    }
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SaveFuzzTest, ::testing::ValuesIn(kLengths));

}  // namespace
