// Stage ulmika's flow on the real engine: its own trap warning, its waves,
// and the clear's save writes with the two stages it opens, on both
// difficulties (the mid-bosses, the boss's time and the worked example are
// the stage's row of the contract test).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menus/save_file.h"
#include "stages/stage_fixture.h"
#include "stages/ulmika/ulmika_stage_flow.h"

namespace stage_test {
namespace {

class UlmikaFlowTest : public ClearTest<UlmikaStageFlow, CreateUlmikaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_ulmikaBossDefeated = 0;
  }

  bool WarningShown() const {
    const std::vector<tt::SpriteView> sprites = tt::Sprites();
    const tt::SpriteView* warning = Named(sprites, "wana_warning");
    EXPECT_NE(warning, nullptr);
    return warning != nullptr && warning->visible;
  }
};

// Shown exactly while 31500 < t < 34500, gone with the first trap and not
// back; the same on easy, whose trap wave waits longer between traps.
class UlmikaWarningTest : public UlmikaFlowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(UlmikaWarningTest, ShowsForTheThreeSecondsBeforeTheTraps) {
  g_difficulty = GetParam();
  Build();
  const tt::SpriteView warning = Live("wana_warning").at(0);
  EXPECT_EQ(warning.layer, 5);
  EXPECT_EQ(warning.x, 400);
  EXPECT_EQ(warning.y, 300);
  int shownFrom = -1, hiddenAt = -1;
  while (flow_->StageTime() < 50000) {
    Step();
    const int t = flow_->StageTime();
    const bool shown = WarningShown();
    if (shown && shownFrom < 0) shownFrom = t;
    if (!shown && shownFrom >= 0 && hiddenAt < 0) {
      hiddenAt = t;
      // The first trap hides it, dropped from above the screen.
      ASSERT_EQ(Count("enemy_wana"), 1u);
      EXPECT_NEAR(Live("enemy_wana").at(0).y, -100, 3);
    }
    if (shown || hiddenAt < 0) {
      EXPECT_EQ(Count("enemy_wana"), 0u) << t;
    }
    EXPECT_EQ(shown, 31500 < t && t < 34500) << t;
  }
  EXPECT_GT(shownFrom, 31500);
  EXPECT_LE(shownFrom, 31516);
  EXPECT_GT(hiddenAt, 34500);
  EXPECT_LE(hiddenAt, 34516);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, UlmikaWarningTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// The sprayer rows drop three, then two, at their fixed places; the crossers
// come from the left and the right by turns, the left first, on both
// difficulties.
class UlmikaWaveTest : public UlmikaFlowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(UlmikaWaveTest, SprayersComeAtTheirPlacesAndCrossersAlternateSides) {
  g_difficulty = GetParam();
  Build();
  // What stood in the previous frame, by sprite and picture (a freed sprite's
  // place is soon taken by another).
  std::set<std::pair<Sprite*, std::string>> before;
  std::vector<std::vector<float>> sprayerDrops;
  std::vector<int> crosserSides;
  while (flow_->StageTime() < 62100) {
    Step();
    std::vector<float> drop;
    std::set<std::pair<Sprite*, std::string>> now;
    for (const tt::SpriteView& view : tt::Sprites()) {
      now.emplace(view.sprite, view.image);
      if (before.count({view.sprite, view.image}) != 0) continue;
      if (view.image == "enemy_bzt") drop.push_back(view.x);
      if (view.image == "enemy_bzt2") crosserSides.push_back(view.Value(kPropDirection) == 1 ? 0 : 1);
    }
    if (!drop.empty()) sprayerDrops.push_back(drop);
    before = std::move(now);
  }
  ASSERT_GE(sprayerDrops.size(), 2u);
  EXPECT_EQ(sprayerDrops[0], (std::vector<float>{400, 200, 600}));
  EXPECT_EQ(sprayerDrops[1], (std::vector<float>{300, 500}));
  ASSERT_GE(crosserSides.size(), 8u);
  for (size_t i = 0; i < crosserSides.size(); ++i) EXPECT_EQ(crosserSides[i], static_cast<int>(i % 2)) << i;
}

INSTANTIATE_TEST_SUITE_P(Difficulties, UlmikaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// The worked example itself is the stage's row of the contract test.
const ClearSaveCase kSaveCases[] = {
    {"the worked example on easy: halved, + 45 for the conductor", kCharConductor, 4, kDifficultyEasy, 320, 250000,
     {}, 0, 0, {{1612, 10}, {852, 3}},
     10, 55, "100", "126", false,
     {{1612, 55}, {444, 126}, {852, 4}, {812, 1}, {856, 1}}},
    {"stages already open or cleared stay as they are", kCharConductor, 4, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{1612, 5}, {852, 2}, {812, 1}, {856, 4}},
     5, 95, "100", "0", false,
     {{1612, 95}, {852, 4}, {812, 1}, {856, 4}}},
    // A closed ulmika stays closed; an unsafe state counts as closed and opens.
    {"closed ulmika still opens both; no partner", kCharComposer, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{852, 0}, {812, 2}, {856, 9}},
     0, 30, "100", "0", false,
     {{852, 0}, {812, 2}, {856, 1}}},
};

class UlmikaSaveTest : public UlmikaFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

// Ulmika has no partner item: a found item of any partner makes no plate.
TEST_P(UlmikaSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_ulmikaBossDefeated, 0, {kStageUlmika, kStageBrevalt, kStageOrmo});
}

INSTANTIATE_TEST_SUITE_P(Cases, UlmikaSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
