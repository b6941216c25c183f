// Stage brevalt's flow on the real engine: its nine waves on one shared timer
// on both difficulties, the wave counters of the maid columns and singer
// pairs, the coin-burst flag made fresh with every flow, and the clear's save
// writes on both sides of every rule.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menus/save_file.h"
#include "stages/brevalt/brevalt_mossalt.h"
#include "stages/brevalt/brevalt_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class BrevaltFlowTest : public ClearTest<BrevaltStageFlow, CreateBrevaltStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_brevaltBossDead = 0;
  }
};

// One spawn moment: its stage time and the sprites it made.
struct SpawnMoment {
  int t;
  std::vector<tt::SpriteView> made;
};

// The waves' pictures, windows and spawn counts on standard and easy.
struct WaveCase {
  const char* image;
  int from, to;
  int standard, easy;  // spawn moments
  size_t perSpawn;     // sprites of the picture at each
  int interval, easyInterval;
};

const WaveCase kWaves[] = {
    {"enemy_neko_suit", 5000, 12000, 4, 3, 2, 2000, 3000},
    {"enemy_neko_suit", 12000, 16000, 3, 3, 1, 1400, 1400},
    {"enemy_neko_singer", 20000, 30000, 7, 7, 1, 1500, 1500},
    {"enemy_neko_maid", 34000, 47000, 12, 7, 3, 1100, 1900},
    {"enemy_neko_sailor", 51000, 55000, 8, 8, 1, 500, 500},
    {"enemy_neko_sailor", 57000, 62000, 10, 10, 1, 500, 500},
    {"enemy_neko_suit", 65000, 71000, 6, 4, 1, 1000, 1500},
    {"enemy_neko_maid", 74000, 84000, 6, 4, 12, 1800, 2800},
    {"enemy_neko_singer", 87000, 95000, 7, 7, 2, 1200, 1200},
};

class BrevaltWaveTest : public BrevaltFlowTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  // Every spawn moment of the waves' pictures up to `until`, by picture.
  std::map<std::string, std::vector<SpawnMoment>> RunWaves(int until) {
    std::map<std::string, std::vector<SpawnMoment>> moments;
    std::set<std::pair<Sprite*, std::string>> before;
    while (flow_->StageTime() < until) {
      Step();
      std::map<std::string, std::vector<tt::SpriteView>> made;
      std::set<std::pair<Sprite*, std::string>> now;
      for (const tt::SpriteView& view : tt::Sprites()) {
        now.emplace(view.sprite, view.image);
        if (before.count({view.sprite, view.image}) == 0) made[view.image].push_back(view);
      }
      for (auto& [image, views] : made) moments[image].push_back({flow_->StageTime(), std::move(views)});
      before = std::move(now);
    }
    return moments;
  }
};

TEST_P(BrevaltWaveTest, EachWaveSpawnsInItsWindowAtItsIntervalOnTheSharedTimer) {
  g_difficulty = GetParam();
  const bool easy = g_difficulty == kDifficultyEasy;
  Build();
  std::map<std::string, std::vector<SpawnMoment>> moments = RunWaves(96000);
  int lastSpawn = 0;  // of any wave: the timer they share
  for (const WaveCase& wave : kWaves) {
    SCOPED_TRACE(std::string(wave.image) + " from " + std::to_string(wave.from));
    std::vector<SpawnMoment> in;
    for (const SpawnMoment& m : moments[wave.image]) {
      if (wave.from < m.t && m.t < wave.to) in.push_back(m);
    }
    ASSERT_EQ(static_cast<int>(in.size()), easy ? wave.easy : wave.standard);
    const int interval = easy ? wave.easyInterval : wave.interval;
    // The first comes on the first frame that both the window and the shared
    // timer allow.
    const int due = std::max(wave.from, lastSpawn + interval);
    EXPECT_GT(in[0].t, due);
    EXPECT_LE(in[0].t, due + 16);
    for (size_t i = 0; i < in.size(); ++i) {
      EXPECT_EQ(in[i].made.size(), wave.perSpawn) << i;
      if (i > 0) {
        EXPECT_GT(in[i].t - in[i - 1].t, interval);
        EXPECT_LE(in[i].t - in[i - 1].t, interval + 16);
      }
    }
    lastSpawn = in.back().t;
  }
  // Wave 2 waits for wave 1's last spawn: near 12400 on standard.
  if (!easy) {
    const SpawnMoment& second = moments["enemy_neko_suit"].at(4);
    EXPECT_GT(second.t, 12400);
    EXPECT_LT(second.t, 12500);
  }
}

