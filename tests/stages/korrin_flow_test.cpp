// Stage korrin's flow on the real engine: its waves at their places on both
// difficulties, nothing new between the last wave and the boss, the stage
// bonus kept out of sight until the results, and the clear's save writes for
// every worked example and every step of the stage's own state.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "menus/save_file.h"
#include "stages/korrin/korrin_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

using Spawned = tt::SpriteView;
using Spawns = std::map<std::string, std::map<int, std::vector<Spawned>>>;

class KorrinFlowTest : public ClearTest<KorrinStageFlow, CreateKorrinStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_korrinBossDead = 0;
  }

  // The new sprites of each wave picture, by the stage time they came at, up to `until`.
  Spawns Waves(int until) {
    Spawns waves;
    const auto firings = RecordFirings(*flow_.Get(), until,
                                       {"enemy_neko_smoker", "enemy_neko_rooter", "metal_ball", "enemy_airplane",
                                        "arrow_ammo", "enemy_oval", "enemy_neko_surfing"});
    for (const auto& [image, all] : firings) {
      for (const auto& firing : all) waves[image][firing.t] = firing.sprites;
    }
    return waves;
  }
};

// The stage times of a picture's spawns inside from < t < to.
std::vector<int> TimesIn(const std::map<int, std::vector<Spawned>>& spawns, int from, int to) {
  std::vector<int> times;
  for (const auto& [t, sprites] : spawns) {
    if (from < t && t < to) times.push_back(t);
  }
  return times;
}

// Spawns one interval apart (within a frame), the first on the first frame
// past `from`; a wave that shares its timer with the one before it
// (`shared`) may wait up to one interval more.
void ExpectEvery(const std::vector<int>& times, int from, int interval, size_t atLeast, bool shared = false) {
  ASSERT_GE(times.size(), atLeast);
  EXPECT_LE(times.front(), from + 16 + (shared ? interval : 0));
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GT(times[i] - times[i - 1], interval) << times[i];
    EXPECT_LE(times[i] - times[i - 1], interval + 16) << times[i];
  }
}

class KorrinWaveTest : public KorrinFlowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(KorrinWaveTest, EachWaveComesOnItsTimesAtItsPlaces) {
  g_difficulty = GetParam();
  const int easy = GetParam();
  g_playerX = 400;
  g_playerY = 550;
  Build();
  auto waves = Waves(122000);

  // Squads of five from a random column in the right half, above the screen;
  // the head cat is nearest the screen.
  const std::vector<int> firstSquads = TimesIn(waves["enemy_neko_smoker"], 4500, 15016);
  ExpectEvery(firstSquads, 4500, 1500, 7);
  for (int t : firstSquads) {
    const auto& heads = waves["enemy_neko_smoker"][t];
    ASSERT_EQ(heads.size(), 1u);
    ASSERT_EQ(waves["enemy_neko_rooter"][t].size(), 1u);
    const Spawned& head = heads[0];
    const bool above = head.y < 0;
    const float column = head.x < 400 ? head.x + 400 : head.x;
    EXPECT_GE(column, 400);
    EXPECT_LT(column, 800);
    if (above) {
      EXPECT_GE(head.y, -350);
      EXPECT_LE(head.y, -50);
      EXPECT_EQ(waves["enemy_neko_rooter"][t][0].y, head.y - 128);
    } else {
      EXPECT_GE(head.y, 650);
      EXPECT_LE(head.y, 950);
      EXPECT_EQ(waves["enemy_neko_rooter"][t][0].y, head.y + 128);
    }
  }

  // Metal balls at one of the four corner places, 50 px in.
  std::vector<int> balls;
  for (int t : TimesIn(waves["metal_ball"], 16000, 25016)) {
    const std::vector<Spawned>& some = waves["metal_ball"][t];
    for (const Spawned& ball : some) {
      if ((ball.x == 50 || ball.x == 750) && (ball.y == 50 || ball.y == 550)) balls.push_back(t);
    }
  }
  ExpectEvery(balls, 16000, 800, 11);

  // Airplane walls: a pair in eight of nine columns, 100 px beyond the top
  // and bottom edges; columns 8 and 9 are never the gap.
  const std::vector<int> walls = TimesIn(waves["enemy_airplane"], 26000, 40016);
  ExpectEvery(walls, 26000, 2500 + 1200 * easy, easy ? 3u : 5u, true);
  for (int t : walls) {
    const auto& planes = waves["enemy_airplane"][t];
    ASSERT_EQ(planes.size(), 16u);
    std::set<int> columns;
    for (const Spawned& plane : planes) {
      columns.insert(static_cast<int>(plane.x));
      EXPECT_TRUE(plane.y == -100 || plane.y == 700) << plane.y;
    }
    EXPECT_EQ(columns.size(), 8u);
    EXPECT_EQ(columns.count(640), 1u);
    EXPECT_EQ(columns.count(720), 1u);
  }

