// Zeltana's timeline on both difficulties, its time limit, its stale globals
// and its clear's rewards and unlocks, on the real engine.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stages/stage_fixture.h"
#include "stages/zeltana/zeltana_stage_flow.h"

namespace stage_test {
namespace {

struct WaveCase {
  int wave;
  const char* image;
  int from, to;
  int interval, easyExtra;
  size_t perFiring;
  int firings, easyFirings;
};

// Dive and spin craft share their picture: their windows tell them apart.
const WaveCase kWaves[] = {
    {1, "enemy_neko_side", 4000, 16000, 2000, 0, 2, 6, 6},
    {3, "enemy_craft", 20000, 35000, 2500, 0, 1, 6, 6},
    {4, "enemy_neko_smoker", 35000, 50000, 2000, 0, 1, 8, 8},
    {0, "blue_sphere", 54000, 64000, 0, 0, 1, 1, 1},
    {5, "enemy_craft", 65000, 72000, 2000, 0, 1, 4, 4},
    {6, "enemy_craft", 74000, 88000, 6000, 3000, 8, 3, 2},
    {7, "enemy_craft", 94000, 110000, 2000, 0, 2, 8, 8},
    {8, "enemy_craft", 114000, 123000, 4000, 0, 2, 3, 3},
    {9, "enemy_craft", 123000, 132000, 4000, 0, 2, 3, 3},
};

class ZeltanaFlowFixture : public ClearTest<ZeltanaStageFlow, CreateZeltanaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_zeltanaBossDead = 0;
  }
};

class ZeltanaWaveTest : public ZeltanaFlowFixture, public ::testing::WithParamInterface<int32_t> {};

