// Stage quilla's flow on the real engine: where its waves place their enemies,
// and the clear's save writes on both difficulties (the mid-bosses, the boss's
// time and the worked example are the stage's row of the contract test).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "stages/quilla/quilla_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class QuillaFlowTest : public ClearTest<QuillaStageFlow, CreateQuillaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_quillaBossDefeated = 0;
  }

  // A sprite as it stood in the frame it came.
  struct Arrival {
    int t;
    tt::SpriteView view;
  };

  // Runs to stage time `until`, collecting the sprites of `images` that
  // `isNew` finds made in the frame just run (a freed sprite's place is soon
  // taken by another, so the sprite itself cannot tell).
  template <class IsNew>
  std::vector<Arrival> Arrivals(int until, const std::set<std::string>& images, IsNew&& isNew) {
    std::vector<Arrival> arrivals;
    while (flow_->StageTime() < until) {
      Step();
      for (const tt::SpriteView& view : tt::Sprites()) {
        if (images.count(view.image) != 0 && isNew(view)) arrivals.push_back({flow_->StageTime(), view});
      }
    }
    return arrivals;
  }
};

class QuillaWaveTest : public QuillaFlowTest, public ::testing::WithParamInterface<int32_t> {};

// Craft columns at x 200, then 600, each from y −150 in steps of 50; the
// walkers' rows climb 100 px a time from y 500, wave 4 starting on its first
// frame because wave 2 last spawned before 25 s.
TEST_P(QuillaWaveTest, CraftColumnsAndWalkerRowsComeWhereTheTimelineSays) {
  g_difficulty = GetParam();
  Build();
  // Both keep their making time: the craft as its spawn time, the walker in
  // its tag until its first volley a second later.
  const std::vector<Arrival> arrivals = Arrivals(40100, {"enemy_craft", "enemy_slime2"}, [](const tt::SpriteView& v) {
    return v.image == "enemy_craft" ? v.Value(kPropSpawnTime) == tt::TimeMs() : v.tag == tt::TimeMs() && (v.x == -50 || v.x == 850);
  });
  std::vector<Arrival> crafts, walkers;
  for (const Arrival& a : arrivals) (a.view.image == "enemy_craft" ? crafts : walkers).push_back(a);
  ASSERT_GE(crafts.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(crafts[i].view.x, i < 3 ? 200 : 600) << i;
    EXPECT_EQ(crafts[i].view.y, -150 + 50 * static_cast<float>(i % 3)) << i;
  }
  // Wave 1's last cooler (every 1216 ms from 5008) came at 11088: wave 2,
  // on the same clock, waits 2 s from then.
  EXPECT_EQ(crafts[0].t, 13104);
  EXPECT_GT(crafts[3].t, 14000);
  EXPECT_LE(crafts[3].t, 14016);
  // 12 s at one column every 2 s: at most six columns each side.
  EXPECT_EQ(crafts.size(), 36u);

  ASSERT_GE(walkers.size(), 2u);
  EXPECT_GT(walkers[0].t, 28000);
  EXPECT_LE(walkers[0].t, 28016);
  const int every = 2000 + 500 * GetParam();
  for (size_t i = 0; i < walkers.size(); ++i) {
    EXPECT_EQ(walkers[i].view.y, 500 - 100 * static_cast<float>(i)) << i;
    const bool fromLeft = walkers[i].view.Value(kPropDirection) == 1;
    EXPECT_EQ(walkers[i].view.x, fromLeft ? -50 : 850) << i;
    if (i > 0) {
      EXPECT_GT(walkers[i].t - walkers[i - 1].t, every) << i;
    }
  }
  EXPECT_EQ(walkers.size(), GetParam() == kDifficultyStandard ? 6u : 5u);
}

// Pairs from the left's top and bottom corners while the column walks right
// in steps of 80, then from the right's corners while it walks back.
TEST_P(QuillaWaveTest, CornerPairsWalkTheirColumnOutAndBack) {
  g_difficulty = GetParam();
  Build();
  RunToStageTime(*flow_.Get(), 55000);
  // Made this frame: its volley clock starts now, and it has not moved yet.
  const std::vector<Arrival> flyers = Arrivals(70100, {"enemy_bzt"}, [](const tt::SpriteView& v) {
    return v.tag == tt::TimeMs() && (v.y == -50 || v.y == 650);
  });
  ASSERT_EQ(flyers.size() % 2, 0u);
  int m = 1;
  bool back = false;
  for (size_t i = 0; i + 1 < flyers.size(); i += 2) {
    const tt::SpriteView& top = flyers[i].view;
    const tt::SpriteView& bottom = flyers[i + 1].view;
    EXPECT_EQ(flyers[i].t, flyers[i + 1].t);
    if (!back && flyers[i].t > 63000) back = true;
    const int corner = back ? 3 : 1;
    EXPECT_EQ(top.Value(kPropLocal74), corner) << i;
    EXPECT_EQ(bottom.Value(kPropLocal74), corner + 1) << i;
    const float x = 80 * static_cast<float>(m) - 240;
    EXPECT_EQ(top.x, back ? 800 - x : x) << i;
    EXPECT_EQ(bottom.x, top.x) << i;
    EXPECT_EQ(top.y, -50) << i;
    EXPECT_EQ(bottom.y, 650) << i;
    m += back ? -1 : 1;
  }
  if (GetParam() == kDifficultyStandard) {
    // Five pairs out, six back: m ends where it began, less one.
    EXPECT_EQ(flyers.size(), 22u);
    EXPECT_EQ(m, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, QuillaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// The worked example itself is the stage's row of the contract test.
const ClearSaveCase kSaveCases[] = {
    {"the worked example on easy: halved, + 60 for the conductor", kCharConductor, 4, kDifficultyEasy, 320, 250000,
     {0, 1, 2, 3, 4}, 0, 0, {{1612, 10}, {872, 3}, {320, 1}},
     10, 70, "120", "151", false,
     {{1612, 70}, {444, 151}, {320, 2}, {324, 2}, {328, 3}, {332, 4}, {872, 4}}},
    {"cleared on easy, standard makes it cleared on both", kCharComposer, 5, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{1616, 5}, {872, 2}},
     5, 45, "120", "0", false,
     {{1616, 45}, {872, 4}}},
    // A closed quilla stays closed; cleared on both stays so; no stage opens.
    {"closed quilla stays closed; no partner", kCharComposer, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{872, 0}, {812, 1}},
     0, 40, "120", "0", false,
     {{872, 0}}},
    {"cleared on both stays so; the gain is capped at the partner's 100", kCharConductor, 4, kDifficultyEasy, 0, 0,
     {}, 0, 0, {{872, 4}, {1612, 90}},
     90, 100, "120", "0", false,
     {{872, 4}, {1612, 100}}},
};

class QuillaSaveTest : public QuillaFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

// Quilla has no partner item: a found item of any partner makes no plate.
TEST_P(QuillaSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_quillaBossDefeated, 0, {kStageQuilla});
}

INSTANTIATE_TEST_SUITE_P(Cases, QuillaSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
