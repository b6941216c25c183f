// Stage ormo's flow on the real engine: the seven waves on their one timer,
// each starting where the intervals since the wave before allow, on both
// difficulties; where the first of each wave stands; and the clear's save
// writes with the two stages it opens.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "stages/ormo/ormo_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class OrmoFlowTest : public ClearTest<OrmoStageFlow, CreateOrmoStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_ormoBossDead = 0;
  }
};

constexpr std::array<WaveWindow, 7> kWaves{{
    {5000, 13000, "enemy_wheel"},
    {13000, 21000, "enemy_wheel"},
    {25000, 38000, "enemy_eye"},
    {40000, 51000, "enemy_doll2"},
    {52000, 73000, "enemy_spider"},
    {74000, 82000, "enemy_eye"},
    {84000, 97000, "enemy_wheel"},
}};

struct WaveCase {
  int32_t difficulty;
  std::array<int, 7> firstSpawn;  // stage time of each wave's first spawn
  std::array<int, 7> spawns;      // how many times each wave spawns
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << "difficulty " << c.difficulty; }

// One timer serves all seven: waves 2 and 5 wait out their interval after
// the wave before them. Easy slows waves 1, 2, 3, 5 and 7.
const WaveCase kWaveCases[] = {
    {kDifficultyStandard, {5008, 14032, 25008, 40016, 53168, 74016, 84016}, {3, 3, 9, 7, 9, 6, 8}},
    {kDifficultyEasy, {5008, 13424, 25008, 40016, 53680, 74016, 84016}, {2, 2, 7, 7, 7, 6, 6}},
};

class OrmoWaveTest : public OrmoFlowTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(OrmoWaveTest, EachWaveStartsWhenItsWindowAndTheSharedTimerAllow) {
  g_difficulty = GetParam().difficulty;
  Build();
  const WaveRecord<7> record = RecordWaves(*flow_.Get(), kWaves, 97100);
  const std::array<std::vector<tt::SpriteView>, 7>& firstBodies = record.firstBodies;
  EXPECT_EQ(record.first, GetParam().firstSpawn);
  EXPECT_EQ(record.spawns, GetParam().spawns);

  // Second wheels: three from the left edge, then three from the right, 80 px apart.
  for (size_t w : {0u, 1u}) {
    ASSERT_EQ(firstBodies[w].size(), 3u);
    const float y = firstBodies[w][0].y;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(firstBodies[w][i].x, w == 0 ? 0 : 800);
    EXPECT_FLOAT_EQ(firstBodies[w][1].y, y - 80);
    EXPECT_FLOAT_EQ(firstBodies[w][2].y, y + 80);
    EXPECT_EQ(firstBodies[w][0].transparency, 100);
  }
  // Eyes in mirrored pairs on the first column.
  ASSERT_EQ(firstBodies[2].size(), 2u);
  EXPECT_EQ(firstBodies[2][0].x, 80);
  EXPECT_FLOAT_EQ(firstBodies[2][0].y + firstBodies[2][1].y, 600);
  EXPECT_EQ(firstBodies[3].size(), 5u);
  // Spiders: one from above on the left, one from below on the right.
  ASSERT_EQ(firstBodies[4].size(), 2u);
  EXPECT_EQ(firstBodies[4][0].x, 80);
  EXPECT_EQ(firstBodies[4][1].x, 720);
  EXPECT_EQ(firstBodies[5].size(), 1u);
  // A wheel at one of the corners.
  ASSERT_EQ(firstBodies[6].size(), 1u);
  const tt::SpriteView& wheel = firstBodies[6][0];
  EXPECT_TRUE((wheel.x == 0 || wheel.x == 800) && (wheel.y == 0 || wheel.y == 600)) << wheel.x << "," << wheel.y;
}

INSTANTIATE_TEST_SUITE_P(Difficulties, OrmoWaveTest, ::testing::ValuesIn(kWaveCases));

// Composer with partner 3: (250 + 3) × 100 × 110 / 10000 = 278; + 30 points.
const ClearSaveCase kSaveCases[] = {
    {"worked example on easy: halved, + 45 for the conductor", kCharConductor, 4, kDifficultyEasy, 320, 250000, {},
     0, 0, {{1612, 10}, {856, 3}},
     10, 55, "110", "139", false,
     {{1612, 55}, {444, 139}, {856, 4}, {832, 1}, {848, 1}}},
    {"a cleared ormo on standard is cleared for good; open stages stay", kCharConductor, 4, kDifficultyStandard, 0, 0,
     {}, 0, 0, {{1612, 5}, {856, 2}, {832, 3}, {848, 2}},
     5, 95, "110", "0", false,
     {{1612, 95}, {856, 4}, {832, 3}, {848, 2}}},
    // A partner character's own rate: 73 gives a bonus of 220.
    {"partner character 73: its own rate, its own points", kCharPartner1 + 1, 0, kDifficultyStandard, 100, 10000,
     {}, 0, 0, {{1604, 50}, {856, 4}, {832, 0}, {848, 5}},
     50, 80, "220", "24", false,
     {{1604, 80}, {444, 24}, {856, 4}, {832, 1}, {848, 1}}},
};

class OrmoSaveTest : public OrmoFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

// Ormo has no partner item: no plate whatever was found.
TEST_P(OrmoSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_ormoBossDead, 0, {kStageOrmo, kStageLomira, kStagePiskel});
}

INSTANTIATE_TEST_SUITE_P(Cases, OrmoSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
