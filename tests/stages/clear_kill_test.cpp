// A clear reaches "system.dat" whole or not at all: run in child processes
// killed at one step of its save after another (every write and every step
// of the commit), it leaves the file as it was before or as it is after it.
#include <gtest/gtest.h>

#include "menus/save_file.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "stages/stage_fixture.h"
#include "support/save_kills.h"

namespace stage_test {
namespace {

class SovetaClearKillTest
    : public ClearTest<SovetaStageFlow, CreateSovetaStageFlow> {};

// Eight writes and more: points, partner points, chapter stock, the partner
// item and the chart.
TEST_F(SovetaClearKillTest, AClearIsSavedWholeOrNotAtAll) {
  g_sovetaBossDead = 0;
  g_playerCharacter = 73;  // partner soveta flown: partner points and the partner item
  g_difficulty = kDifficultyStandard;
  g_partnerItemFound.fill(1);
  support::WriteSave({{kSavePoints, 10}, {804, 1}, {1604, 20}});
  Build();
  g_maxCombo = 1000;
  g_score = 50000;
  g_chapterItems = {0, 1, 2, 3, 4};
  g_sovetaBossDead = 1;
  const auto files = support::SaveFilesAfterKills([this] {
    support::ArmSaveKill();
    RunUntilClearState(kClearSaved);
  });
  support::ExpectSavedWholeOrNotAtAll(files, 8);
  EXPECT_EQ(support::SavedField(804), 1) << "the parent never saved";
}

}  // namespace
}  // namespace stage_test
