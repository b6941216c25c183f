// Stage tolvani's flow on the real engine: the fly-by and the star ring, each
// once, before the waves; the spell banner; the five waves on their one
// timer, each starting where the intervals since the wave before allow, on
// both difficulties; and the clear's save writes with the stage it opens.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "stages/stage_fixture.h"
#include "stages/tolvani/tolvani_stage_flow.h"

namespace stage_test {
namespace {

class TolvaniFlowTest : public ClearTest<TolvaniStageFlow, CreateTolvaniStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_tolvaniBossDead = 0;
  }
};

// The boss's figure once, at the first frame past 5 s, from above the
// middle; five stars once, at the first frame past 10 s, from the centre
// along the five headings of a ring.
TEST_F(TolvaniFlowTest, TheFlyByAndTheStarRingComeOnceEach) {
  Build();
  int flyByAt = 0, ringAt = 0, flyBys = 0;
  size_t figures = 0;
  std::vector<tt::SpriteView> ring;
  while (flow_->StageTime() < 14000) {
    Step();
    const size_t now = Count("enemy_boss_tolvani");
    if (now > figures) {
      flyBys += 1;
      if (flyByAt == 0) flyByAt = flow_->StageTime();
      const tt::SpriteView figure = Live("enemy_boss_tolvani").at(0);
      EXPECT_EQ(figure.x, 400);
      EXPECT_EQ(figure.y, -100);
      EXPECT_EQ(figure.Value(kPropHitPoints), 9999999);
    }
    figures = now;
    if (ringAt == 0 && Count("star_ammo2") > 0) {
      ringAt = flow_->StageTime();
      ring = Live("star_ammo2");
    }
  }
  EXPECT_EQ(flyBys, 1);
  EXPECT_EQ(flyByAt, 5008);
  EXPECT_EQ(ringAt, 10016);
  ASSERT_EQ(ring.size(), 5u);
  const int headings[5] = {0, 1256, 2512, 3768, 5024};
  for (size_t i = 0; i < ring.size(); ++i) {
    EXPECT_EQ(ring[i].x, 400);
    EXPECT_EQ(ring[i].y, 300);
    EXPECT_EQ(ring[i].Value(kPropLocal76), headings[i]);
    EXPECT_EQ(ring[i].transparency, 100);
  }
  // The boss's figure has climbed away by now.
  EXPECT_EQ(Count("enemy_boss_tolvani"), 0u);
}

// Hidden at (900, 70); from 8.5 s it shows and slides in to 670; from 24 s
// it fades and grows until it is gone.
TEST_F(TolvaniFlowTest, TheSpellBannerSlidesInThenFadesAndGrowsAway) {
  Build();
  const tt::SpriteView* banner = NamedNow("tolvani_meteor_spname");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->layer, 8);
  EXPECT_EQ(banner->x, 900);
  EXPECT_EQ(banner->y, 70);
  EXPECT_FALSE(banner->visible);
  RunToStageTime(*flow_.Get(), 8490);  // 8496, the last frame before its window
  EXPECT_FALSE(NamedNow("tolvani_meteor_spname")->visible);
  Step();
  banner = NamedNow("tolvani_meteor_spname");
  EXPECT_TRUE(banner->visible);
  EXPECT_FLOAT_EQ(banner->x, 900 - 700 * 0.016f);
  RunToStageTime(*flow_.Get(), 9000);
  EXPECT_EQ(NamedNow("tolvani_meteor_spname")->x, 670);
  RunToStageTime(*flow_.Get(), 24000);
  EXPECT_EQ(NamedNow("tolvani_meteor_spname")->transparency, 0);
  EXPECT_EQ(NamedNow("tolvani_meteor_spname")->scaleX, 100);
  RunToStageTime(*flow_.Get(), 26100);
  banner = NamedNow("tolvani_meteor_spname");
  EXPECT_EQ(banner->transparency, 100);
  EXPECT_GT(banner->scaleX, 190);
  EXPECT_EQ(banner->scaleX, banner->scaleY);
  EXPECT_EQ(banner->x, 670);
}

// Corner stars, side pairs, merik columns, twists stepping right, twists stepping back.
constexpr std::array<WaveWindow, 5> kWaves{{
    {15000, 25000, "star_ammo2"},
    {29000, 44000, "enemy_bzt_side"},
    {45000, 62000, "enemy_merik1"},
    {63000, 76000, "enemy_twist"},
    {78000, 91000, "enemy_twist"},
}};

struct WaveCase {
  int32_t difficulty;
  std::array<int, 5> firstSpawn;  // stage time of each wave's first spawn
  std::array<int, 5> spawns;      // how many times each wave spawns
  float twistBackX;               // the first twist stepping back stands where the last one up did, less 50
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << "difficulty " << c.difficulty; }

