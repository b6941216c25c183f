// The kit's timeline and flow settings on the real engine, with a flow made
// only of them: milestones once and in table order, the boss held back until
// they have passed, a second boss's flag, "stage_bonus" hidden and the
// stage's own sprite.
#include <gtest/gtest.h>

#include <vector>

#include "engine/factory.h"
#include "stages/kit/flow/stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

uint8_t g_firstBossDead = 0;
uint8_t g_secondBossDead = 0;

constexpr StageConfig kTestStage{
    .stage = kStageVessa,
    .background = "bg_ocean",
    .music = "bgm_vessa",
    .midBossWord = "zeltana",
    .stageRate = 100,
    .partnerPointGain = 10,
    .bossTime = 1000,
    .timeLimit = 600000,
    .warningStart = 500000,
    .warningHold = 500000,
    .midBossEnd = 0,
    .musicPeriod = 600000,
    .bossDead = &g_firstBossDead,
    .bossMilestones = 2,
    .secondBossDead = &g_secondBossDead,
    .stageBonusShown = false,
};

class TestFlow final : public StageFlow {
 public:
  TestFlow() : StageFlow(kTestStage) { Build(); }

  std::vector<int> events_;  // 1, 2: the milestones; 9: the wave row; 100: the boss
  using StageFlow::MilestonesPassed;

 private:
  void SpawnWaves() override { RunTimeline<TestFlow>(*this, kTimeline); }
  void BringInBoss(float /*x*/, float /*y*/) override { events_.push_back(100); }
  void BuildOwnSprites() override { g_engine->CreateNamedSprite("test_warning", "red_filter", 3, 400, 300); }

  static const TimelineRow<TestFlow> kTimeline[3];
};

// The second milestone's time comes first, but it waits for the first.
const TimelineRow<TestFlow> TestFlow::kTimeline[3] = {
    Milestone<TestFlow>(1500, [](TestFlow& f) { f.events_.push_back(1); }),
    {100, 2000, kWaveTimer, 500, 0, [](TestFlow& f) { f.events_.push_back(9); }},
    Milestone<TestFlow>(200, [](TestFlow& f) { f.events_.push_back(2); }),
};

class KitFlowTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_firstBossDead = 1;
    g_secondBossDead = 1;
    flow_ = CreateObject<TestFlow>();
  }
  void TearDown() override {
    flow_.Release();
    StageTest::TearDown();
  }
  EnginePtr<TestFlow> flow_;
};

TEST_F(KitFlowTest, MilestonesRunOnceInTableOrderAndTheBossWaitsForThem) {
  EXPECT_EQ(g_firstBossDead, 0);
  EXPECT_EQ(g_secondBossDead, 0);
  RunToStageTime(*flow_.Get(), 1488);
  // The wave row on its own timer; no milestone yet, though the second's time has passed.
  EXPECT_EQ(flow_->events_, (std::vector<int>{9, 9}));
  EXPECT_EQ(flow_->MilestonesPassed(), 0);
  EXPECT_FALSE(flow_->BossAppeared());
  Step();
  EXPECT_EQ(flow_->MilestonesPassed(), 2);
  // Both milestones in one frame, then the boss in the same frame.
  EXPECT_EQ(flow_->events_, (std::vector<int>{9, 9, 1, 2, 100}));
  RunToStageTime(*flow_.Get(), 3000);
  // One more wave before its window closed; nothing else runs again.
  EXPECT_EQ(flow_->events_, (std::vector<int>{9, 9, 1, 2, 100, 9}));
  EXPECT_TRUE(flow_->BossAppeared());
}

TEST_F(KitFlowTest, TheClearWaitsForBothBosses) {
  RunToStageTime(*flow_.Get(), 2000);
  g_firstBossDead = 1;
  Step(100);
  EXPECT_EQ(flow_->GetClearState(), kClearWaiting);
  EXPECT_EQ(g_stageClearRunning, 0);
  g_secondBossDead = 1;
  Step();
  EXPECT_EQ(g_stageClearRunning, 1);
}

TEST_F(KitFlowTest, StageBonusHiddenAndTheStagesOwnSpriteMadeLast) {
  const std::vector<tt::SpriteView> sprites = tt::Sprites();
  bool bonusSeen = false;
  for (const tt::SpriteView& view : sprites) {
    if (view.name == "stage_bonus") {
      bonusSeen = true;
      EXPECT_FALSE(view.visible);
    }
  }
  EXPECT_TRUE(bonusSeen);
  EXPECT_EQ(sprites.back().name, "test_warning");
}

}  // namespace
}  // namespace stage_test
