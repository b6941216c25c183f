// Stage vessa's clear: the flash, the backdrop, the results and the final
// step with its save writes, on the real engine and a real "system.dat";
// the clear that beats the time limit, a failing save step, and globals
// left over from an earlier run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "stages/stage_fixture.h"
#include "stages/vessa/vessa_stage_flow.h"

namespace stage_test {
namespace {

using support::SavedField;
using support::WriteSave;

class VessaClearTest : public ClearTest<VessaStageFlow, CreateVessaStageFlow> {};

// ---- the sequence ----------------------------------------------------------------

TEST_F(VessaClearTest, StepsComeAtTheirTimesAndEndPausedInTheTitleState) {
  WriteSave({});
  g_gameState = kStateInGame;
  Build();
  Step(10);
  // An enemy bullet on screen when the boss dies.
  EnginePtr<Sprite> bullet = g_engine->CreateSprite("ammo3", 40);
  bullet->SetX(300);
  bullet->SetY(200);
  bullet->SetCollisionKind(kCollideEnemyShot);
  g_vessaBossDead = 1;

  struct Change {
    int32_t state;
    int time;
  };
  std::vector<Change> changes;
  std::map<int32_t, std::vector<tt::SpriteView>> sceneAt;
  int32_t state = flow_->GetClearState();
  bool sawFlash = false;
  for (int i = 0; i < 400 && !tt::Paused(); ++i) {
    Step();
    const tt::SpriteView flash = Live("full_white_filter").at(0);
    if (flow_->GetClearState() == kClearWaiting) {
      EXPECT_TRUE(flash.visible);
      EXPECT_EQ(flash.kind, kCollideClearFlash);
      EXPECT_EQ(flash.Value(kPropDamage), 99999);
      EXPECT_TRUE(flash.hasListener);
      sawFlash = true;
    }
    if (flow_->GetClearState() != state) {
      state = flow_->GetClearState();
      changes.push_back({state, tt::TimeMs()});
      sceneAt[state] = tt::Sprites();
    }
  }
  ASSERT_TRUE(sawFlash);
  ASSERT_EQ(changes.size(), 4u);
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(changes[k].state, k + 1);
  // The flash fades at 100 % a second: past 99 in its 62nd frame.
  EXPECT_EQ(changes[0].time, 160 + 62 * 16);
  EXPECT_EQ(changes[1].time - changes[0].time, 1008);
  EXPECT_EQ(changes[2].time - changes[1].time, 208);
  EXPECT_EQ(changes[3].time - changes[2].time, 2016);

  // The flash removed the bullet by the time it had faded.
  EXPECT_FALSE(bullet->IsAlive());
  EXPECT_EQ(Count("stageclear_black_filter"), 1u);
  EXPECT_FALSE(Named(sceneAt[kClearBlackFilter], "max_combo_number")->visible);
  for (const char* shown : {"max_combo_number", "stageclear_score_number", "stage_bonus", "chapter_num_1",
                            "chapter_num_4"}) {
    EXPECT_TRUE(Named(sceneAt[kClearResults], shown)->visible) << shown;
  }
  EXPECT_FALSE(Named(sceneAt[kClearResults], "stage_point")->visible);
  EXPECT_TRUE(Named(sceneAt[kClearSaved], "stage_point")->visible);
  const tt::SpriteView* plate = Named(sceneAt[kClearSaved], "nextstage");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->layer, 1);
  EXPECT_EQ(plate->x, 400);
  EXPECT_EQ(plate->y, 445);
  EXPECT_TRUE(tt::Paused());
  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(g_gameOver, 0);

