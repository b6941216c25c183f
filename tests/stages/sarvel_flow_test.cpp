// Stage sarvel's flow on the real engine: its nine wave rows at their times
// and places on both difficulties, the time limit (none once the clear has
// begun), and the clear's save writes with the korrin unlock tried on both
// sides.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "stages/sarvel/sarvel_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class SarvelFlowTest : public ClearTest<SarvelStageFlow, CreateSarvelStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_sarvelBossDead = 0;
  }
};

// The arrivals of one picture inside a window, by the stage time they came at.
std::map<int, std::vector<Arrival>> Waves(const std::vector<Arrival>& all, const std::string& image, int from,
                                          int to) {
  std::map<int, std::vector<Arrival>> waves;
  for (const Arrival& a : ArrivalsOf(all, image, from, to + 16)) waves[a.t].push_back(a);
  return waves;
}

// The waves of one row: each `per` bodies, one interval apart (a frame more
// at most), the first no later than `firstBy`.
void ExpectPace(const std::map<int, std::vector<Arrival>>& waves, size_t per, int interval, int firstBy,
                size_t atLeast) {
  ASSERT_GE(waves.size(), atLeast);
  EXPECT_LE(waves.begin()->first, firstBy);
  int last = 0;
  for (const auto& [t, bodies] : waves) {
    EXPECT_EQ(bodies.size(), per) << "at " << t;
    if (last != 0) {
      EXPECT_GT(t - last, interval) << "at " << t;
      EXPECT_LE(t - last, interval + 16) << "at " << t;
    }
    last = t;
  }
}