  // Rings of ten large arrows (layer 39) from one point every 6 s.
  std::vector<int> rings;
  for (const auto& [t, arrows] : waves["arrow_ammo"]) {
    std::vector<Spawned> large;
    for (const Spawned& arrow : arrows) {
      if (arrow.layer == 39) large.push_back(arrow);
    }
    if (large.empty()) continue;
    rings.push_back(t);
    ASSERT_EQ(large.size(), 10u);
    for (const Spawned& arrow : large) {
      EXPECT_EQ(arrow.x, large[0].x);
      EXPECT_EQ(arrow.y, large[0].y);
    }
    EXPECT_GE(large[0].x, 100);
    EXPECT_LT(large[0].x, 700);
    EXPECT_GE(large[0].y, 100);
    EXPECT_LT(large[0].y, 500);
  }
  EXPECT_EQ(rings, (std::vector<int>{43008, 49024, 55040}));

  // Ovals: four on the right, five on the left, and again.
  const std::vector<int> ovals = TimesIn(waves["enemy_oval"], 64000, 74016);
  ExpectEvery(ovals, 64000, 1000 + 500 * easy, easy ? 6u : 9u);
  for (size_t i = 0; i < ovals.size(); ++i) {
    const auto& one = waves["enemy_oval"][ovals[i]];
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, i % 9 < 4 ? 650 : 150) << i;
    EXPECT_EQ(one[0].y, -100);
  }

  // The second squads: formations 1, 2, 3, 4 in turn from (600, −150).
  const std::vector<int> secondSquads = TimesIn(waves["enemy_neko_smoker"], 75000, 90016);
  ExpectEvery(secondSquads, 75000, 1000, 14);
  const float kHeads[4][2] = {{600, -150}, {200, -150}, {600, 750}, {200, 750}};
  for (size_t i = 0; i < secondSquads.size(); ++i) {
    const Spawned& head = waves["enemy_neko_smoker"][secondSquads[i]].at(0);
    EXPECT_EQ(head.x, kHeads[i % 4][0]) << i;
    EXPECT_EQ(head.y, kHeads[i % 4][1]) << i;
  }

  // Surfing cats: single ones at a random height, then pairs at 100, then at 500.
  const auto& cats = waves["enemy_neko_surfing"];
  const std::vector<int> singles = TimesIn(cats, 91000, 100016);
  ExpectEvery(singles, 91000, 1500 + 500 * easy, easy ? 4u : 5u, true);
  for (int t : singles) {
    ASSERT_EQ(cats.at(t).size(), 1u);
    const Spawned& cat = cats.at(t)[0];
    EXPECT_TRUE(cat.x == -100 || cat.x == 900) << cat.x;
    EXPECT_GE(cat.y, 0);
    EXPECT_LT(cat.y, 600);
  }
  for (const auto& [from, to, height] : {std::tuple{101000, 105016, 100.0f}, std::tuple{107000, 112016, 500.0f}}) {
    const std::vector<int> pairs = TimesIn(cats, from, to);
    ASSERT_GE(pairs.size(), 2u);
    for (int t : pairs) {
      ASSERT_EQ(cats.at(t).size(), 2u);
      EXPECT_EQ(cats.at(t)[0].x, -100);
      EXPECT_EQ(cats.at(t)[1].x, 900);
      EXPECT_EQ(cats.at(t)[0].y, height);
      EXPECT_EQ(cats.at(t)[1].y, height);
    }
  }

  // From the last wave to the boss nothing comes but what the enemies fire.
  for (const char* image : {"enemy_neko_smoker", "metal_ball", "enemy_airplane", "enemy_oval", "enemy_neko_surfing"}) {
    EXPECT_TRUE(TimesIn(waves[image], 112016, 122000).empty()) << image;
  }
  for (const auto& [t, arrows] : waves["arrow_ammo"]) {
    for (const Spawned& arrow : arrows) EXPECT_FALSE(t > 58016 && arrow.layer == 39) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, KorrinWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Every controller of the stage announces itself with its own line.
TEST_F(KorrinFlowTest, TheFlowBuildsEveryControllerOfTheStage) {
  Build();
  for (const char* line : {"zeltana stage01 enemy01 initialized and started",
                           "zeltana stage01 enemy01 shot01 initialized and started",
                           "zeltana stage01 enemy02 initialized and started",
                           "zeltana stage01 enemy02 shot01 initialized and started",
                           "korrin stage01 enemy03 initialized and started",
                           "korrin stage01 enemy03 shot01 initialized and started",
                           "zeltana stage01 enemy04 initialized and started",
                           "zeltana stage01 enemy05 initialized and started",
                           "zeltana stage01 enemy05 shot01 initialized and started",
                           "zeltana stage01 enemy06 initialized and started",
                           "zeltana stage01 enemy06 shot01 initialized and started",
                           "korrin stage01 vizu initialized and started",
                           "korrin stage01 vizu shot01 initialized and started"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
}

// Time is over on the first frame past 600 s after the boss came, and never
// once the clear has begun.
class KorrinTimeOverTest : public KorrinFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KorrinTimeOverTest, TimeIsOverSixHundredSecondsAfterTheBossUnlessTheClearHasBegun) {
  CheckTimeOver(123000, 600000, "enemy_boss_korrin", g_korrinBossDead, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clearing, KorrinTimeOverTest, ::testing::Bool());

// The stage bonus stays out of sight through the flash and the black screen
// and shows with the other result numbers.
TEST_F(KorrinFlowTest, TheStageBonusShowsOnlyWithTheResults) {
  Build();
  g_korrinBossDead = 1;
  auto bonusShown = [] { return NamedNow("stage_bonus")->visible; };
  while (flow_->GetClearState() < kClearResults) {
    EXPECT_FALSE(bonusShown()) << flow_->GetClearState();
    Step();
  }
  EXPECT_TRUE(bonusShown());
  EXPECT_TRUE(NamedNow("max_combo_number")->visible);
}

const ClearSaveCase kSaveCases[] = {
    // (2 + 12) × 100 × 200 / 10000 = 28, halved to 14 on easy; + 50 on easy.
    {"worked example: composer 250 / 12345 on easy; the own state 1 becomes 2", kCharComposer, 3, kDifficultyEasy,
     250, 12345, {0, 1, 0, 2, 0}, 0, 0, {{1608, 700}, {444, 1000}, {320, 5}, {328, 1}, {824, 1}},
     700, 750, "200", "14", false,
     {{1608, 750}, {444, 1014}, {320, 6}, {328, 3}, {824, 2}}},
    // Rate 120: bonus 240, 14 × 120 × 200 / 10000 = 33; + 100 into slot 7, capped at 1200.
    {"worked example: free-battle korrin (78) on standard; 2 becomes 4", 78, 0, kDifficultyStandard, 250, 12345, {},
     0, 0, {{1624, 1150}, {824, 2}},
     1150, 1200, "240", "33", false,
     {{1624, 1200}, {444, 33}, {824, 4}}},
    {"worked example: conductor with partner 5 on easy gains 150, capped at 1600; 3 becomes 4", kCharConductor, 5,
     kDifficultyEasy, 0, 0, {}, 0, 0, {{1616, 1500}, {824, 3}},
     1500, 1600, "200", "0", false,
     {{1616, 1600}, {824, 4}}},
    {"a composer without partner writes no partner points; 0 stays 0", kCharComposer, 0, kDifficultyStandard, 0, 0, {},
     0, 40, {{1600, 7}, {1624, 9}},
     40, 140, "200", "0", false,
     {}},
    {"the found partner item shows its plate again; 3 stays 3 on standard", kCharComposer, 1, kDifficultyStandard, 0,
     0, {}, 1, 0, {{1600, 10}, {824, 3}, {1824, 1}},
     10, 110, "200", "0", true,
     {{1600, 110}, {824, 3}}},
    {"2 stays 2 on easy", kCharComposer, 1, kDifficultyEasy, 0, 0, {}, 0, 0,
     {{824, 2}},
     0, 50, "200", "0", false,
     {{1600, 50}, {824, 2}}},
    {"4 stays 4", kCharComposer, 1, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{824, 4}},
     0, 100, "200", "0", false,
     {{1600, 100}, {824, 4}}},
};

class KorrinSaveTest : public KorrinFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(KorrinSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerKorrin, g_korrinBossDead, 6, {kStageKorrin});
}

INSTANTIATE_TEST_SUITE_P(Cases, KorrinSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
