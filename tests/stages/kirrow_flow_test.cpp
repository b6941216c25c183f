// Stage kirrow's flow on the real engine: its waves at their places and
// intervals on both difficulties, both bosses in one frame, and a clear that
// waits for both of them, with the countdown running until it begins.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stages/kirrow/kirrow_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class KirrowFlowTest : public ClearTest<KirrowStageFlow, CreateKirrowStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_kirrowBossDead = 0;
    g_tamberlBossDead = 0;
  }
};

// Every enemy of the waves on the frame it first stands, up to `until`.
std::vector<Arrival> Arrivals(const StageFlow& flow, int until) {
  return WaveArrivals(flow, until,
                      {"enemy_qz_curse", "enemy_qz_neko", "enemy_bzt_wall", "enemy_qz_apple", "enemy_qz_clown"});
}

// The first spawn of a wave on the first frame past `from` (-1: a timer the
// wave before still holds); the next group of `group` (those of one frame)
// `every` ms later, within a frame.
void ExpectFirstAndEvery(const std::vector<Arrival>& wave, int from, int every, size_t group = 1) {
  ASSERT_GT(wave.size(), group);
  if (from >= 0) {
    EXPECT_GT(wave[0].t, from);
    EXPECT_LE(wave[0].t, from + 16);
  }
  EXPECT_EQ(wave[group - 1].t, wave[0].t);
  EXPECT_GT(wave[group].t - wave[0].t, every);
  EXPECT_LE(wave[group].t - wave[0].t, every + 16);
}

class KirrowWaveTest : public KirrowFlowTest, public ::testing::WithParamInterface<int32_t> {};