// Every controller of the stage starts with its own line; the boss's
// companions are the boss's, not the flow's.
TEST_F(SarvelFlowTest, TheFlowBuildsItsControllersWithTheirLogLines) {
  Build();
  for (const char* line :
       {"boss sarvel initialized and started", "zeltana stage01 enemy01 initialized and started",
        "zeltana stage01 enemy02 initialized and started", "zeltana stage01 enemy03 initialized and started",
        "zeltana stage01 enemy04 initialized and started", "zeltana stage01 enemy05 initialized and started",
        "zeltana stage01 enemy06 initialized and started", "sarvel stage01 vizu initialized and started",
        "boss computer shot02:spread_ammo initialized and started"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  EXPECT_EQ(g_sarvelTaigiActive, 0);
}

class SarvelWaveTest : public SarvelFlowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SarvelWaveTest, EachRowComesOnItsTimesAtItsPlaces) {
  g_difficulty = GetParam();
  const int easy = GetParam();
  g_playerX = 400;
  g_playerY = 550;
  Build();
  const std::vector<Arrival> all = WaveArrivals(
      *flow_.Get(), 112100, {"enemy_merik1", "enemy_neko_side", "enemy_neko_suit", "enemy_taigi", "enemy_twist"});

  // Rows 1 and 2: a column down and a column up at one x, stepping 80 px a
  // wave; row 2 raises the counter first and stands its columns 400 px left.
  const auto row1 = Waves(all, "enemy_merik1", 5000, 12000);
  ExpectPace(row1, 2, 1800 + 600 * easy, 5016, easy ? 3 : 4);
  int column = 1;
  for (const auto& [t, leaders] : row1) {
    for (const Arrival& a : leaders) EXPECT_EQ(a.x, 80 * column + 400) << t;
    EXPECT_EQ(leaders[0].y + leaders[1].y, 600);  // one from y −100, one from 700
    ++column;
  }
  const auto row2 = Waves(all, "enemy_merik1", 12000, 20000);
  ExpectPace(row2, 2, 1800 + 600 * easy, 12000 + 1800 + 600 * easy + 32, 3);
  // It waits its interval from row 1's last wave.
  EXPECT_GT(row2.begin()->first - row1.rbegin()->first, 1800 + 600 * easy);
  for (const auto& [t, leaders] : row2) {
    ++column;
    for (const Arrival& a : leaders) EXPECT_EQ(a.x, 80 * column - 400) << t;
  }
  EXPECT_EQ(row2.begin()->second[0].x, easy ? 0 : 80);

  // Row 3: single side cats at a random height, from either side.
  const auto row3 = Waves(all, "enemy_neko_side", 23000, 35000);
  ExpectPace(row3, 1, 1100 + 400 * easy, 23016 + 1100 + 400 * easy, 6);
  for (const auto& [t, cats] : row3) {
    EXPECT_TRUE(cats[0].x == -100 || cats[0].x == 900) << cats[0].x;
    EXPECT_GE(cats[0].y, 100);
    EXPECT_LT(cats[0].y, 500);
  }

  // Row 4: suit cat pairs mirrored about the middle, every 1.5 s on both.
  const auto row4 = Waves(all, "enemy_neko_suit", 37000, 45000);
  ExpectPace(row4, 2, 1500, 38600, 4);
  for (const auto& [t, cats] : row4) {
    EXPECT_FLOAT_EQ(cats[0].x + cats[1].x, 800);
    EXPECT_EQ(cats[0].y, -100);
  }

  // Rows 5 and 6 overlap: the twists keep their own timer and come at once.
  const auto row5 = Waves(all, "enemy_taigi", 47000, 64000);
  ExpectPace(row5, 1, 2000, 49100, 7);
  for (const auto& [t, taigis] : row5) EXPECT_EQ(taigis[0].y, -100);
  const auto row6 = Waves(all, "enemy_twist", 48000, 65000);
  ExpectPace(row6, 1, 2000, 48016, 8);

  // Row 7: mirrored columns, both at y −50.
  const auto row7 = Waves(all, "enemy_merik1", 68000, 80000);
  ExpectPace(row7, 2, 1800 + 600 * easy, 68000 + 1800 + 600 * easy + 16, 4);
  for (const auto& [t, leaders] : row7) {
    EXPECT_NEAR(leaders[0].x + leaders[1].x, 800, 0.01) << t;
    EXPECT_GE(leaders[0].x, 400);
  }

  // Row 8: trios at three points, three at once (two on easy).
  const auto row8 = Waves(all, "enemy_taigi", 81000, 95000);
  ExpectPace(row8, easy ? 6u : 9u, 4000, 81000 + 4000 + 16, 3);
  for (const auto& [t, taigis] : row8) {
    std::multiset<float> xs;
    for (const Arrival& a : taigis) {
      xs.insert(a.x);
      EXPECT_EQ(a.y, -50);
    }
    EXPECT_EQ(xs.count(100), 3u - easy);
    EXPECT_EQ(xs.count(400), 3u - easy);
    EXPECT_EQ(xs.count(700), 3u - easy);
  }

  // Row 9: pairs from both sides closing in by 80 px, the first at y 130 and 470.
  const auto row9 = Waves(all, "enemy_neko_side", 100000, 112000);
  ExpectPace(row9, 2, 1500 + 500 * easy, 100000 + 1500 + 500 * easy + 16, 5);
  float n = 1;
  for (const auto& [t, cats] : row9) {
    EXPECT_EQ(cats[0].x, -100);
    EXPECT_EQ(cats[0].y, 80 * n + 50);
    EXPECT_EQ(cats[1].x, 900);
    EXPECT_EQ(cats[1].y, 550 - 80 * n);
    n += 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SarvelWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

class SarvelTimeOverTest : public SarvelFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SarvelTimeOverTest, TimeRunsOutOnlyWithoutAClear) {
  CheckTimeOver("enemy_boss_sarvel", 120000, 360000, g_sarvelBossDead, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clearing, SarvelTimeOverTest, ::testing::Bool());

// The composer's worked example, on both difficulties, and the unlock of
// korrin (824) tried with lirune (816) on both sides of "cleared". No
// partner item, ever.
const ClearSaveCase kSaveCases[] = {
    {"worked example on standard; lirune cleared opens korrin", kCharComposer, 3, kDifficultyStandard, 320, 250000,
     {0, 1, 0, 2, 0}, 1, 750, {{1608, 750}, {444, 1000}, {320, 5}, {328, 1}, {868, 1}, {816, 2}},
     750, 800, "200", "506", false,
     {{1608, 800}, {444, 1506}, {320, 6}, {328, 3}, {868, 3}, {816, 2}, {824, 1}}},
    {"worked example on easy; lirune only open leaves korrin closed", kCharComposer, 3, kDifficultyEasy, 320, 250000,
     {}, 0, 100, {{1608, 100}, {444, 1000}, {868, 1}, {816, 1}},
     100, 145, "200", "253", false,
     {{1608, 145}, {444, 1253}, {868, 2}, {816, 1}}},
    {"easy after standard clears for good; a closed lirune opens nothing", kCharConductor, 0, kDifficultyEasy, 0, 0,
     {}, 0, 0, {{868, 3}, {816, 0}},
     0, 135, "200", "0", false,
     {{868, 4}, {816, 0}}},
    {"easy again stays; an open korrin keeps its state", kCharPartner1 + 8, 0, kDifficultyEasy, 0, 0, {}, 0, 0,
     {{868, 2}, {816, 4}, {824, 3}, {1632, 10}},
     10, 55, "320", "0", false,
     {{868, 2}, {816, 4}, {824, 3}, {1632, 55}}},
    {"a never opened sarvel stays closed", kCharComposer, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{868, 0}, {816, 3}},
     0, 90, "200", "0", false,
     {{868, 0}, {816, 3}, {824, 1}}},
};

class SarvelSaveTest : public SarvelFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(SarvelSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_sarvelBossDead, 0, {kStageSarvel, kStageKorrin, kStageLirune});
}

INSTANTIATE_TEST_SUITE_P(Cases, SarvelSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
