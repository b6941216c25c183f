// Stage piskel's flow on the real engine: its waves at their places on both
// difficulties, and the clear's save writes with the stage it opens, from the
// worked examples through both sides of each rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menus/save_file.h"
#include "stages/piskel/piskel_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class PiskelFlowTest : public ClearTest<PiskelStageFlow, CreatePiskelStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_piskelBossDead = 0;
  }
};

// Every sprite of the waves' pictures on the frame it first stands, up to `until`.
std::vector<Arrival> Arrivals(const StageFlow& flow, int until) {
  return WaveArrivals(flow, until, {"enemy_neko_smoker", "enemy_trap_box", "enemy_trap_shooter", "enemy_trap_flag",
                                    "enemy_neko_maid"});
}

class PiskelWaveTest : public PiskelFlowTest, public ::testing::WithParamInterface<int32_t> {};

// The cat files come on the first frame past 5000 and then on their
// interval; the shooters go down the right edge a row at a time and come
// back up the left; the boxes drop in pairs, column by column; the flags
// fall from above the screen.
TEST_P(PiskelWaveTest, EachWaveComesOnItsTimesAtItsPlaces) {
  g_difficulty = GetParam();
  const int easy = GetParam();
  Build();
  const std::vector<Arrival> all = Arrivals(*flow_.Get(), 94100);

  // Wave 1 (one smoker heads each file, columns and rows both).
  const std::vector<Arrival> files = ArrivalsOf(all, "enemy_neko_smoker", 5000, 18000);
  ASSERT_GE(files.size(), 4u);
  EXPECT_LE(files[0].t, 5016);
  EXPECT_EQ(files[0].t, files[1].t);  // the column's and the row's first files together
  EXPECT_GT(files[2].t - files[0].t, 2500 + 1000 * easy);
  EXPECT_LE(files[2].t - files[0].t, 2516 + 1000 * easy);

  // Wave 3: single boxes above the screen from the first frame past 23000.
  const std::vector<Arrival> boxes = ArrivalsOf(all, "enemy_trap_box", 23000, 32100);
  ASSERT_FALSE(boxes.empty());
  EXPECT_LE(boxes[0].t, 23016);
  for (const Arrival& box : boxes) EXPECT_NEAR(box.y, -100, 4);

  // Waves 5 and 6: six down the right at 70, 140 … 420, then back up the left.
  std::vector<Arrival> right = ArrivalsOf(all, "enemy_trap_shooter", 41000, 48000);
  std::vector<Arrival> left = ArrivalsOf(all, "enemy_trap_shooter", 48000, 55100);
  ASSERT_EQ(right.size(), 6u);
  ASSERT_EQ(left.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(right[i].x, 850, 4);
    EXPECT_EQ(right[i].y, 70 * static_cast<float>(i + 1));
    EXPECT_NEAR(left[i].x, -50, 4);
    EXPECT_EQ(left[i].y, 70 * static_cast<float>(6 - i));
  }

  // Wave 7: flags across the screen from the first frame past 58000.
  const std::vector<Arrival> flags = ArrivalsOf(all, "enemy_trap_flag", 58000, 94100);
  ASSERT_GE(flags.size(), 2u);
  EXPECT_LE(flags[0].t, 58016);
  EXPECT_GT(flags[1].t - flags[0].t, 2000 + 800 * easy);
  EXPECT_LE(flags[1].t - flags[0].t, 2016 + 800 * easy);

  // Wave 9: pairs 300 px apart in columns 100, 200, 300 …
  const std::vector<Arrival> pairs = ArrivalsOf(all, "enemy_trap_box", 70000, 80100);
  ASSERT_GE(pairs.size(), 4u);
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].x, 100 * static_cast<float>(i / 2 + 1));
    EXPECT_NEAR(pairs[i].y, i % 2 == 0 ? -100 : -400, 4);
    if (i % 2 == 1) {
      EXPECT_EQ(pairs[i].t, pairs[i - 1].t);
    }
  }
  EXPECT_GT(pairs[2].t - pairs[0].t, 1200 + 500 * easy);
  EXPECT_LE(pairs[2].t - pairs[0].t, 1216 + 500 * easy);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PiskelWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// The countdown runs 420 s from the boss's coming: time over on the first
