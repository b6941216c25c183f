// Stage vessa's timeline on the real engine in 16 ms frames: the wave rows and
// their shared timers on both difficulties, the mid-boss, the boss's time and
// the time limit, the warning, the music restarts and the HUD.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "stages/vessa/vessa_stage_flow.h"
#include "stages/timeline_fixture.h"

namespace stage_test {
namespace {

// Waves 1 and 2 share a timer, so the first airplane waits 600 ms (1000 on
// easy) after the last surfer of wave 1, at 17104 ms. The mid-boss and wave 7
// share the mid-boss timer.
const TimelineRow kRows[] = {
    {"wave 1 surfers", kWaveTimer, 5000, 18000, 5008, 1008, 5008, 1008},
    {"wave 2 airplanes", kWaveTimer, 18000, 30000, 18016, 608, 18112, 1008},
    {"wave 3 surfers", kExtraWaveTimer, 18000, 22000, 18016, 1504, 18016, 1504},
    {"wave 4 balls", kWaveTimer, 34000, 46000, 34016, 608, 34016, 608},
    {"wave 5 surfer pairs", kWaveTimer, 49000, 61000, 49008, 1312, 49008, 1312},
    {"wave 6 airplane file", kWaveTimer, 65000, 77000, 65008, 704, 65008, 704},
    {"mid-boss", kMidBossTimer, 10000, 80000, 20016, 20016, 20016, 20016},
    {"wave 7 troupes", kMidBossTimer, 80000, 102000, 80016, 3008, 80016, 5008},
};

class VessaTimelineTest : public TimelineTest<VessaStageFlow, CreateVessaStageFlow> {};

class VessaWaveTest : public VessaTimelineTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(VessaWaveTest, EachRowFirstFiresOnTheFirstFrameInsideItsWindowThenAtItsSpacing) {
  g_difficulty = GetParam();
  const bool easy = g_difficulty == kDifficultyEasy;
  Build();
  std::map<int, size_t> airplanesAt;  // stage time -> airplanes alive after that frame
  for (int guard = 0; flow_->StageTime() < 104000; ++guard) {
    ASSERT_LT(guard, 6600);
    StepAndWatch();
    airplanesAt[flow_->StageTime()] = Count("enemy_airplane");
  }

  for (const TimelineRow& row : kRows) ExpectRowPace(row, easy);
  // Nothing on the wave timers outside the windows, and the troupes hold the
  // mid-boss timer from 80 s on.
  for (int t : fired_[kWaveTimer]) {
    const bool inside = (5000 < t && t < 30000) || (34000 < t && t < 46000) || (49000 < t && t < 61000) ||
                        (65000 < t && t < 77000);
    EXPECT_TRUE(inside) << t;
  }
  EXPECT_EQ(FiringsOf(kRows[6]).size(), 3u);

