// Stage drovain's flow on the real engine: its ten waves on two timers on
// both difficulties, and the clear's save writes beyond the contract's
// worked example.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menus/save_file.h"
#include "stages/drovain/drovain_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class DrovainFlowTest : public ClearTest<DrovainStageFlow, CreateDrovainStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_drovainBossDead = 0;
  }
};

class DrovainWaveTest : public DrovainFlowTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  // Every new enemy body up to stage time `until`.
  std::vector<Arrival> Arrivals(int until) {
    return WaveArrivals(*flow_.Get(), until,
                        {"enemy_qz_clown", "enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3", "enemy_qz_neko",
                         "fizzal", "enemy_qz_apple"});
  }
  static std::vector<Arrival> Of(const std::vector<Arrival>& all, const std::string& image, int from, int to) {
    return ArrivalsOf(all, image, from, to);
  }
  static std::vector<int> Times(const std::vector<Arrival>& arrivals) { return ArrivalTimes(arrivals); }
};

// The first frame and the spacing of each wave, its count, and where it
// comes; rows on one timer hand it on from window to window.
TEST_P(DrovainWaveTest, EachWaveComesOnItsTimesAtItsPlaces) {
  const bool easy = GetParam() == kDifficultyEasy;
  g_difficulty = GetParam();
  Build();
  const std::vector<Arrival> all = Arrivals(125100);

  // Row 1: threes of clowns 80 px apart above the screen, at once.
  const std::vector<Arrival> clowns = Of(all, "enemy_qz_clown", 0, 19000);
  const std::vector<int> clownTimes = Times(clowns);
  ASSERT_EQ(clowns.size(), 3 * clownTimes.size());
  EXPECT_EQ(clownTimes.size(), easy ? 5u : 7u);
  EXPECT_EQ(clownTimes[0], 5008);
  EXPECT_EQ(clownTimes[1], easy ? 7824 : 7024);
  EXPECT_EQ(clowns[0].y, -100);
  EXPECT_EQ(clowns[1].x, clowns[0].x - 80);
  EXPECT_EQ(clowns[2].x, clowns[0].x + 80);
  EXPECT_GE(clowns[0].x, 100);
  EXPECT_LT(clowns[0].x, 700);

  // Row 2: four trains of three suns a wave, 4 s after the last clowns;
  // wave n starts at y 550 − 80n and 50 + 80n.
  const std::vector<Arrival> leaders = Of(all, "enemy_bztsun_1", 19000, 41000);
  const std::vector<int> bztTimes = Times(leaders);
  ASSERT_EQ(bztTimes.size(), 5u);
  EXPECT_EQ(bztTimes[0], clownTimes.back() + 4016);
  EXPECT_EQ(leaders.size(), 20u);
  EXPECT_EQ(Of(all, "enemy_bztsun_3", 19000, 41000).size(), 20u);
  const std::vector<std::pair<float, float>> firstWave = {{-50, 550}, {-50, 50}, {850, 550}, {850, 50}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(leaders[i].x, firstWave[i].first) << i;
    EXPECT_EQ(leaders[i].y, firstWave[i].second) << i;
  }
  EXPECT_EQ(leaders[4].y, 470);
  EXPECT_EQ(leaders[5].y, 130);
  const std::vector<Arrival> trailers = Of(all, "enemy_bztsun_3", 19000, 41000);
  EXPECT_EQ(trailers[0].x, -50 - 128);
  EXPECT_EQ(trailers[2].x, 850 + 128);

  // Rows 3 and 9: cats below the screen, one a wave; both corners come.
  const std::vector<Arrival> earlyCats = Of(all, "enemy_qz_neko", 43000, 56000);
  const std::vector<Arrival> lateCats = Of(all, "enemy_qz_neko", 111000, 126000);
  EXPECT_EQ(earlyCats.size(), easy ? 8u : 11u);
  EXPECT_EQ(lateCats.size(), easy ? 5u : 7u);
  EXPECT_GT(earlyCats[0].t, 44000);
  EXPECT_LE(earlyCats[0].t, 44016);
  std::set<bool> corners;
  for (const Arrival& cat : earlyCats) {
    EXPECT_EQ(cat.y, 700);
    EXPECT_TRUE(cat.x < 0 || cat.x > 800) << cat.x;
    corners.insert(cat.x < 0);
  }
  EXPECT_EQ(corners.size(), 2u);

  // Rows 4 and 5: a fizzal every half second round the ellipse, out and back.
  const std::vector<Arrival> sweep = Of(all, "fizzal", 56000, 77100);
  ASSERT_EQ(sweep.size(), 40u);
  EXPECT_GT(sweep[0].t, 57000);
  EXPECT_LE(sweep[0].t, 57016);
  EXPECT_EQ(sweep[0].x, 600);
  EXPECT_EQ(sweep[0].y, 300);
  EXPECT_NEAR(sweep[0].angle, 1.57f, 1e-5);
  EXPECT_NEAR(sweep[1].angle, 0.314f + 1.57f, 1e-5);
  // The way back starts where the way out ended, facing the other way.
  EXPECT_NEAR(sweep[20].angle, 20 * 0.314f + 4.71f, 1e-3);
  EXPECT_NEAR(sweep[21].angle, 19 * 0.314f + 4.71f, 1e-3);

  // Row 6: five apples a column, above the screen or below it.
  const std::vector<Arrival> apples = Of(all, "enemy_qz_apple", 78000, 96000);
  ASSERT_EQ(apples.size(), 5 * Times(apples).size());
  EXPECT_EQ(Times(apples).size(), 12u);
  for (size_t i = 0; i < apples.size(); i += 5) {
    EXPECT_TRUE(apples[i].y < -49 || apples[i].y > 649) << apples[i].y;
    EXPECT_EQ(std::abs(apples[i + 1].y - apples[i].y), 64);
  }

  // Rows 7 and 8: single clowns, and rings of twenty fizzals on the other timer.
  EXPECT_EQ(Of(all, "enemy_qz_clown", 97000, 111000).size(), 6u);
  const std::vector<Arrival> rings = Of(all, "fizzal", 97000, 111000);
  ASSERT_EQ(rings.size(), 60u);
  EXPECT_GT(rings[0].t, 98000);
  EXPECT_LE(rings[0].t, 98016);
  EXPECT_EQ(Times(rings)[1] - Times(rings)[0], 4512);

  // Row 10: scatters of 20 (12 on easy), 5.5 s after the last ring.
  const std::vector<Arrival> scatters = Of(all, "fizzal", 111000, 126000);
  const std::vector<int> scatterTimes = Times(scatters);
  ASSERT_EQ(scatterTimes.size(), 3u);
  EXPECT_EQ(scatterTimes[0], Times(rings).back() + 5504);
  EXPECT_EQ(scatters.size(), easy ? 36u : 60u);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DrovainWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Time is over on the first frame past 600 s after the boss came, and never
// once the clear has begun.
class DrovainTimeLimitTest : public DrovainFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DrovainTimeLimitTest, TimeOverComesOnTheFirstFramePastTheLimitButNotDuringAClear) {
  CheckTimeOver(135000, 600000, "enemy_boss_drovain", g_drovainBossDead, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clearing, DrovainTimeLimitTest, ::testing::Bool());

// Beyond the contract's worked example: easy halves the points and moves 1
// to 2; the conductor gains three times; standard moves 2 to 4, easy 3 to 4;
// kirrow opens from 0 only; without the item no plate and no write at 1836.
const ClearSaveCase kSaveCases[] = {
    {"easy: halved, own state 1 to 2", kCharComposer, 3, kDifficultyEasy, 320, 250000, {}, 0, 0,
     {{1608, 100}, {844, 1}},
     100, 130, "150", "189", false,
     {{1608, 130}, {444, 189}, {844, 2}, {840, 1}}},
    {"conductor on standard: 2 to 4, kirrow kept", kCharConductor, 8, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{1628, 5}, {844, 2}, {840, 3}},
     5, 185, "150", "0", false,
     {{1628, 185}, {844, 4}}},
    {"drovain partner on easy: 3 to 4, capped", 81, 0, kDifficultyEasy, 0, 0, {}, 1, 690,
     {{1636, 690}, {844, 3}},
     690, 700, "210", "0", true,
     {{1636, 700}, {844, 4}, {1836, 1}, {840, 1}}},
    {"a closed drovain stays closed but opens kirrow", kCharComposer, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{844, 0}},
     0, 60, "150", "0", false,
     {{840, 1}}},
};

class DrovainSaveTest : public DrovainFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(DrovainSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerDrovain, g_drovainBossDead, 9, {kStageDrovain, kStageKirrow});
}

INSTANTIATE_TEST_SUITE_P(Cases, DrovainSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