  // Paused, nothing runs again: one plate, one payment.
  const int32_t points = SavedField(kSavePoints);
  Step(100);
  EXPECT_EQ(Count("nextstage"), 1u);
  EXPECT_EQ(SavedField(kSavePoints), points);
  EXPECT_EQ(flow_->GetClearState(), kClearSaved);
}

// ---- rewards and save writes ---------------------------------------------------------

const ClearSaveCase kSaveCases[] = {
    // The worked example is the stage contract's row (stage_contract_test.cpp).
    {"composer easy halves the gain and the points", kCharComposer, 1, kDifficultyEasy, 250, 12345, {0, 0, 0, 0, 0},
     0, 7, {{1600, 100}, {444, 1000}, {820, 1}, {828, 2}, {808, 3}},
     100, 125, "140", "9", false,
     {{1600, 125}, {444, 1009}, {820, 2}, {808, 3}, {836, 1}, {1820, 0}}},
    {"conductor standard: three times the gain, capped", kCharConductor, 2, kDifficultyStandard, 0, 999, {}, 0, 0,
     {{1604, 90}, {820, 2}, {828, 1}},
     90, 100, "140", "0", false,
     {{1604, 100}, {820, 4}, {808, 0}, {836, 0}}},
    {"conductor easy: capped at load, 75 gained", kCharConductor, 5, kDifficultyEasy, 300, 5000, {}, 0, 0,
     {{1616, 1700}, {444, 10}, {820, 3}},
     1600, 1600, "140", "5", false,
     {{1616, 1600}, {444, 15}, {820, 4}}},
    {"partner vessa flown in free battle", 77, 0, kDifficultyStandard, 1000, 50000, {0, 1, 1, 1, 1}, 1, 0,
     {{1620, 380}, {820, 0}, {828, 2}, {836, 4}},
     380, 400, "224", "134", true,
     {{1620, 400}, {444, 134}, {320, 1}, {324, 1}, {328, 1}, {332, 1}, {1820, 1}, {820, 0}, {808, 1}, {836, 4}}},
    // Counters already at the largest count stop there (they once wrapped round).
    {"points and stock at their largest stay there", kCharComposer, 1, kDifficultyStandard, 250, 12345,
     {0, 2, 0, 1, 5}, 1, 7,
     {{1600, 100}, {444, 2147483646}, {320, 2147483647}, {324, 2}, {328, 2147483646}, {332, 4}, {820, 1}, {828, 3}},
     100, 150, "140", "19", true,
     {{1600, 150}, {444, 2147483647}, {320, 2147483647}, {324, 2}, {328, 2147483647}, {332, 9}, {1820, 1}, {820, 3},
      {808, 1}, {836, 1}}},
    // Without a partner nothing is written at 1600..1636, and the unlocks
    // are written back even when nothing opens (an unsafe 9 reads as 0).
    {"composer without partner", kCharComposer, 0, kDifficultyStandard, 0, 0, {}, 0, 33,
     {{1600, 5}, {820, 4}, {828, 0}, {836, 9}},
     33, 83, "140", "0", false,
     {{1600, 5}, {820, 4}, {808, 0}, {836, 0}}},
    {"standard clear of a stage cleared on standard stays", 81, 0, kDifficultyStandard, 0, 0, {}, 0, 0,
     {{1636, 10}, {820, 3}},
     10, 60, "196", "0", false,
     {{1636, 60}, {820, 3}}},
};

class VessaSaveTest : public VessaClearTest, public ::testing::WithParamInterface<ClearSaveCase> {};

TEST_P(VessaSaveTest, TheFileAfterTheClearFollowsTheRules) {
  CheckClearSave(GetParam(), kPartnerVessa, g_vessaBossDead, 5, {kStageVessa, kStagePirela, kStageVexa});
}

INSTANTIATE_TEST_SUITE_P(Cases, VessaSaveTest, ::testing::ValuesIn(kSaveCases));

TEST_F(VessaClearTest, WithoutASaveFileTheClearStillEndsInTheTitleWithTheGainsInMemory) {
  ASSERT_EQ(mkdir(kSaveFileName, 0755), 0);  // a "system.dat" that cannot be opened
  g_playerCharacter = kCharComposer;
  g_composerPartner = 3;
  g_partnerPoints = 70;
  StageSaveState(kStageVessa) = kStageStateOpen;
  g_maxCombo = 400;
  Build();
  EXPECT_EQ(g_partnerPoints, 70);
  g_vessaBossDead = 1;
  RunUntilClearState(kClearSaved);

  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(g_partnerPoints, 120);
  EXPECT_EQ(StageSaveState(kStageVessa), kStageStateClearedStandard);
  EXPECT_EQ(Named(tt::Sprites(), "stage_point")->text, "5");
  ASSERT_EQ(tt::MessageBoxes().size(), 1u);  // at the start; the clear is the same screen
  for (const tt::MessageBox& box : tt::MessageBoxes()) {
    EXPECT_EQ(box.text, support::kSaveDirectoryBox);
    EXPECT_EQ(box.caption, "exception");
  }
}

// ---- a clear beats the clock -------------------------------------------------------

TEST_F(VessaClearTest, ABossBeatenInTheLastSecondStillClearsAndSaves) {
  WriteSave({{820, 1}});
  g_playerCharacter = kCharComposer;
  Build();
  RunToStageTime(*flow_.Get(), 120016);
  ASSERT_TRUE(flow_->BossAppeared());
  RunToStageTime(*flow_.Get(), flow_->TimeLimit() - 1000);
  g_vessaBossDead = 1;
  for (int i = 0; i < 400 && flow_->GetClearState() != kClearSaved; ++i) {
    Step();
    ASSERT_EQ(g_gameOver, 0) << "at " << flow_->StageTime();
    EXPECT_EQ(g_stageClearRunning, 1);
  }
  ASSERT_EQ(flow_->GetClearState(), kClearSaved);
  EXPECT_GT(flow_->StageTime(), flow_->TimeLimit());
  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(SavedField(820), kStageStateClearedStandard);
}

// ---- a failing save step ----------------------------------------------------------------

struct FailureCase {
  const char* name;
  const char* operation;  // fails once in the clear's last step
  bool paused;
  std::map<int32_t, int32_t> after;  // save fields afterwards
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const FailureCase kFailureCases[] = {
    // Before anything is written: the scene goes on, the title state comes.
    {"pause fails", "SpriteEngine::PauseScene", false, {{444, 500}, {1600, 10}, {1820, 0}, {820, 1}}},
    // Halfway: what came before the plate is written once, the rest skipped.
    {"partner plate fails", "Sprite::SetFrame", true, {{444, 519}, {1600, 60}, {1820, 0}, {820, 1}}},
};

class VessaClearFailureTest : public VessaClearTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VessaClearFailureTest, TheSaveStepRunsOnceAndStillReturnsToTheTitle) {
  const FailureCase& c = GetParam();
  WriteSave({{444, 500}, {1600, 10}, {820, 1}});
  g_playerCharacter = kCharComposer;
  g_composerPartner = 1;
  g_partnerItemFound[kPartnerVessa] = 1;
  g_maxCombo = 250;
  g_gameState = kStateInGame;
  Build();
  g_score = 12345;
  g_vessaBossDead = 1;
  RunUntilClearState(kClearResults);
  tt::FailOperation(c.operation);
  RunUntilClearState(kClearSaved);
  Step(50);

  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(tt::Paused(), c.paused);
  EXPECT_EQ(Count("nextstage"), 1u);
  for (const auto& [offset, value] : c.after) EXPECT_EQ(SavedField(offset), value) << "field " << offset;
}

INSTANTIATE_TEST_SUITE_P(Cases, VessaClearFailureTest, ::testing::ValuesIn(kFailureCases));

// ---- a run leaves nothing behind ------------------------------------------------------

TEST_F(VessaClearTest, StaleStageGlobalsAreResetWhenTheFlowIsBuilt) {
  g_vessaBossDead = 1;
  g_stageScreenShake = 1;
  g_stageClearRunning = 1;
  Build();
  EXPECT_EQ(g_vessaBossDead, 0);
  EXPECT_EQ(g_stageScreenShake, 0);
  EXPECT_EQ(g_stageClearRunning, 0);
  Step(100);
  EXPECT_EQ(flow_->GetClearState(), kClearWaiting);
  const tt::SpriteView flash = Live("full_white_filter").at(0);
  EXPECT_FALSE(flash.visible);
  EXPECT_EQ(flash.kind, 0);
  EXPECT_EQ(Live("bg_ocean").at(0).x, -50);
  EXPECT_EQ(Live("bg_ocean").at(0).y, 600);
  EXPECT_TRUE(Logged("Zeltana stage02 started"));
}

}  // namespace
}  // namespace stage_test