// One timer serves them all: the merik columns wait out their interval after
// the last side pair on easy, and so do the first twists after the last merik.
const WaveCase kWaveCases[] = {
    {kDifficultyStandard, {15008, 29008, 45008, 63008, 78016}, {7, 10, 9, 11, 11}, 600},
    {kDifficultyEasy, {15008, 29008, 45808, 63440, 78016}, {7, 8, 9, 9, 9}, 500},
};

class TolvaniWaveTest : public TolvaniFlowTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(TolvaniWaveTest, EachWaveStartsWhenItsWindowAndTheSharedTimerAllow) {
  g_difficulty = GetParam().difficulty;
  Build();
  const WaveRecord<5> record = RecordWaves(*flow_.Get(), kWaves, 91100);
  const std::array<std::vector<tt::SpriteView>, 5>& firstBodies = record.firstBodies;
  // The side enemies that came with each wave's first spawn.
  std::array<std::vector<tt::SpriteView>, 5> firstSides;
  for (size_t w = 0; w < kWaves.size(); ++w) {
    for (const tt::SpriteView& view : record.firstFresh[w]) {
      if (view.image == "enemy_bzt_side") firstSides[w].push_back(view);
    }
  }
  EXPECT_EQ(record.first, GetParam().firstSpawn);
  EXPECT_EQ(record.spawns, GetParam().spawns);

  // A star at a corner, heading into the screen.
  ASSERT_EQ(firstBodies[0].size(), 1u);
  const tt::SpriteView& star = firstBodies[0][0];
  EXPECT_TRUE((star.x == 0 || star.x == 800) && (star.y == 0 || star.y == 600)) << star.x << "," << star.y;
  // The first side pair: one 70 px above the bottom, one 70 px below the top, each at an edge.
  ASSERT_EQ(firstBodies[1].size(), 2u);
  EXPECT_EQ(firstBodies[1][0].y, 530);
  EXPECT_EQ(firstBodies[1][1].y, 70);
  for (const tt::SpriteView& side : firstBodies[1]) EXPECT_TRUE(side.x == -100 || side.x == 900) << side.x;
  // A column of three looks: one of each.
  EXPECT_EQ(firstBodies[2].size(), 1u);
  // The first twist at x 60 with a side enemy from the right; the first
  // stepping back 50 px short of the last one up, with one from the left.
  ASSERT_EQ(firstBodies[3].size(), 1u);
  EXPECT_EQ(firstBodies[3][0].x, 60);
  EXPECT_EQ(firstBodies[3][0].y, -100);
  ASSERT_EQ(firstSides[3].size(), 1u);
  EXPECT_EQ(firstSides[3][0].x, 900);
  ASSERT_EQ(firstBodies[4].size(), 1u);
  EXPECT_EQ(firstBodies[4][0].x, GetParam().twistBackX);
  ASSERT_EQ(firstSides[4].size(), 1u);
  EXPECT_EQ(firstSides[4][0].x, -100);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TolvaniWaveTest, ::testing::ValuesIn(kWaveCases));

// Its unlock of sarvel (868) has no condition and only opens a closed stage.
const ClearSaveCase kSaveCases[] = {
    {"worked example on easy: halved, + 105 for the conductor", kCharConductor, 3, kDifficultyEasy, 250, 20000, {},
     0, 0, {{1608, 10}, {864, 1}},
     10, 115, "170", "18", false,
     {{1608, 115}, {444, 18}, {864, 2}, {868, 1}}},
    {"easy after standard: cleared for good; an open sarvel keeps its state", kCharComposer, 0, kDifficultyEasy, 0,
     0, {}, 0, 0, {{864, 3}, {868, 2}},
     0, 35, "170", "0", false,
     {{864, 4}, {868, 2}}},
    // A partner character's own rate: 73 gives a bonus of 340; its points stop at its cap of 100.
    {"standard after easy, partner character 73", kCharPartner1 + 1, 0, kDifficultyStandard, 100, 10000, {}, 0, 0,
     {{1604, 50}, {864, 2}},
     50, 100, "340", "37", false,
     {{1604, 100}, {444, 37}, {864, 4}, {868, 1}}},
    {"a closed tolvani stays closed; sarvel still opens", kCharPartner1 + 4, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{1616, 1000}, {864, 0}, {868, 0}},
     1000, 1070, "170", "0", false,
     {{1616, 1070}, {864, 0}, {868, 1}}},
};

class TolvaniSaveTest : public TolvaniFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(TolvaniSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_tolvaniBossDead, 0, {kStageTolvani, kStageSarvel});
}

INSTANTIATE_TEST_SUITE_P(Cases, TolvaniSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
