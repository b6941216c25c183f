// Stage lomira's flow on the real engine: the first spawn of each of its
// seven waves on both difficulties, the two columns of side cats with the
// count starting again between them, the rows of four and three space cats,
// the craft's halves and headings, and the clear's save writes with the
// stage it opens only when piskel is cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menus/save_file.h"
#include "stages/lomira/lomira_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class LomiraFlowTest : public ClearTest<LomiraStageFlow, CreateLomiraStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_lomiraBossDead = 0;
  }
};

// A sprite first seen in a frame, with the stage time of that frame.
struct Arrival {
  int t;
  tt::SpriteView view;
};

struct WaveCase {
  const char* name;
  int32_t difficulty;
  // Stage times of each wave's first spawn; wave 4 waits for wave 3's timer.
  int sideCats, secondColumn, catColumn, spaceRow, catRow, craft;
  int secondColumnSize;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

// Frames run 16 ms from the flow's start: the first frame past 17000 is at
// 17008. Wave 3's last cat (28624 standard, 28912 easy) holds timer B.
const WaveCase kWaveCases[] = {
    {"standard", kDifficultyStandard, 17008, 24016, 28624 + 1504, 44016, 58016, 76016, 10},
    {"easy", kDifficultyEasy, 17008, 24016, 28912 + 2304, 44016, 58016, 76016, 7},
};

class LomiraWaveTest : public LomiraFlowTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(LomiraWaveTest, EachWaveStartsOnItsFrameWithItsShape) {
  const WaveCase& c = GetParam();
  g_difficulty = c.difficulty;
  Build();
  std::set<std::pair<Sprite*, std::string>> before;
  std::map<std::string, std::vector<Arrival>> arrivals;
  while (flow_->StageTime() < 90100) {
    Step();
    std::set<std::pair<Sprite*, std::string>> now;
    for (const tt::SpriteView& view : tt::Sprites()) {
      now.emplace(view.sprite, view.image);
      if (before.count({view.sprite, view.image}) != 0) continue;
      std::string key = view.image;
      if (key == "enemy_neko_smoker") key += view.layer == 39 ? " column" : " row";
      arrivals[key].push_back({flow_->StageTime(), view});
    }
    before = std::move(now);
  }

  // Wave 1 from 4512, at random x above the screen; wave 5 from 44016.
  const std::vector<Arrival>& spaceCats = arrivals["enemy_neko_space"];
  ASSERT_FALSE(spaceCats.empty());
  EXPECT_EQ(spaceCats[0].t, 4512);
  EXPECT_EQ(spaceCats[0].view.y, -100);
  std::map<int, std::vector<float>> rowsByTime;
  for (const Arrival& a : spaceCats) {
    if (a.t > 44000) rowsByTime[a.t].push_back(a.view.x);
  }
  ASSERT_GE(rowsByTime.size(), 2u);
  EXPECT_EQ(rowsByTime.begin()->first, c.spaceRow);
  EXPECT_EQ(rowsByTime.begin()->second, (std::vector<float>{100, 300, 500, 700}));
  EXPECT_EQ(std::next(rowsByTime.begin())->second, (std::vector<float>{200, 400, 600}));

  // Waves 2 and 3: a column from y 50 down in steps of 50, from the left, then again from the right.
  const std::vector<Arrival>& sideCats = arrivals["enemy_neko_side"];
  ASSERT_FALSE(sideCats.empty());
  EXPECT_EQ(sideCats[0].t, c.sideCats);
  int fromRight = 0;
  for (const Arrival& a : sideCats) {
    const bool right = a.t > 24000;
    EXPECT_EQ(a.view.Value(kPropDirection), right ? 0 : 1) << a.t;
    EXPECT_EQ(a.view.x, right ? 900 : -100);
    if (!right) continue;
    if (fromRight == 0) {
      EXPECT_EQ(a.t, c.secondColumn);
    }
    ++fromRight;
    EXPECT_EQ(a.view.y, 50 * fromRight);
  }
  EXPECT_EQ(fromRight, c.secondColumnSize);

  const std::vector<Arrival>& columns = arrivals["enemy_neko_smoker column"];
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns[0].t, c.catColumn);
  const std::vector<Arrival>& catRows = arrivals["enemy_neko_smoker row"];
  ASSERT_FALSE(catRows.empty());
  EXPECT_EQ(catRows[0].t, c.catRow);

  // Above 5 of 10 from the left half diving right, else from the right half diving left.
  const std::vector<Arrival>& craft = arrivals["enemy_craft"];
  ASSERT_GE(craft.size(), 4u);
  EXPECT_EQ(craft[0].t, c.craft);
  bool left = false, right = false;
  for (const Arrival& a : craft) {
    EXPECT_EQ(a.view.y, 0);
    EXPECT_LE(std::abs(a.view.angle), 3.14f / 4);
    if (a.view.angle > 0) {
      EXPECT_LT(a.view.x, 400);
      left = true;
    } else {
      EXPECT_GE(a.view.x, 400);
      right = true;
    }
  }
  EXPECT_TRUE(left && right);
  // Nothing comes after 90000.
  for (const auto& [key, list] : arrivals) {
    if (key == "enemy_neko_space" || key == "enemy_neko_side" || key == "enemy_craft" || key == "enemy_vizu") {
      EXPECT_LT(list.back().t, 90000) << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LomiraWaveTest, ::testing::ValuesIn(kWaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The composer with partner 1: (123 + 2) × 100 × 120 / 10000 = 150, halved on
// easy; dorvia (860) opens only once piskel (848) is above 1, and is written
// back either way.
const ClearSaveCase kSaveCases[] = {
    {"the worked example on easy: halved", kCharComposer, 1, kDifficultyEasy, 250, 123456, {}, 0, 0,
     {{1600, 100}, {444, 1000}, {832, 1}, {848, 2}},
     100, 120, "120", "75", false,
     {{1600, 120}, {444, 1075}, {832, 2}, {860, 1}}},
    {"piskel not cleared: dorvia stays closed; the conductor's 120 stop at the cap", kCharConductor, 4,
     kDifficultyStandard, 0, 0, {}, 0, 0, {{1612, 10}, {832, 2}, {848, 1}},
     10, 100, "120", "0", false,
     {{1612, 100}, {832, 4}}},
    {"a free-battle partner earns its own points at its own rate", kCharPartner1 + 3, 0, kDifficultyStandard, 300,
     50000, {}, 0, 0, {{1612, 10}, {832, 3}, {848, 3}, {860, 2}},
     10, 50, "240", "127", false,
     {{1612, 50}, {444, 127}, {832, 3}, {860, 2}}},
    {"no partner: nothing written for one; an open dorvia stays as it is", kCharComposer, 0, kDifficultyEasy, 0, 0,
     {}, 0, 0, {{832, 4}, {848, 2}, {860, 1}},
     0, 20, "120", "0", false,
     {{832, 4}, {860, 1}}},
};

class LomiraSaveTest : public LomiraFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

// Lomira has no partner item: a found item makes no plate.
TEST_P(LomiraSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_lomiraBossDead, 0, {kStageLomira, kStageDorvia, kStagePiskel});
}

INSTANTIATE_TEST_SUITE_P(Cases, LomiraSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
