// Vexa's timeline on both difficulties, the pizza flag at the start, and its
// clear's rewards and unlocks, on the real engine.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stages/stage_fixture.h"
#include "stages/vexa/vexa_stage_flow.h"

namespace stage_test {
namespace {

// A test-only value that marks a sprite as already counted.
constexpr int kPropSeen = 9001;
constexpr int kPropCorner = kPropLocal74;

class VexaFlowFixture : public ClearTest<VexaStageFlow, CreateVexaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_vexaBossDead = 0;
  }
};

// The sprites of each enemy kind, told apart by picture and values.
struct Kind {
  const char* name;
  const char* image;
  std::function<bool(const tt::SpriteView&)> mine;
};

const Kind kKinds[] = {
    {"maid", "enemy_neko_maid", [](const tt::SpriteView&) { return true; }},
    {"wedge", "enemy_bzt", [](const tt::SpriteView& v) { return v.Value(kPropCorner) != 0; }},
    {"faller", "enemy_bzt", [](const tt::SpriteView& v) { return v.Value(kPropCorner) == 0; }},
    {"trio", "enemy_bztsun_1", [](const tt::SpriteView&) { return true; }},
};

struct WaveCase {
  int wave;
  const char* kind;
  int from, to;  // the part of its window no other wave of its kind shares
  int interval, easyExtra;
  size_t perFiring;
  bool atWindowStart;  // its first firing comes on the first frame past `from`
};

const WaveCase kWaves[] = {
    {1, "maid", 5000, 10000, 2500, 0, 4, true},
    {2, "maid", 10000, 15000, 2500, 0, 4, false},
    {3, "wedge", 17000, 30000, 1200, 0, 1, false},
    {4, "faller", 31000, 40000, 1500, 500, 1, false},
    {5, "faller", 45000, 50000, 3000, 1000, 2, false},
    {6, "maid", 53000, 68000, 3000, 0, 4, false},
    {7, "trio", 73000, 88000, 1500, 500, 1, false},
    {8, "wedge", 90000, 103000, 1500, 0, 1, false},
};

class VexaWaveTest : public VexaFlowFixture, public ::testing::WithParamInterface<int32_t> {
 protected:
  // Every frame's new sprites of each kind, by stage time.
  std::map<std::string, std::vector<Firing>> RunWaves(int until) {
    std::map<std::string, std::vector<Firing>> firings;
    while (flow_->StageTime() < until) {
      Step();
      std::map<std::string, std::vector<tt::SpriteView>> fresh;
      for (const Kind& kind : kKinds) {
        for (const tt::SpriteView& view : Live(kind.image)) {
          if (view.Value(kPropSeen) != 0 || !kind.mine(view)) continue;
          fresh[kind.name].push_back(view);
        }
      }
      for (auto& [name, views] : fresh) {
        for (const tt::SpriteView& view : views) view.sprite->SetUserValue(kPropSeen, 1);
        firings[name].push_back({flow_->StageTime(), views});
      }
    }
    return firings;
  }
};

