// Stage soveta's clear on the real engine and a real "system.dat": the
// sequence's steps and the save writes, from the worked example through the
// heroines, the partners flown in free battle and both difficulties.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

using support::SavedField;
using support::WriteSave;

class SovetaClearTest : public ClearTest<SovetaStageFlow, CreateSovetaStageFlow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_sovetaBossDead = 0;
  }
};

TEST_F(SovetaClearTest, TheBossDeadFlagStartsTheFlashAndTheSequenceEndsPausedInTheTitleState) {
  WriteSave({{804, 1}});
  g_gameState = kStateInGame;
  Build();
  Step(100);
  EXPECT_EQ(flow_->GetClearState(), kClearWaiting);
  EXPECT_FALSE(Live("full_white_filter").at(0).visible);
  EnginePtr<Sprite> bullet = g_engine->CreateSprite("ammo3", 40);
  bullet->SetX(300);
  bullet->SetY(200);
  bullet->SetCollisionKind(kCollideEnemyShot);
  g_sovetaBossDead = 1;

  std::vector<int> changes;
  int32_t state = kClearWaiting;
  while (!tt::Paused() && changes.size() < 4) {
    ASSERT_LT(tt::Frame(), 1000);
    Step();
    if (flow_->GetClearState() != state) {
      state = flow_->GetClearState();
      changes.push_back(tt::TimeMs());
    }
  }
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[1] - changes[0], 1008);
  EXPECT_EQ(changes[2] - changes[1], 208);
  EXPECT_EQ(changes[3] - changes[2], 2016);
  EXPECT_FALSE(bullet->IsAlive());
  EXPECT_EQ(Count("stageclear_black_filter"), 1u);
  EXPECT_EQ(Count("nextstage"), 1u);
  EXPECT_TRUE(tt::Paused());
  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(SavedField(804), kStageStateClearedStandard);
  EXPECT_EQ(SavedField(852), kStageStateOpen);
}

const ClearSaveCase kSaveCases[] = {
    // The worked example is the stage contract's row (stage_contract_test.cpp).
    {"conductor on easy: + 45, capped, points halved", kCharConductor, 3, kDifficultyEasy, 0, 5000, {}, 0, 0,
     {{1608, 790}, {444, 7}, {804, 1}},
     790, 800, "100", "2", false,
     {{1608, 800}, {444, 9}, {804, 2}, {852, 1}}},
    {"conductor on standard: + 90; an easy clear becomes both", kCharConductor, 4, kDifficultyStandard, 0, 0, {}, 0,
     0, {{1612, 5}, {804, 2}, {852, 3}},
     5, 95, "100", "0", false,
     {{1612, 95}, {804, 4}, {852, 3}}},
    {"partner soveta flown: rate 200, cap 100, slot 1604", 73, 0, kDifficultyStandard, 1000, 50000, {}, 1, 0,
     {{1604, 80}, {444, 1}, {804, 3}, {852, 1}},
     80, 100, "200", "120", true,
     {{1604, 100}, {444, 121}, {1804, 1}, {804, 3}, {852, 1}}},
    {"another character on easy: + 15; a standard clear becomes both", 72, 0, kDifficultyEasy, 300, 9000, {}, 0, 0,
     {{1600, 2000}, {804, 3}, {852, 4}},
     1200, 1200, "120", "7", false,
     {{1600, 1200}, {444, 7}, {804, 4}, {852, 4}}},
    // No partner: the gain stays in memory; no plate unless the flag is
    // exactly 1; an unsafe ulmika state counts as closed and opens.
    {"composer without partner, gain below a point", kCharComposer, 0, kDifficultyStandard, 99, 999, {}, 2, 33,
     {{1600, 5}, {804, 0}, {852, 9}},
     33, 63, "100", "0", false,
     {{1600, 5}, {804, 0}, {852, 1}}},
};

class SovetaSaveTest : public SovetaClearTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(SovetaSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerSoveta, g_sovetaBossDead, 1, {kStageSoveta, kStageUlmika});
}

INSTANTIATE_TEST_SUITE_P(Cases, SovetaSaveTest, ::testing::ValuesIn(kSaveCases));

}  // namespace
}  // namespace stage_test