// frame past it; a boss beaten in its last second still clears, without it.
class PiskelTimeOutTest : public PiskelFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PiskelTimeOutTest, TimeRunsOutPastTheLimitButNotOnceTheClearHasBegun) {
  const bool beaten = GetParam();
  support::WriteSave({});
  g_playerCharacter = kCharComposer;
  Build();
  RunToStageTime(*flow_.Get(), 102016);
  ASSERT_TRUE(flow_->BossAppeared());
  EXPECT_EQ(flow_->TimeLimit(), flow_->StageTime() + 420000);
  RunToStageTime(*flow_.Get(), flow_->TimeLimit() - 1000);
  EXPECT_EQ(g_gameOver, 0);
  if (beaten) g_piskelBossDead = 1;
  for (int i = 0; i < 400 && flow_->GetClearState() != kClearSaved; ++i) {
    Step();
    const bool over = flow_->StageTime() > flow_->TimeLimit();
    ASSERT_EQ(g_gameOver, !beaten && over ? 1 : 0) << "at " << flow_->StageTime();
    if (!beaten && over) break;
  }
  EXPECT_EQ(flow_->GetClearState(), beaten ? kClearSaved : kClearWaiting);
}

INSTANTIATE_TEST_SUITE_P(BossBeaten, PiskelTimeOutTest, ::testing::Bool());

// Composer with partner 3 on standard: + 40, bonus 130, (2 + 12) × 100 × 130 / 10000 = 18.
const ClearSaveCase kSaveCases[] = {
    {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
     {0, 1, 0, 2, 0}, 1, 0, {{1608, 100}, {444, 1000}, {320, 5}, {328, 1}, {848, 1}},
     100, 140, "130", "18", false,
     {{1608, 140}, {444, 1018}, {320, 6}, {328, 3}, {848, 3}}},
    {"the worked example on easy: + 20 capped at 800, 9 points; lomira cleared opens dorvia", kCharComposer, 3,
     kDifficultyEasy, 250, 12345, {}, 0, 0, {{1608, 790}, {848, 3}, {832, 2}},
     790, 800, "130", "9", false,
     {{1608, 800}, {444, 9}, {848, 4}, {832, 2}, {860, 1}}},
    {"the conductor gains 120; lomira only open leaves dorvia closed", kCharConductor, 5, kDifficultyStandard, 0, 0,
     {}, 0, 0, {{1616, 10}, {848, 2}, {832, 1}},
     10, 130, "130", "0", false,
     {{1616, 130}, {848, 4}, {832, 1}}},
    {"code 72 caps at 1200 at 1600; 999 and 99 make no points; an open dorvia stays", 72, 0, kDifficultyStandard, 99,
     999, {}, 0, 0, {{1600, 1190}, {832, 4}, {860, 3}},
     1190, 1200, "156", "0", false,
     {{1600, 1200}, {832, 4}, {860, 3}}},
    {"code 73 caps at 100; standard leaves 3 at 3", 73, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{1604, 90}, {848, 3}},
     90, 100, "260", "0", false,
     {{1604, 100}, {848, 3}}},
    {"easy turns 1 into 2 and leaves 2 at 2 — here 2", kCharComposer, 3, kDifficultyEasy, 0, 0, {}, 0, 0,
     {{848, 2}},
     0, 20, "130", "0", false,
     {{1608, 20}, {848, 2}}},
    {"no partner: the gain stays in memory, nothing written at 1600", kCharComposer, 0, kDifficultyStandard, 0, 0, {},
     0, 5, {{848, 0}},
     5, 45, "130", "0", false,
     {{848, 0}}},
};

class PiskelSaveTest : public PiskelFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

// Piskel has no partner item: a found item of any partner makes no plate.
TEST_P(PiskelSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_piskelBossDead, 0, {kStagePiskel, kStageLomira, kStageDorvia});
}

INSTANTIATE_TEST_SUITE_P(Cases, PiskelSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