// Each wave fires inside its window, as many at once as its row spawns, one
// interval apart (its easy term on easy); the first maids and the first pair
// of fallers come on the first frame of their windows.
TEST_P(VexaWaveTest, EveryWaveFiresInItsWindowAtItsPace) {
  const int32_t difficulty = GetParam();
  g_difficulty = difficulty;
  Build();
  const std::map<std::string, std::vector<Firing>> firings = RunWaves(104000);
  for (const WaveCase& wave : kWaves) {
    SCOPED_TRACE(wave.wave);
    ExpectWavePace(firings.at(wave.kind), wave.from, wave.to, wave.interval + wave.easyExtra * difficulty,
                   wave.perFiring, wave.atWindowStart, 1);
  }
  // The first line of maids: 50 px apart above the top, firing right.
  const Firing& maids = firings.at("maid").front();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(maids.sprites[i].x, 50 * static_cast<float>(i + 1));
    EXPECT_EQ(maids.sprites[i].y, -50);
    EXPECT_EQ(maids.sprites[i].Value(kPropDirection), 1);
  }
  // Wave 3's corners run 1, 2, 3, 4, then one drawn.
  const std::vector<Firing>& wedges = firings.at("wedge");
  ASSERT_GE(wedges.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(wedges[static_cast<size_t>(i)].sprites[0].Value(kPropCorner), i + 1);
  EXPECT_EQ(wedges[0].sprites[0].x, 0);
  EXPECT_EQ(wedges[1].sprites[0].y, 650);
  // Wave 5's pairs stand mirrored about the middle; wave 6's four maids at the four corners.
  const std::vector<Firing>& fallers = firings.at("faller");
  for (const Firing& f : fallers) {
    if (f.t < 40000 || f.t > 40016) continue;
    ASSERT_GE(f.sprites.size(), 2u);
    const size_t n = f.sprites.size();
    EXPECT_FLOAT_EQ(f.sprites[n - 2].x + f.sprites[n - 1].x, 800);
  }
  for (const Firing& f : firings.at("maid")) {
    if (f.t < 53000) continue;
    EXPECT_FLOAT_EQ(f.sprites[0].x + f.sprites[1].x, 800);
    EXPECT_EQ(f.sprites[0].y, -50);
    EXPECT_EQ(f.sprites[2].y, 650);
    break;
  }
  // Trios come in from beyond a side edge.
  for (const Firing& f : firings.at("trio")) EXPECT_TRUE(f.sprites[0].x < 0 || f.sprites[0].x > 800);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, VexaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// A run that ended with the pizzas on must not start the next with them on.
TEST_F(VexaFlowFixture, BuildingTheFlowSwitchesThePizzasOff) {
  g_vexaPizzaActive = 1;
  g_vexaBossDead = 1;
  Build();
  EXPECT_EQ(g_vexaPizzaActive, 0);
  EXPECT_EQ(g_vexaBossDead, 0);
  EXPECT_TRUE(Logged("boss vexa initialized and started"));
  EXPECT_TRUE(Logged("vexa stage01 enemy02 initialized and started"));
  EXPECT_TRUE(Logged("vexa stage01 enemy02 shot01 initialized and started"));
  EXPECT_TRUE(Logged("vexa stage01 vizu initialized and started"));
}

// Own state, the zeltana unlock when pirela is cleared (and only then), states
// already open kept; the unlock written back either way.
const ClearSaveCase kClearCases[] = {
    {"pirela only open: nothing opens; easy halves the points", kCharComposer, 0, kDifficultyEasy, 250, 12345,
     {0, 0, 0, 0, 0}, 0, 0, {{836, 1}, {808, 1}}, 0, 30, "160", "11", false, {{836, 2}, {444, 11}}},
    {"code 73 doubles the rate; pirela cleared opens zeltana", 73, 0, kDifficultyStandard, 250, 12345,
     {0, 0, 0, 0, 0}, 0, 0, {{1604, 20}, {836, 2}, {808, 3}}, 20, 80, "320", "44", false,
     {{1604, 80}, {444, 44}, {836, 4}, {800, 1}}},
    {"zeltana open or cleared stays; conductor gains 90 on easy", kCharConductor, 3, kDifficultyEasy, 0, 0,
     {0, 0, 0, 0, 0}, 0, 0, {{1608, 100}, {836, 3}, {808, 4}, {800, 3}}, 100, 190, "160", "0", false,
     {{1608, 190}, {836, 4}}},
    {"a closed own state stays closed", kCharComposer, 0, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{808, 2}}, 0, 60, "160", "0", false, {{800, 1}}},
};

class VexaClearTest : public VexaFlowFixture, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(VexaClearTest, SavesItsRewardsAndUnlocks) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_vexaBossDead, 0, {kStageVexa, kStagePirela, kStageZeltana});
}

INSTANTIATE_TEST_SUITE_P(Cases, VexaClearTest, ::testing::ValuesIn(kClearCases));

}  // namespace
}  // namespace stage_test