  // The airplane rows are real airplanes: one more right after each firing.
  for (const TimelineRow* row : {&kRows[1], &kRows[5]}) {
    for (int t : FiringsOf(*row)) EXPECT_GE(airplanesAt[t], 1u) << row->name << " at " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, VessaWaveTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         [](const auto& info) { return info.param == kDifficultyEasy ? "easy" : "standard"; });

// The mid-boss arrivals are in the stage contract (stage_contract_test.cpp).

// The whole stage clock with no boss to beat: the warning, the boss's time,
// the countdown, the music and time over on its first frame past the limit.
TEST_F(VessaTimelineTest, TimeRunsOutOnTheFirstFramePastTheLimitAndNotBefore) {
  Build();
  auto runUntil = [&](int t) { RunUntil(t); };

  runUntil(114208);  // a little past the first red pulse's fall
  EXPECT_NEAR(Live("red_filter").at(0).transparency, 100 - 300 * 0.016f * 12, 0.01f);
  runUntil(117008);
  EXPECT_FLOAT_EQ(Live("red_filter").at(0).transparency, 100);
  runUntil(120000);
  EXPECT_FALSE(flow_->BossAppeared());
  EXPECT_EQ(Live("time_number").at(0).text, "119");

  Step();  // 120016: the boss's time
  EXPECT_TRUE(flow_->BossAppeared());
  EXPECT_EQ(flow_->TimeLimit(), 720016);
  EXPECT_FALSE(Live("red_filter").at(0).visible);
  Step();
  EXPECT_EQ(Live("time_number").at(0).text, "600");
  EXPECT_EQ(Live("time_number").at(0).tint, 0xFF0000);

  runUntil(720016);
  EXPECT_EQ(Live("time_number").at(0).text, "0");
  Step();
  EXPECT_EQ(flow_->StageTime(), 720032);
  EXPECT_EQ(g_gameOver, 1);

  // The music started with the stage and again every 197 s.
  std::vector<int> music;
  for (const tt::SoundEvent& sound : tt::Sounds()) {
    if (sound.key == "bgm_vessa") {
      EXPECT_EQ(sound.channel, 10);
      music.push_back(sound.frame);
    }
  }
  // Frame k ends at stage time 16 × (k + 1); the first is the constructor's.
  const std::vector<int> expected = {0, 197008 / 16 - 1, 394016 / 16 - 1, 591008 / 16 - 1};
  EXPECT_EQ(music, expected);
}

TEST_F(VessaTimelineTest, HeadUpNumbersAndIntroBanners) {
  g_maxCombo = 12;
  g_chapterItems = {0, 1, 2, 3, 4};
  Build();
  EXPECT_EQ(g_score, 0);
  const tt::SpriteView stageBonus = Live("record_number").at(7);
  EXPECT_EQ(stageBonus.name, "stage_bonus");
  EXPECT_TRUE(stageBonus.visible);
  EXPECT_EQ(stageBonus.text, "");

  Step();
  g_score = 345;
  EXPECT_EQ(Live("time_number").at(0).text, "0");
  Step(61);  // t = 992
  std::map<std::string, tt::SpriteView> byName;
  for (const tt::SpriteView& view : tt::Sprites()) byName[view.name] = view;
  EXPECT_EQ(byName["stage_time"].text, "0");
  EXPECT_EQ(byName["score_number"].text, "345");
  EXPECT_EQ(byName["stageclear_score_number"].text, "345");
  EXPECT_FALSE(byName["stageclear_score_number"].visible);
  EXPECT_EQ(byName["max_combo_number"].text, "12");
  EXPECT_EQ(byName["chapter_num_3"].text, "3");
  EXPECT_FLOAT_EQ(byName["get_ready_bar"].x, 400);
  EXPECT_FLOAT_EQ(byName["get_ready_text"].x, 400);

  Step(220);  // t = 4512
  for (const char* hidden : {"get_ready_bar", "get_ready_text", "start_bar", "start_text"}) {
    bool visible = true;
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.name == hidden) visible = view.visible;
    }
    EXPECT_FALSE(visible) << hidden;
  }
  EXPECT_EQ(tt::SpritesByImage("bg_ocean").at(0).x, -50);
  EXPECT_NEAR(tt::LayerOffset(100), 50 * 4.512f, 0.1f);
}

TEST_F(VessaTimelineTest, ShakeJittersTheBackgroundAndPutsItBack) {
  Build();
  Step(2);
  g_specialScreenShake = 1;
  bool moved = false;
  for (int i = 0; i < 40; ++i) {
    Step();
    const tt::SpriteView background = Live("bg_ocean").at(0);
    EXPECT_NEAR(background.x, -50, 15.01f);
    EXPECT_NEAR(background.y, 600, 15.01f);
    moved = moved || background.x != -50;
  }
  EXPECT_TRUE(moved);
  g_specialScreenShake = 0;
  Step();
  EXPECT_EQ(Live("bg_ocean").at(0).x, -50);
  EXPECT_EQ(Live("bg_ocean").at(0).y, 600);
}

}  // namespace
}  // namespace stage_test
