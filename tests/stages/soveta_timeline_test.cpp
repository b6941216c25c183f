// Stage soveta's timeline on the real engine in 16 ms frames: the wave rows
// and their shared timers on both difficulties, the two ball pairs that open
// the boss's gate, the mid-boss, the warning, the boss's time and the time
// limit, the music restarts and the HUD.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stages/soveta/soveta_stage_flow.h"
#include "stages/timeline_fixture.h"

namespace stage_test {
namespace {

// The four maid-cat rows share one interval and timer, so they fire as one.
const TimelineRow kRows[] = {
    {"singer cats", kWaveTimer, 4000, 13000, 4016, 1504, 4016, 1504},
    {"space cats", kExtraWaveTimer, 10000, 20000, 10016, 1504, 10016, 2016},
    {"swimming cats", kWaveTimer, 28000, 35000, 28016, 704, 28016, 704},
    {"maid cats", kWaveTimer, 38000, 54000, 38016, 1008, 38016, 1008},
    {"crowd cats", kWaveTimer, 63000, 80000, 63008, 1216, 63008, 1808},
    {"space-cat columns", kWaveTimer, 83000, 96000, 83008, 3008, 83008, 3008},
    {"mid-boss", kMidBossTimer, 10000, 100000, 20016, 20016, 20016, 20016},
};

class SovetaTimelineTest : public TimelineTest<SovetaStageFlow, CreateSovetaStageFlow> {
 protected:
  void SetUp() override {
    TimelineTest::SetUp();
    g_sovetaBossDead = 0;
  }
};

class SovetaWaveTest : public SovetaTimelineTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SovetaWaveTest, EachRowFirstFiresOnTheFirstFrameInsideItsWindowThenAtItsSpacing) {
  g_difficulty = GetParam();
  const bool easy = g_difficulty == kDifficultyEasy;
  Build();
  std::vector<int> columns;
  while (flow_->StageTime() < 100500) {
    const int32_t column = flow_->ColumnX();
    const size_t singers = Count("enemy_neko_singer");
    StepAndWatch();
    // Each singer firing is a real cat coming in.
    const int t = flow_->StageTime();
    if (4000 < t && t < 13000 && flow_->TimerStamp(kWaveTimer) != before_[kWaveTimer]) {
      EXPECT_EQ(Count("enemy_neko_singer"), singers + 1) << t;
    }
    if (t == 28016) {
      EXPECT_EQ(Count("enemy_neko_swim"), 2u);  // a pair
    }
    if (t == 38016) {
      EXPECT_EQ(Count("enemy_neko_maid"), 1u);
    }
    if (flow_->ColumnX() != column) columns.push_back(flow_->ColumnX());
  }

