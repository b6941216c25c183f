// Stage dorvia's flow on the real engine: its seven waves on both
// difficulties, the big ball and the boss that comes whether or not the ball
// lives, and the clear's save writes beyond the contract's worked example.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menus/save_file.h"
#include "stages/dorvia/dorvia_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class DorviaFlowTest : public ClearTest<DorviaStageFlow, CreateDorviaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_dorviaBossDefeated = 0;
  }
};

class DorviaWaveTest : public DorviaFlowTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  // Every new enemy body up to stage time `until`.
  std::vector<Arrival> Arrivals(int until) {
    return WaveArrivals(*flow_.Get(), until,
                        {"enemy_ball", "enemy_airplane", "enemy_oval", "enemy_bottle", "enemy_big_ball",
                         "enemy_boss_dorvia"});
  }
  static std::vector<Arrival> Of(const std::vector<Arrival>& all, const std::string& image, int from, int to) {
    return ArrivalsOf(all, image, from, to);
  }
};

// The count and first frame of each wave, the ovals' lanes and sides, the
// bottles' looks, the big ball once at 94 s; waves 2, 6 and 7 do not change
// with the difficulty.
TEST_P(DorviaWaveTest, EachWaveComesOnItsTimesAtItsPlaces) {
  const bool easy = GetParam() == kDifficultyEasy;
  g_difficulty = GetParam();
  Build();
  const std::vector<Arrival> all = Arrivals(95000);

  const std::vector<Arrival> rows = Of(all, "enemy_ball", 0, 19000);
  ASSERT_EQ(rows.size(), easy ? 21u : 27u);
  EXPECT_GT(rows[0].t, 5000);
  EXPECT_LE(rows[0].t, 5016);
  // The first trio at n = 1: x −90 on the near routes, 890 on the far ones.
  EXPECT_TRUE(rows[0].x == -90 || rows[0].x == 890) << rows[0].x;

  const std::vector<Arrival> planes = Of(all, "enemy_airplane", 0, 33000);
  ASSERT_EQ(planes.size(), 12u);  // six pairs
  EXPECT_GT(planes[0].t, 20000);
  EXPECT_LE(planes[0].t, 20016);
  EXPECT_EQ(planes[0].y, -100);
  EXPECT_LE(planes[0].x, 400);
  EXPECT_GE(planes[1].x, 400);

  const std::vector<Arrival> ovals = Of(all, "enemy_oval", 0, 47000);
  const std::vector<float> lanes = easy ? std::vector<float>{100, 200, 300, 400, 500, 400, 300, 200}
                                        : std::vector<float>{100, 200, 300, 400, 500, 600, 700, 600, 500, 400, 300, 200};
  ASSERT_EQ(ovals.size(), lanes.size());
  EXPECT_GT(ovals[0].t, 34000);
  EXPECT_LE(ovals[0].t, 34016);
  for (size_t i = 0; i < ovals.size(); ++i) {
    EXPECT_EQ(ovals[i].y, lanes[i]) << i;
    // Odd lanes from the right (x 900, heading left), even ones from the left.
    const bool odd = static_cast<int>(lanes[i]) / 100 % 2 == 1;
    EXPECT_EQ(ovals[i].x, odd ? 900 : -100) << i;
    EXPECT_EQ(ovals[i].direction, odd ? 0 : 1) << i;
  }

  const std::vector<Arrival> columns = Of(all, "enemy_ball", 46000, 61000);
  ASSERT_EQ(columns.size(), easy ? 21u : 27u);
  EXPECT_GT(columns[0].t, 47000);
  EXPECT_LE(columns[0].t, 47016);

  const std::vector<Arrival> triples = Of(all, "enemy_airplane", 61000, 73000);
  ASSERT_EQ(triples.size(), 9u);
  EXPECT_EQ(triples[0].x, 0);
  EXPECT_EQ(triples[1].x, 400);
  EXPECT_EQ(triples[2].x, 800);
  EXPECT_EQ(triples[0].t, triples[2].t);
  EXPECT_GT(triples[3].t - triples[0].t, 3500);

  const std::vector<Arrival> bottles = Of(all, "enemy_bottle", 0, 95000);
  ASSERT_EQ(bottles.size(), 19u);
  EXPECT_GT(bottles[0].t, 75000);
  std::set<int> looks;
  for (const Arrival& b : bottles) {
    EXPECT_EQ(b.y, -50);
    looks.insert(b.frame);
  }
  EXPECT_EQ(looks, (std::set<int>{0, 1}));

  const std::vector<Arrival> balls = Of(all, "enemy_big_ball", 0, 95000);
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_GT(balls[0].t, 94000);
  EXPECT_LE(balls[0].t, 94016);
  EXPECT_EQ(balls[0].x, 400);
  EXPECT_EQ(balls[0].y, -100);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DorviaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// The boss waits only for the ball's release, not for its death or flight.
TEST_F(DorviaFlowTest, TheBossComesAt115SecondsWhetherOrNotTheBigBallLives) {
  Build();
  RunToStageTime(*flow_.Get(), 94100);
  ASSERT_EQ(Count("enemy_big_ball"), 1u);
  Live("enemy_big_ball").at(0).sprite->Dispose();
  RunToStageTime(*flow_.Get(), 114985);  // the last frame not past 115 s
  EXPECT_FALSE(flow_->BossAppeared());
  EXPECT_EQ(Count("enemy_big_ball"), 0u);
  Step();
  ASSERT_TRUE(flow_->BossAppeared());
  EXPECT_TRUE(Logged("boss dorvia initialized and started"));
  EXPECT_EQ(Count("enemy_boss_dorvia"), 1u);
  EXPECT_EQ(flow_->TimeLimit(), flow_->StageTime() + 360000);
}

// Beyond the contract's worked example: easy halves the points and moves
// 1 to 2, standard moves 2 to 4 and easy 3 to 4; open stages keep their
// state; without the dorvia item no plate and no write at 1828.
const ClearSaveCase kSaveCases[] = {
    {"easy: halved, own state 1 to 2", kCharComposer, 1, kDifficultyEasy, 250, 12345, {}, 0, 0,
     {{1600, 100}, {860, 1}},
     100, 125, "140", "9", false,
     {{1600, 125}, {444, 9}, {860, 2}, {820, 1}, {828, 1}, {844, 1}}},
    {"conductor on standard: 2 to 4, open stages stay", kCharConductor, 8, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{1628, 5}, {860, 2}, {820, 2}, {828, 4}, {844, 1}},
     5, 155, "140", "0", false,
     {{1628, 155}, {860, 4}}},
    {"easy with no partner: 3 to 4", kCharComposer, 0, kDifficultyEasy, 0, 0, {}, 0, 0,
     {{860, 3}},
     0, 25, "140", "0", false,
     {{860, 4}, {820, 1}, {828, 1}, {844, 1}}},
    {"a closed dorvia stays closed but still opens the three", kCharComposer, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{860, 0}},
     0, 50, "140", "0", false,
     {{820, 1}, {828, 1}, {844, 1}}},
};

class DorviaSaveTest : public DorviaFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(DorviaSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerDorvia, g_dorviaBossDefeated, 7,
                 {kStageDorvia, kStageVessa, kStageHessla, kStageDrovain});
}

INSTANTIATE_TEST_SUITE_P(Cases, DorviaSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