// Each wave fires inside its window from its first frame, as many at once as
// its row spawns, one interval apart; only the row of eight slows on easy.
TEST_P(ZeltanaWaveTest, EveryWaveFiresInItsWindowAtItsPace) {
  const int32_t difficulty = GetParam();
  g_difficulty = difficulty;
  Build();
  const std::map<std::string, std::vector<Firing>> firings = RecordFirings(
      *flow_.Get(), 133000, {"enemy_neko_side", "enemy_craft", "enemy_neko_smoker", "blue_sphere"});
  for (const WaveCase& wave : kWaves) {
    SCOPED_TRACE(wave.wave);
    std::vector<Firing> mine;
    for (const Firing& f : firings.at(wave.image)) {
      if (wave.from < f.t && f.t < wave.to) mine.push_back(f);
    }
    ASSERT_EQ(static_cast<int>(mine.size()), difficulty == kDifficultyEasy ? wave.easyFirings : wave.firings);
    EXPECT_LE(mine.front().t, wave.from + 16);
    ExpectPaced(mine, wave.perFiring, wave.interval + wave.easyExtra * difficulty);
  }
  // The first side cats: one down the left edge, one up the right.
  const Firing& cats = firings.at("enemy_neko_side").front();
  EXPECT_EQ(cats.sprites[0].x, 50);
  EXPECT_EQ(cats.sprites[1].x, 750);
  EXPECT_EQ(cats.sprites[1].Value(kPropDirection), 0);
  // The fan wave's pairs lean 0.2 rad further in each time, from straight down.
  std::vector<float> leans;
  for (const Firing& f : firings.at("enemy_craft")) {
    if (f.t < 94000 || f.t > 110000) continue;
    EXPECT_EQ(f.sprites[0].x, 100);
    EXPECT_EQ(f.sprites[1].x, 700);
    EXPECT_FLOAT_EQ(f.sprites[0].angle, -f.sprites[1].angle);
    leans.push_back(f.sprites[0].angle);
  }
  for (size_t i = 0; i < leans.size(); ++i) EXPECT_NEAR(leans[i], 0.2f * static_cast<float>(i), 1e-5);
  // The row of eight across the top.
  for (const Firing& f : firings.at("enemy_craft")) {
    if (f.t < 74000 || f.t > 88000) continue;
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(f.sprites[i].x, 50 + 100 * static_cast<float>(i));
  }
  EXPECT_EQ(flow_->FanCount(), 8);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ZeltanaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Time is over on the first frame past 600 s after the boss came (not at
// exactly 600 s), and never once the clear has begun.
class ZeltanaTimeLimitTest : public ZeltanaFlowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ZeltanaTimeLimitTest, TimeOverComesOnTheFirstFramePastTheLimitButNotDuringAClear) {
  CheckTimeOver(140016, 600000, "enemy_boss_zeltana", g_zeltanaBossDead, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clearing, ZeltanaTimeLimitTest, ::testing::Bool());

// A run that ended in the world remake, or with arrows released, leaks
// neither into the next.
TEST_F(ZeltanaFlowFixture, ANewFlowStartsWithTheWorldWholeAndTheArrowsHeld) {
  g_zeltanaWorldRemake = 1;
  g_zeltanaArrowRelease = 1;
  g_zeltanaBossDead = 1;
  Build();
  EXPECT_EQ(g_zeltanaWorldRemake, 0);
  EXPECT_EQ(g_zeltanaArrowRelease, 0);
  EXPECT_EQ(g_zeltanaBossDead, 0);
  EXPECT_TRUE(Logged("boss zeltana initialized and started"));
  EXPECT_TRUE(Logged("zeltana stage01 enemy01 initialized and started"));
  EXPECT_TRUE(Logged("zeltana stage01 enemy06 initialized and started"));
}

// Own state by difficulty; tolvani and lirune open on every clear, whatever
// else stands, and keep a state already above 0.
const ClearSaveCase kClearCases[] = {
    {"easy: 35 partner points, half the points", kCharComposer, 3, kDifficultyEasy, 250, 12345, {0, 0, 0, 0, 0}, 0,
     0, {{1608, 100}, {800, 1}}, 100, 135, "170", "11", false,
     {{1608, 135}, {444, 11}, {800, 2}, {864, 1}, {816, 1}}},
    {"standard after easy: both", kCharComposer, 0, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{800, 2}, {864, 3}, {816, 1}}, 0, 70, "170", "0", false, {{800, 4}}},
    {"easy after standard: both; opened stages stay", kCharComposer, 0, kDifficultyEasy, 0, 0, {0, 0, 0, 0, 0}, 0,
     0, {{800, 3}, {864, 4}, {816, 2}}, 0, 35, "170", "0", false, {{800, 4}}},
    {"a second clear on one difficulty changes nothing", kCharComposer, 0, kDifficultyStandard, 0, 0,
     {0, 0, 0, 0, 0}, 0, 0, {{800, 3}, {864, 1}, {816, 1}}, 0, 70, "170", "0", false, {}},
    {"the conductor gains 210 on standard", kCharConductor, 3, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{1608, 100}, {800, 1}}, 100, 310, "170", "0", false, {{1608, 310}, {800, 3}, {864, 1}, {816, 1}}},
    {"the conductor gains 105 on easy", kCharConductor, 3, kDifficultyEasy, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{1608, 100}, {800, 1}}, 100, 205, "170", "0", false, {{1608, 205}, {800, 2}, {864, 1}, {816, 1}}},
    {"a partner writes its own slot: code 79 capped at 250", 79, 0, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0,
     0, {{1628, 240}, {800, 1}}, 240, 250, "306", "0", false, {{1628, 250}, {800, 3}, {864, 1}, {816, 1}}},
};

class ZeltanaClearTest : public ZeltanaFlowFixture, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(ZeltanaClearTest, SavesItsRewardsAndUnlocks) {
  CheckClearSave(GetParam(), kPartnerZeltana, g_zeltanaBossDead, 0, {kStageZeltana, kStageTolvani, kStageLirune});
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeltanaClearTest, ::testing::ValuesIn(kClearCases));

}  // namespace
}  // namespace stage_test
