// Pirela's timeline on both difficulties, its gunship milestones before the
// boss, its time limit, and its clear's rewards and unlocks, on the real engine.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stages/pirela/pirela_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

struct WaveCase {
  const char* name;
  const char* image;
  int from, to;
  int interval, easyExtra;
  size_t perFiring;
  std::function<bool(const tt::SpriteView&)> mine;  // which of the picture's sprites the row makes
  bool atWindowStart;  // its first firing comes on the first frame past `from`
};

const WaveCase kWaves[] = {
    {"liner pairs", "enemy_bzt2", 12000, 27000, 1500, 0, 2, nullptr, true},
    {"four trains", "enemy_bztsun_1", 28000, 46000, 6500, 0, 4, nullptr, true},
    {"a beamer anywhere", "enemy_bzt", 50000, 58000, 2000, 0, 1, nullptr, true},
    {"beamers on the left", "enemy_bzt", 60000, 75000, 3000, 1500, 4, [](const tt::SpriteView& v) { return v.x < 400; },
     false},
    {"beamers on the right", "enemy_bzt", 61500, 75000, 3000, 1500, 4,
     [](const tt::SpriteView& v) { return v.x > 400; }, true},
    {"markers", "enemy_homing", 79000, 92000, 2000, 1200, 1, nullptr, false},
};

class PirelaFlowFixture : public ClearTest<PirelaStageFlow, CreatePirelaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_pirelaBossDefeated = 0;
  }
};

class PirelaWaveTest : public PirelaFlowFixture, public ::testing::WithParamInterface<int32_t> {};