  for (const TimelineRow& row : kRows) ExpectRowPace(row, easy);
  // Nothing on the wave timers between the windows.
  for (int t : fired_[kWaveTimer]) {
    const bool inside = (4000 < t && t < 13000) || (28000 < t && t < 35000) || (38000 < t && t < 54000) ||
                        (63000 < t && t < 80000) || (83000 < t && t < 96000);
    EXPECT_TRUE(inside) << t;
  }
  for (int t : fired_[kExtraWaveTimer]) EXPECT_TRUE(10000 < t && t < 20000) << t;
  // Each column stands at a whole pixel on the screen.
  EXPECT_EQ(columns.size(), 5u);
  for (int x : columns) {
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 800);
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SovetaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         [](const auto& info) { return info.param == kDifficultyEasy ? "easy" : "standard"; });

// The mid-boss arrivals are in the stage contract (stage_contract_test.cpp).

// The ball pairs are one-off milestones; the second opens the boss's gate,
// and the boss comes on the first frame past its time, once.
TEST_F(SovetaTimelineTest, BallPairsRaiseTheProgressOnceAndTheBossComesAfterTheSecond) {
  Build();
  EXPECT_EQ(flow_->Progress(), kSovetaWavesByTime);
  RunUntil(22000);
  EXPECT_EQ(flow_->Progress(), kSovetaWavesByTime);
  Step();
  EXPECT_EQ(flow_->Progress(), kSovetaFirstBalls);
  EXPECT_EQ(Count("ball_ammo"), 2u);
  RunUntil(58000);
  EXPECT_EQ(flow_->Progress(), kSovetaFirstBalls);
  Step();
  EXPECT_EQ(flow_->Progress(), kSovetaSecondBalls);

  // The warning: four red pulses from 101 s, one every 800 ms.
  RunUntil(101184);
  EXPECT_NEAR(Live("red_filter").at(0).transparency, 100 - 300 * 0.016f * 12, 0.01f);
  RunUntil(101600);
  EXPECT_NEAR(Live("red_filter").at(0).transparency, 100, 0.01f);
  RunUntil(103784);
  EXPECT_NEAR(Live("red_filter").at(0).transparency, 100 - 300 * 0.016f * 12, 0.01f);
  RunUntil(105008);
  EXPECT_FLOAT_EQ(Live("red_filter").at(0).transparency, 100);

  RunUntil(106000);
  EXPECT_FALSE(flow_->BossAppeared());
  EXPECT_EQ(flow_->Progress(), kSovetaSecondBalls);
  EXPECT_EQ(Live("time_number").at(0).text, "105");
  EXPECT_NEAR(tt::LayerOffset(100), 50 * 106.0f, 5.0f);
  Step();  // 106016
  EXPECT_TRUE(flow_->BossAppeared());
  EXPECT_EQ(Count("enemy_boss_soveta"), 1u);
  EXPECT_EQ(flow_->Progress(), kSovetaBossCalled);
  EXPECT_EQ(flow_->TimeLimit(), 706016);
  EXPECT_FALSE(Live("red_filter").at(0).visible);
  Step();
  EXPECT_EQ(Live("time_number").at(0).text, "600");
  EXPECT_EQ(Live("time_number").at(0).tint, 0xFF0000);
  // From the boss on, the sky scrolls at 20 px/s.
  const float offset = tt::LayerOffset(100);
  Step(10);
  EXPECT_NEAR(tt::LayerOffset(100) - offset, 20 * 0.16f, 0.01f);
  EXPECT_EQ(flow_->TimeLimit(), 706016);
}

// The whole stage clock with no boss to beat: the countdown, the music and
// time over on its first frame past the limit.
TEST_F(SovetaTimelineTest, TimeRunsOutOnTheFirstFramePastTheLimitAndNotBefore) {
  Build();
  RunUntil(706016);
  EXPECT_EQ(Live("time_number").at(0).text, "0");
  Step();
  EXPECT_EQ(flow_->StageTime(), 706032);
  EXPECT_EQ(g_gameOver, 1);
  g_gameOver = 0;
  Step();
  EXPECT_EQ(g_gameOver, 1);

  // The music started with the stage and again every 130 s.
  std::vector<int> music;
  for (const tt::SoundEvent& sound : tt::Sounds()) {
    if (sound.key == "bgm_soveta") {
      EXPECT_EQ(sound.channel, 10);
      music.push_back(sound.frame);
    }
  }
  // Frame k ends at stage time 16 × (k + 1); the first is the constructor's.
  std::vector<int> expected = {0};
  for (int i = 1; i <= 5; ++i) expected.push_back((130000 * i + 16) / 16 - 1);
  EXPECT_EQ(music, expected);
  // The sky stopped scrolling once it had gone far enough.
  EXPECT_GE(tt::LayerOffset(100), 9300);
  EXPECT_LT(tt::LayerOffset(100), 9300 + 20 * 0.016f + 0.01f);
}

TEST_F(SovetaTimelineTest, HeadUpNumbersBannersAndSky) {
  g_maxCombo = 7;
  g_chapterItems = {0, 4, 3, 2, 1};
  Build();
  EXPECT_EQ(g_score, 0);
  EXPECT_TRUE(Logged("Zeltana stage02 started"));
  const tt::SpriteView sky = Live("bg_sky").at(0);
  EXPECT_EQ(sky.layer, 100);
  EXPECT_EQ(sky.anchor, 6);
  EXPECT_EQ(sky.x, -50);
  EXPECT_EQ(sky.y, 600);

  Step();
  EXPECT_EQ(Live("time_number").at(0).text, "0");
  g_score = 4321;
  Step(61);  // t = 992
  std::map<std::string, tt::SpriteView> byName;
  for (const tt::SpriteView& view : tt::Sprites()) byName[view.name] = view;
  EXPECT_EQ(byName["score_number"].text, "4321");
  EXPECT_EQ(byName["max_combo_number"].text, "7");
  EXPECT_EQ(byName["chapter_num_1"].text, "4");
  EXPECT_EQ(byName["chapter_num_4"].text, "1");
  EXPECT_FALSE(byName["chapter_num_1"].visible);
  EXPECT_FLOAT_EQ(byName["get_ready_bar"].x, 400);
  EXPECT_FLOAT_EQ(byName["get_ready_text"].x, 400);
  EXPECT_EQ(tt::Sounds().at(0).key, "bgm_soveta");
}

}  // namespace
}  // namespace stage_test
