// Hessla's timeline on both difficulties, and its clear's rewards and
// unlocks, on the real engine.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stages/hessla/hessla_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

struct WaveCase {
  int wave;
  const char* image;
  int from, to;
  int interval, easyExtra;
  size_t perFiring;
  bool atWindowStart;  // its first firing comes on the first frame past `from`
};

const WaveCase kWaves[] = {
    {1, "enemy_neko_ghost", 5000, 14000, 1000, 0, 2, true},
    {2, "enemy_bzt2", 15000, 25000, 1500, 0, 2, true},
    {3, "enemy_bzt", 27000, 35000, 700, 400, 1, true},
    {4, "enemy_neko_smoker", 37000, 49000, 2500, 1200, 2, false},
    {5, "enemy_neko_ghost", 50000, 68000, 2000, 0, 1, false},
    {6, "enemy_bzt", 52000, 68000, 2000, 800, 3, true},
    {7, "enemy_bztsun_1", 70000, 90000, 1000, 500, 1, true},
};

class HesslaFlowFixture : public ClearTest<HesslaStageFlow, CreateHesslaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_hesslaBossDead = 0;
  }
};

class HesslaWaveTest : public HesslaFlowFixture, public ::testing::WithParamInterface<int32_t> {
 protected:
  // Every frame's new sprites of each wave picture, by stage time.
  std::map<std::string, std::vector<Firing>> RunWaves(int until) {
    std::vector<const char*> images;
    for (const WaveCase& wave : kWaves) images.push_back(wave.image);
    return RecordFirings(*flow_.Get(), until, images);
  }
};

// Each wave fires inside its window, as many at once as its row spawns, one
// interval apart (its easy term on easy), the first on the first frame of
// its window unless the shared timer holds it back.
TEST_P(HesslaWaveTest, EveryWaveFiresInItsWindowAtItsPace) {
  const int32_t difficulty = GetParam();
  g_difficulty = difficulty;
  Build();
  {
    const std::map<std::string, std::vector<Firing>> firings = RunWaves(91000);
    for (const WaveCase& wave : kWaves) {
      SCOPED_TRACE(wave.wave);
      ExpectWavePace(firings.at(wave.image), wave.from, wave.to, wave.interval + wave.easyExtra * difficulty,
                     wave.perFiring, wave.atWindowStart, 2);
    }
    // The first pair of ghosts at the top corners, the first file of droppers at x 720.
    const Firing& ghosts = firings.at("enemy_neko_ghost").front();
    EXPECT_EQ(ghosts.sprites[0].x, 80);
    EXPECT_EQ(ghosts.sprites[0].y, 60);
    EXPECT_EQ(ghosts.sprites[1].x, 720);
    for (const Firing& f : firings.at("enemy_bzt")) {
      if (f.t < 52000) continue;
      ASSERT_EQ(f.sprites.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.sprites[i].x, 720);
        EXPECT_EQ(f.sprites[i].y, -50 - 100 * static_cast<float>(i));
      }
      break;
    }
    // Smokers come as a pair at one x, one from each edge.
    const Firing& smokers = firings.at("enemy_neko_smoker").front();
    EXPECT_EQ(smokers.sprites[0].x, smokers.sprites[1].x);
    EXPECT_EQ(smokers.sprites[0].y, -50);
    EXPECT_EQ(smokers.sprites[1].y, 650);
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HesslaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Time is over on the first frame past 420 s after the boss came (not at
// exactly 420 s), and never once the clear has begun.
class HesslaTimeLimitTest : public HesslaFlowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HesslaTimeLimitTest, TimeOverComesOnTheFirstFramePastTheLimitButNotDuringAClear) {
  CheckTimeOver(101000, 420000, "enemy_boss_hessla", g_hesslaBossDead, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clearing, HesslaTimeLimitTest, ::testing::Bool());

// Own state, unlocks when vessa is cleared on either difficulty (and only
// then), states already open kept; both unlocks written back either way.
const ClearSaveCase kClearCases[] = {
    {"vessa only open: nothing opens, easy clear", kCharComposer, 0, kDifficultyEasy, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{820, 1}, {828, 1}}, 0, 25, "140", "0", false, {{828, 2}}},
    {"vessa cleared on easy: both open", kCharComposer, 0, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{820, 2}, {828, 2}}, 0, 50, "140", "0", false, {{828, 4}, {808, 1}, {836, 1}}},
    {"already open or cleared stay", kCharComposer, 0, kDifficultyEasy, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{820, 4}, {828, 3}, {808, 3}, {836, 1}}, 0, 25, "140", "0", false, {{828, 4}}},
    {"cleared on both stays; conductor gains 75 on easy", kCharConductor, 3, kDifficultyEasy, 250, 12345,
     {0, 0, 0, 0, 0}, 0, 0, {{1608, 100}, {828, 4}, {444, 5}}, 100, 175, "140", "9", false,
     {{1608, 175}, {444, 14}}},
    {"a partner writes its own slot: code 79 capped at 250", 79, 0, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0,
     0, {{1628, 240}, {828, 0}}, 240, 250, "252", "0", false, {{1628, 250}}},
};

class HesslaClearTest : public HesslaFlowFixture, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(HesslaClearTest, SavesItsRewardsAndUnlocks) {
  CheckClearSave(GetParam(), 3, g_hesslaBossDead, 0, {kStageHessla, kStagePirela, kStageVexa, kStageVessa});
}

INSTANTIATE_TEST_SUITE_P(Cases, HesslaClearTest, ::testing::ValuesIn(kClearCases));

}  // namespace
}  // namespace stage_test