// The curses come in from the left, then the right, on the first frame past
// 4500 and every 1000 ms (2000 on easy); nekos every second, then three at a
// time beside the walls; clown pairs walk in from the edges toward the middle.
TEST_P(KirrowWaveTest, WavesComeAtTheirPlacesAndIntervals) {
  const int32_t easy = GetParam();
  g_difficulty = easy;
  Build();
  const std::vector<Arrival> all = Arrivals(*flow_.Get(), 118000);

  const std::vector<Arrival> left = ArrivalsOf(all, "enemy_qz_curse", 4500, 9000);
  ExpectFirstAndEvery(left, 4500, 1000 + 1000 * easy);
  EXPECT_EQ(left.at(0).x, -100);
  EXPECT_GE(left.at(0).y, 50);
  EXPECT_LT(left.at(0).y, 300);
  const std::vector<Arrival> right = ArrivalsOf(all, "enemy_qz_curse", 9000, 13500);
  ASSERT_FALSE(right.empty());
  EXPECT_EQ(right[0].x, 900);

  // Wave 3: one neko a second from above the screen; wave 7: one clown at
  // the middle every two seconds; wave 10: a file of apples every 1200 ms.
  const std::vector<Arrival> nekos = ArrivalsOf(all, "enemy_qz_neko", 15000, 22000);
  ExpectFirstAndEvery(nekos, 15000, 1000);
  EXPECT_EQ(nekos.at(0).y, -100);
  const std::vector<Arrival> clowns = ArrivalsOf(all, "enemy_qz_clown", 50000, 60000);
  ExpectFirstAndEvery(clowns, 50000, 2000);
  EXPECT_EQ(clowns.at(0).x, 400);
  EXPECT_EQ(clowns.at(0).y, -100);
  const std::vector<Arrival> files = ArrivalsOf(all, "enemy_qz_apple", 90000, 100000);
  ExpectFirstAndEvery(files, 90000, 1200, 5);

  // Wave 5 brings three nekos in one frame, every 2000 ms (2800 on easy).
  const std::vector<Arrival> trios = ArrivalsOf(all, "enemy_qz_neko", 28000, 35100);
  std::vector<int> trioTimes;
  for (const Arrival& a : trios) {
    int same = 0;
    for (const Arrival& b : trios) same += b.t == a.t ? 1 : 0;
    if (same >= 3 && (trioTimes.empty() || trioTimes.back() != a.t)) trioTimes.push_back(a.t);
  }
  ASSERT_GE(trioTimes.size(), 2u);
  EXPECT_GT(trioTimes[1] - trioTimes[0], 2000 + 800 * easy);
  EXPECT_LE(trioTimes[1] - trioTimes[0], 2016 + 800 * easy);

  // Walls start just outside either edge.
  for (const Arrival& wall : ArrivalsOf(all, "enemy_bzt_wall", 23000, 35000)) {
    EXPECT_TRUE(wall.x == -100 || wall.x == 900) << wall.x;
  }

  // Wave 8: a curse from each side in the same frame.
  const std::vector<Arrival> pairs = ArrivalsOf(all, "enemy_qz_curse", 61000, 70000);
  ExpectFirstAndEvery(pairs, -1, 2000 + 1000 * easy, 2);
  EXPECT_EQ(pairs.at(0).y, 100);

  // Waves 9 and 11: clown pairs at c and 800 − c, c walking in by 100, then back.
  const std::vector<Arrival> nine = ArrivalsOf(all, "enemy_qz_clown", 73000, 88000);
  ASSERT_EQ(nine.size(), 10u);
  for (size_t i = 0; i < nine.size(); i += 2) {
    const float c = 50 + 100 * static_cast<float>(i / 2);
    EXPECT_EQ(nine[i].x, c);
    EXPECT_EQ(nine[i + 1].x, 800 - c);
  }
  const std::vector<Arrival> eleven = ArrivalsOf(all, "enemy_qz_clown", 102000, 118000);
  ASSERT_GE(eleven.size(), 2u);
  EXPECT_EQ(eleven[0].x, 550);
  EXPECT_EQ(eleven[1].x, 250);

  // Apples come in files of five; wave 6 sends two files at once.
  const std::vector<Arrival> apples = ArrivalsOf(all, "enemy_qz_apple", 37000, 48000);
  ASSERT_GE(apples.size(), 10u);
  EXPECT_EQ(apples[0].t, apples[9].t);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, KirrowWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Both bosses come in the one frame past 127000, logging the same line.
TEST_F(KirrowFlowTest, BothBossesComeInOneFrame) {
  Build();
  int started = 0;
  for (const std::string& line : tt::LogLines()) started += line == "boss kirrow initialized and started" ? 1 : 0;
  EXPECT_EQ(started, 2);
  RunToStageTime(*flow_.Get(), 126990);
  EXPECT_EQ(Count("enemy_boss_kirrow") + Count("enemy_boss_tamberl"), 0u);
  Step();
  ASSERT_TRUE(flow_->BossAppeared());
  ASSERT_EQ(Count("enemy_boss_kirrow"), 1u);
  ASSERT_EQ(Count("enemy_boss_tamberl"), 1u);
  EXPECT_EQ(Live("enemy_boss_kirrow").at(0).x, 100);
  EXPECT_EQ(Live("enemy_boss_tamberl").at(0).x, 700);
}

// Which bosses are beaten before the countdown's last second: the clear
// begins only with both, and only a begun clear holds off the time over.
struct Beaten {
  const char* name;
  bool kirrow;
  bool tamberl;
};

void PrintTo(const Beaten& b, std::ostream* os) { *os << b.name; }

class KirrowTimeOutTest : public KirrowFlowTest, public ::testing::WithParamInterface<Beaten> {};

TEST_P(KirrowTimeOutTest, OneBossBeatenLeavesTheCountdownRunning) {
  const Beaten& beaten = GetParam();
  const bool both = beaten.kirrow && beaten.tamberl;
  support::WriteSave({});
  g_playerCharacter = kCharConductor;
  Build();
  RunToStageTime(*flow_.Get(), 127016);
  ASSERT_TRUE(flow_->BossAppeared());
  // The bosses leave the field without dying: only their flags speak.
  for (const char* image : {"enemy_boss_kirrow", "enemy_boss_tamberl"}) Live(image).at(0).sprite->Dispose();
  RunToStageTime(*flow_.Get(), flow_->TimeLimit() - 1000);
  EXPECT_EQ(g_gameOver, 0);
  g_kirrowBossDead = beaten.kirrow ? 1 : 0;
  g_tamberlBossDead = beaten.tamberl ? 1 : 0;
  for (int i = 0; i < 400 && flow_->GetClearState() != kClearSaved; ++i) {
    Step();
    if (!both) {
      ASSERT_EQ(flow_->GetClearState(), kClearWaiting);
    }
    const bool over = flow_->StageTime() > flow_->TimeLimit();
    ASSERT_EQ(g_gameOver, !both && over ? 1 : 0) << "at " << flow_->StageTime();
    if (!both && over) break;
  }
  EXPECT_EQ(flow_->GetClearState(), both ? kClearSaved : kClearWaiting);
}

INSTANTIATE_TEST_SUITE_P(Bosses, KirrowTimeOutTest,
                         ::testing::Values(Beaten{"neither", false, false}, Beaten{"kirrow_only", true, false},
                                           Beaten{"tamberl_only", false, true}, Beaten{"both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Composer with partner 3: + 90 capped at 800, bonus 190, (2 + 12) × 19000 / 10000 = 26.
// Partner 9 in free battle: rate 160, + 90 capped at 500, bonus 304.
const ClearSaveCase kSaveCases[] = {
    {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
     {0, 1, 0, 2, 0}, 1, 0, {{1608, 750}, {444, 1000}, {320, 5}, {328, 1}, {840, 1}},
     750, 800, "190", "26", true,
     {{1608, 800}, {444, 1026}, {320, 6}, {328, 3}, {1832, 1}, {840, 3}}},
    {"the conductor on easy gains 135; P halved; 3 on easy becomes 4", kCharConductor, 3, kDifficultyEasy, 250, 12345,
     {}, 0, 0, {{1608, 100}, {444, 1000}, {840, 3}},
     100, 235, "190", "13", false,
     {{1608, 235}, {444, 1013}, {840, 4}}},
    {"kirrow in free battle: rate 160, capped at 500 at 1632", 80, 0, kDifficultyStandard, 0, 0,
     {}, 1, 0, {{1632, 480}, {840, 2}},
     480, 500, "304", "0", true,
     {{1632, 500}, {1832, 1}, {840, 4}}},
    {"a closed stage stays closed; 999 and 99 give no points", kCharComposer, 0, kDifficultyStandard, 99, 999,
     {}, 0, 0, {{444, 7}},
     0, 90, "190", "0", false,
     {}},
};

class KirrowClearTest : public KirrowFlowTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(KirrowClearTest, TheClearSavesItsBytes) {
  CheckClearSave(GetParam(), kPartnerKirrow, g_kirrowBossDead, 8, {kStageKirrow}, &g_tamberlBossDead);
}

INSTANTIATE_TEST_SUITE_P(Cases, KirrowClearTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