// Each wave fires inside its window, as many at once as its row spawns, one
// interval apart (its easy term on easy); the rows on one timer hold each
// other back. The gunships come once each, first past 5 and 95 s.
TEST_P(PirelaWaveTest, EveryWaveFiresInItsWindowAtItsPace) {
  const int32_t difficulty = GetParam();
  g_difficulty = difficulty;
  Build();
  const std::map<std::string, std::vector<Firing>> firings = RecordFirings(
      *flow_.Get(), 105000, {"enemy_bzt_big", "enemy_bzt2", "enemy_bztsun_1", "enemy_bzt", "enemy_homing"});
  for (const WaveCase& wave : kWaves) {
    SCOPED_TRACE(wave.name);
    std::vector<Firing> mine;
    for (const Firing& f : firings.at(wave.image)) {
      if (!(wave.from < f.t && f.t < wave.to + 16)) continue;
      Firing own{f.t, {}};
      for (const tt::SpriteView& v : f.sprites) {
        if (!wave.mine || wave.mine(v)) own.sprites.push_back(v);
      }
      if (!own.sprites.empty()) mine.push_back(own);
    }
    ExpectWavePace(mine, wave.from, wave.to, wave.interval + wave.easyExtra * difficulty, wave.perFiring,
                   wave.atWindowStart, 2);
  }
  // Nothing after 92 s but the second gunship.
  for (const auto& [image, list] : firings) {
    for (const Firing& f : list) {
      if (f.t >= 92000) {
        EXPECT_EQ(image, "enemy_bzt_big") << f.t;
      }
    }
  }
  const std::vector<Firing>& gunships = firings.at("enemy_bzt_big");
  ASSERT_EQ(gunships.size(), 2u);
  EXPECT_EQ(gunships[0].t, 5008);
  EXPECT_EQ(gunships[1].t, 95008);
  EXPECT_EQ(gunships[0].sprites.at(0).x, 400);

  // Liner pairs: one from each side, each pair 50 px lower.
  const std::vector<Firing>& liners = firings.at("enemy_bzt2");
  for (size_t n = 0; n < liners.size(); ++n) {
    ASSERT_EQ(liners[n].sprites.size(), 2u);
    EXPECT_EQ(liners[n].sprites[0].y, 100 + 50 * static_cast<float>(n));
    EXPECT_EQ(liners[n].sprites[1].y, 100 + 50 * static_cast<float>(n));
    EXPECT_LT(liners[n].sprites[0].x, 0);
    EXPECT_GT(liners[n].sprites[1].x, 800);
  }
  EXPECT_EQ(liners.size(), 10u);
  // Trains from the four corners: leaders at x -50 and 850, y 550 and 50.
  const std::vector<tt::SpriteView>& leaders = firings.at("enemy_bztsun_1").front().sprites;
  EXPECT_EQ(leaders[0].y, 550);
  EXPECT_EQ(leaders[1].y, 50);
  EXPECT_EQ(leaders[2].y, 550);
  EXPECT_EQ(leaders[3].y, 50);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PirelaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Every controller of the stage logs its start, the boss's as its Part gives it.
TEST_F(PirelaFlowFixture, EveryControllerLogsItsStart) {
  Build();
  for (const char* line : {"boss pirela initialized and started", "zeltana stage01 enemy01 initialized and started",
                           "zeltana stage01 enemy02 initialized and started",
                           "zeltana stage01 enemy03 initialized and started",
                           "zeltana stage01 enemy04 initialized and started",
                           "zeltana stage01 enemy05 initialized and started",
                           "boss computer shot01:beam initialized and started",
                           "enemy pirela shot08:speed_ammo initialized and started"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
}

// Time is over on the first frame past 600 s after the boss came, and never
// once the clear has begun.
class PirelaTimeLimitTest : public PirelaFlowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PirelaTimeLimitTest, TimeOverComesOnTheFirstFramePastTheLimitButNotDuringAClear) {
  CheckTimeOver("enemy_boss_pirela", 106000, 600000, g_pirelaBossDefeated, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clearing, PirelaTimeLimitTest, ::testing::Bool());

// The book ring's count and the fans' angles go on from the last play.
TEST_F(PirelaFlowFixture, APlayKeepsTheBookCountAndTheFanAngles) {
  g_pirelaBookVolleyCount = 17;
  g_pirelaFanAngleA = 1.2f;
  g_pirelaFanAngleB = 4.4f;
  g_stageScreenShake = 1;
  Build();
  EXPECT_EQ(g_pirelaBookVolleyCount, 17);
  EXPECT_EQ(g_pirelaFanAngleA, 1.2f);
  EXPECT_EQ(g_pirelaFanAngleB, 4.4f);
  EXPECT_EQ(g_stageScreenShake, 0);
  g_pirelaBookVolleyCount = 0;
  g_pirelaFanAngleA = 0.0f;
  g_pirelaFanAngleB = 3.14f;
}

// Own state moves by difficulty; zeltana (800) opens from 0 only when vexa
// (836) is cleared, and is written back either way; the partner item's flag
// only when it was found.
const ClearSaveCase kClearCases[] = {
    {"vexa open only: zeltana stays closed; easy clear", kCharComposer, 0, kDifficultyEasy, 0, 0, {0, 0, 0, 0, 0},
     0, 0, {{808, 1}, {836, 1}}, 0, 30, "160", "0", false, {{808, 2}}},
    {"vexa closed: nothing opens", kCharComposer, 0, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{808, 1}}, 0, 60, "160", "0", false, {{808, 3}}},
    {"vexa cleared on easy opens zeltana", kCharComposer, 0, kDifficultyStandard, 0, 0, {0, 0, 0, 0, 0}, 0, 0,
     {{808, 2}, {836, 2}}, 0, 60, "160", "0", false, {{808, 4}, {800, 1}}},
    {"vexa cleared on both; zeltana already cleared keeps its state", kCharComposer, 0, kDifficultyEasy, 0, 0,
     {0, 0, 0, 0, 0}, 0, 0, {{808, 3}, {836, 4}, {800, 3}}, 0, 30, "160", "0", false, {{808, 4}}},
    {"cleared on easy and played on easy again stays; vexa cleared opens zeltana", kCharComposer, 0, kDifficultyEasy, 0, 0, {0, 0, 0, 0, 0},
     0, 0, {{808, 2}, {836, 3}}, 0, 30, "160", "0", false, {{800, 1}}},
    {"conductor gains 180, halved on easy", kCharConductor, 3, kDifficultyEasy, 250, 12345, {0, 0, 0, 0, 0}, 0, 0,
     {{1608, 100}, {808, 4}, {444, 5}}, 100, 190, "160", "11", false, {{1608, 190}, {444, 16}}},
    {"pirela herself: rate 140, partner 3 capped at 800; closed stays closed", 74, 0, kDifficultyStandard, 250, 12345, {0, 0, 0, 0, 0},
     0, 0, {{1608, 900}, {808, 0}}, 800, 800, "224", "31", false, {{1608, 800}, {444, 31}}},
    {"partner 2 with 80 ends at its cap 100", kCharComposer, 2, kDifficultyStandard, 99, 999, {0, 0, 0, 0, 0}, 1, 0,
     {{1604, 80}}, 80, 100, "160", "0", true, {{1604, 100}, {1808, 1}}},
};

class PirelaClearTest : public PirelaFlowFixture, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(PirelaClearTest, SavesItsRewardsAndUnlocks) {
  CheckClearSave(GetParam(), kPartnerPirela, g_pirelaBossDefeated, 2, {kStagePirela, kStageZeltana, kStageVexa});
}

INSTANTIATE_TEST_SUITE_P(Cases, PirelaClearTest, ::testing::ValuesIn(kClearCases));

}  // namespace
}  // namespace stage_test