TEST_P(BrevaltWaveTest, MaidColumnsCloseInAndSingerPairsStepDown) {
  g_difficulty = GetParam();
  const bool easy = g_difficulty == kDifficultyEasy;
  Build();
  std::map<std::string, std::vector<SpawnMoment>> moments = RunWaves(96000);
  std::vector<SpawnMoment> columns, pairs;
  for (const SpawnMoment& m : moments["enemy_neko_maid"]) {
    if (m.t > 74000) columns.push_back(m);
  }
  for (const SpawnMoment& m : moments["enemy_neko_singer"]) {
    if (m.t > 87000) pairs.push_back(m);
  }
  ASSERT_EQ(columns.size(), easy ? 4u : 6u);
  for (size_t step = 0; step < columns.size(); ++step) {
    const float m = static_cast<float>(step + 1);
    std::multiset<float> xs, ys;
    for (const tt::SpriteView& maid : columns[step].made) {
      xs.insert(maid.x);
      ys.insert(maid.y);
    }
    // Paths 1 and 3 at 800 − 50m; paths 2 and 4 (mirrored) at (400 + 50m) − 400.
    EXPECT_EQ(xs.count(800 - 50 * m), 6u) << step;
    EXPECT_EQ(xs.count(50 * m), 6u) << step;
    // From the top at −300 and from the bottom at 600 + 300, 64 px apart.
    for (float y : {-300.0f, -364.0f, -428.0f, 900.0f, 964.0f, 1028.0f}) EXPECT_EQ(ys.count(y), 2u) << y;
  }
  ASSERT_EQ(pairs.size(), 7u);
  for (size_t row = 0; row < pairs.size(); ++row) {
    ASSERT_EQ(pairs[row].made.size(), 2u);
    std::multiset<float> xs;
    for (const tt::SpriteView& singer : pairs[row].made) {
      EXPECT_EQ(singer.y, 30.0f * static_cast<float>(row + 1));
      xs.insert(singer.x);
    }
    EXPECT_EQ(xs, (std::multiset<float>{-50, 850}));
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BrevaltWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         [](const auto& info) { return info.param == kDifficultyEasy ? "easy" : "standard"; });

// A cheese that burst as the last run ended does not open this run's phase 2
// with a coin burst.
TEST_F(BrevaltFlowTest, ANewFlowPutsTheCoinBurstFlagDown) {
  g_brevaltCoinBurst = 1;
  g_brevaltBossDead = 1;
  Build();
  EXPECT_EQ(g_brevaltCoinBurst, 0);
  EXPECT_EQ(g_brevaltBossDead, 0);
  EXPECT_TRUE(Logged("boss brevalt initialized and started"));
  EXPECT_TRUE(Logged("brevalt stage01 vizu initialized and started"));
}

// Composer with partner 4: (2 + 12) × 100 × 100 / 10000 = 14, 7 on easy;
// code 72 (rate 120): (2 + 12) × 120 × 100 / 10000 = 16.
const ClearSaveCase kSaveCases[] = {
    {"worked example on easy: halved, + 15", kCharComposer, 4, kDifficultyEasy, 250, 12345, {}, 0, 0,
     {{1612, 40}, {444, 100}, {812, 1}},
     40, 55, "100", "7", false,
     {{1612, 55}, {444, 107}, {812, 2}, {872, 1}}},
    {"worked example for code 72 on standard", kCharPartner1, 0, kDifficultyStandard, 250, 12345, {}, 1, 0,
     {{1600, 10}, {812, 2}},
     10, 40, "120", "16", true,
     {{1600, 40}, {444, 16}, {812, 4}, {872, 1}, {1812, 1}}},
    {"the conductor on easy: + 45; cleared both stays; quilla open stays", kCharConductor, 2, kDifficultyEasy, 0,
     0, {}, 0, 0, {{1604, 5}, {812, 3}, {872, 2}},
     5, 50, "100", "0", false,
     {{1604, 50}, {812, 4}, {872, 2}}},
    {"closed brevalt stays closed and still opens quilla; no partner", kCharComposer, 0, kDifficultyStandard, 0, 0,
     {}, 0, 0, {{812, 0}, {872, 0}},
     0, 30, "100", "0", false,
     {{812, 0}, {872, 1}}},
};

class BrevaltSaveTest : public BrevaltFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(BrevaltSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerBrevalt, g_brevaltBossDead, 3, {kStageBrevalt, kStageQuilla});
}

INSTANTIATE_TEST_SUITE_P(Cases, BrevaltSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
