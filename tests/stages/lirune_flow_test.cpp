// Stage lirune's flow on the real engine: its waves at their places on both
// difficulties, and the clear's save writes with the korrin unlock tried on
// both sides.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "stages/lirune/lirune_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class LiruneFlowTest : public ClearTest<LiruneStageFlow, CreateLiruneStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_liruneBossDead = 0;
  }
};

struct Spawned {
  int t;
  float x, y;
};

// The new sprites of each wave picture, frame by frame, grouped by the stage
// time they came at, up to `until`.
std::map<std::string, std::map<int, std::vector<Spawned>>> Waves(const StageFlow& flow, int until) {
  static const char* const kWaves[] = {"enemy_neko_rooter", "enemy_airplane", "enemy_neko_side", "enemy_big_ball",
                                       "enemy_oval"};
  // A mark the test puts on the sprites it has seen (no game code reads it).
  constexpr int kSeen = 250;
  std::map<std::string, std::map<int, std::vector<Spawned>>> waves;
  while (flow.StageTime() < until) {
    tt::RunFrames(1);
    for (const char* image : kWaves) {
      for (const tt::SpriteView& view : tt::SpritesByImage(image)) {
        if (view.Value(kSeen) != 0) continue;
        view.sprite->SetUserValue(kSeen, 1);
        waves[image][flow.StageTime()].push_back({flow.StageTime(), view.x, view.y});
      }
    }
  }
  return waves;
}

class LiruneWaveTest : public LiruneFlowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LiruneWaveTest, EachWaveComesOnItsTimesAtItsPlaces) {
  g_difficulty = GetParam();
  const int easy = GetParam();
  g_playerX = 400;
  g_playerY = 550;
  Build();
  auto waves = Waves(*flow_.Get(), 105100);

  // Rooter columns of five from below the screen, two a volley, closing in
  // after every third volley.
  const auto& rooters = waves["enemy_neko_rooter"];
  ASSERT_EQ(rooters.size(), easy ? 5u : 9u);
  int volley = 0;
  int last = 0;
  for (const auto& [t, cats] : rooters) {
    ASSERT_EQ(cats.size(), 10u) << t;
    if (volley == 0) {
      EXPECT_LE(t, 5016);
    } else {
      EXPECT_LE(t - last, 1216 + 800 * easy);
    }
    const float inset = 50 * static_cast<float>(volley / 3);
    EXPECT_EQ(cats[0].x, 750 - inset);
    EXPECT_EQ(cats[0].y, 680);
    EXPECT_EQ(cats[5].x, 450 + inset - 400);
    last = t;
    ++volley;
  }

  // Side cats: 14 a volley, every row from 80 to 640 from both sides but
  // one of the first seven.
  const auto& sides = waves["enemy_neko_side"];
  ASSERT_FALSE(sides.empty());
  for (const auto& [t, cats] : sides) {
    EXPECT_TRUE(32000 < t && t < 46016) << t;
    ASSERT_EQ(cats.size(), 14u);
    std::set<int> rows;
    for (const Spawned& cat : cats) {
      rows.insert(static_cast<int>(cat.y));
      EXPECT_TRUE(cat.x == -100 || cat.x == 900) << cat.x;
    }
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.count(640), 1u);
  }

  // Airplane pairs of the second wave: outward from the middle, then back.
  std::vector<std::vector<Spawned>> pairs;
  for (const auto& [t, planes] : waves["enemy_airplane"]) {
    if (t > 79000) pairs.push_back(planes);
  }
  ASSERT_GE(pairs.size(), 8u);
  for (size_t i = 0; i < pairs.size(); ++i) {
    ASSERT_EQ(pairs[i].size(), 2u);
    const float n = static_cast<float>(i + 1);
    const float left = i < 7 ? 400 - 50 * n : 50 * (n - 6);
    EXPECT_EQ(pairs[i][0].x, left);
    EXPECT_EQ(pairs[i][1].x, 800 - left - (i < 7 ? 0 : 50));
  }

  // The last ovals: three a volley, the volley's count its height, counted
  // across both waves; from the left, then from the right.
  int count = 0;
  for (const auto& [t, ovals] : waves["enemy_oval"]) {
    if (t < 95000) continue;
    ++count;
    ASSERT_EQ(ovals.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(ovals[j].y, static_cast<float>(count));
      const float x = -50 * static_cast<float>(j + 1);
      EXPECT_EQ(ovals[j].x, t < 100000 ? x : 800 - x);
    }
  }
  EXPECT_GE(count, 4);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LiruneWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

const ClearSaveCase kSaveCases[] = {
    {"worked example: conductor with partner 5 on easy; sarvel cleared opens korrin", kCharConductor, 5,
     kDifficultyEasy, 480, 120000, {0, 1, 0, 2, 0}, 1, 100,
     {{1616, 100}, {444, 1000}, {320, 5}, {328, 1}, {816, 1}, {868, 2}},
     100, 235, "180", "111", true,
     {{1616, 235}, {444, 1111}, {320, 6}, {328, 3}, {1816, 1}, {816, 2}, {824, 1}}},
    {"sarvel only open leaves korrin closed, written back as 0", kCharComposer, 5, kDifficultyStandard, 0, 0, {},
     0, 0, {{868, 1}, {816, 2}},
     0, 90, "180", "0", false,
     {{1616, 90}, {868, 1}, {816, 4}}},
    {"an opened korrin keeps its state; code 76 takes rate 100 and cap 1600", 76, 0, kDifficultyStandard, 0, 0, {}, 0,
     1590, {{1616, 1590}, {868, 4}, {824, 3}, {816, 2}},
     1590, 1600, "180", "0", false,
     {{1616, 1600}, {868, 4}, {824, 3}, {816, 4}}},
};

class LiruneSaveTest : public LiruneFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(LiruneSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerLirune, g_liruneBossDead, 4, {kStageLirune, kStageKorrin, kStageSarvel});
}

INSTANTIATE_TEST_SUITE_P(Cases, LiruneSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
