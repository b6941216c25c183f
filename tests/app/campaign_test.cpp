// The whole story from no save file at all, as a player goes through it: the
// title, the mode select, the story select, the chart's keys from soveta's
// node, the stage, the result and back, stage after stage in an order the
// chart allows, until every stage the game has is cleared. After each clear
// the save holds exactly the stage states that the opening rules give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/factories.h"
#include "game/characters.h"
#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "support/chart_stages.h"
#include "support/game_fixture.h"
#include "support/story_pilot.h"

namespace tt = tavrenix::testing;

namespace {

// The result screen is left this long after the stage ends, and the save is
// read this long after that, back at the mode select.
constexpr int kResultFrames = 240;
constexpr int kBackFrames = 30;

// The stages in the order flown: each stage once the stages before it
// have opened it.
std::vector<const support::ChartStage*> Plan() {
  std::vector<const support::ChartStage*> plan;
  support::StageStates states = support::FreshStageStates();
  for (const support::ChartStage& stage : support::ChartStages()) {
    if (states.at(stage.stage) == kStageStateClosed) continue;
    plan.push_back(&stage);
    support::ApplyClear(states, stage.stage, false);
  }
  return plan;
}

// Fields set in the save file, the others kept.
void SetSavedFields(const std::map<int32_t, int32_t>& fields) {
  std::vector<unsigned char> bytes = support::ReadBytes("system.dat");
  for (const auto& [offset, value] : fields) {
    if (bytes.size() < static_cast<size_t>(offset) + 4) bytes.resize(offset + 4);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
  }
  support::WriteBytes("system.dat", bytes);
}

support::StageStates SavedStates() {
  support::StageStates saved;
  for (const support::ChartStage& stage : support::ChartStages()) {
    saved[stage.stage] = support::SavedField(StageStateOffset(stage.stage));
  }
  return saved;
}

using support::kSanitized;

// A stretch of the plan. The whole story is one leg; under the sanitizers,
// where a frame costs many times as much, it is flown in legs side by side,
// each later leg from the save its earlier legs leave (prepared by the
// opening rules).
struct Leg {
  const char* name;
  size_t first, end;  // plan stages [first, end)
};

std::vector<Leg> Legs() {
  constexpr size_t kAll = 100;
  if (!kSanitized) return {{"WholeStory", 0, kAll}};
  return {{"FirstPage", 0, 8}, {"ToZeltana", 8, 14}, {"ToSarvel", 14, 17}, {"LastNodes", 17, kAll}};
}

void PrintTo(const Leg& leg, std::ostream* os) { *os << leg.name; }

class CampaignTest : public support::GameTest, public ::testing::WithParamInterface<Leg> {
 protected:
  // From the mode select, its cursor on the story: the story, a heroine, the
  // standard difficulty, then the chart's keys to the stage and Z.
  static void ScriptStoryStart(int frame, bool composer, const support::ChartStage& stage) {
    tt::TapKey("z", frame);
    if (composer) tt::TapKey("right", frame + 30);
    tt::TapKey("z", frame + 55);
    tt::TapKey("z", frame + 105);
    frame += 130;
    for (const char* key : stage.chartKeys) {
      tt::TapKey(key, frame);
      frame += support::kMenuKeyGap;
    }
    tt::TapKey("z", frame);
  }

  static int Frames(const support::ChartStage& stage) {
    return (stage.bossMs + stage.limitMs) / 16 + 2000 + kResultFrames + kBackFrames;
  }
};

// The table of stages keeps step with the game's stage flows.
TEST(ChartStagesTest, KnowTheStagesTheGameHas) {
  for (const support::ChartStage& stage : support::ChartStages()) {
    EXPECT_NE(stage.bossImage, nullptr) << stage.name;
    EXPECT_NE(StageFactoryFor(stage.stage), nullptr) << stage.name;
  }
  EXPECT_EQ(support::ChartStages().size(), static_cast<size_t>(kStageCount));
}

TEST_P(CampaignTest, FromNoSaveFileEveryStageIsClearedAndOpensWhatTheRulesSay) {
  const std::vector<const support::ChartStage*> whole = Plan();
  const size_t first = std::min(GetParam().first, whole.size());
  const size_t end = std::min(GetParam().end, whole.size());
  const std::vector<const support::ChartStage*> plan(whole.begin() + first, whole.begin() + end);
  if (plan.empty()) GTEST_SKIP() << "no stage in this leg yet";

  support::StageStates expected = support::FreshStageStates();
  for (size_t i = 0; i < first; ++i) support::ApplyClear(expected, whole[i]->stage, false);
  if (first == 0) {
    ASSERT_TRUE(support::ReadBytes("system.dat").empty());
  } else {
    std::map<int32_t, int32_t> fields;
    for (const auto& [code, state] : expected) fields[StageStateOffset(code)] = state;
    support::WriteSave(fields);
  }
  size_t next = 0;  // the stage being flown
  std::unique_ptr<support::StoryPilot> pilot;
  int lastFrame = 400;
  for (const support::ChartStage* stage : plan) lastFrame += Frames(*stage);

  // The title, the story: the story select makes the save file and opens
  // soveta. The pilot is a veteran's: back at the mode select, which loads
  // the file again, the file holds every upgrade at level 5 and both
  // heroines' partners with full points, as if from games played before.
  tt::TapKey("enter", 5);
  tt::TapKey("z", 30);
  AtFrame(60, [&expected] {
    EXPECT_EQ(SavedStates(), expected) << "on the save the story select found";
    SetSavedFields({{kSaveLevelHp, 5}, {kSaveLevelMp, 5}, {kSaveLevelShield, 5}, {kSaveLevelShot, 5},
                    {kSaveLevelCounter, 5}, {kSaveLevelCombo, 5}, {kSaveComposerPartner, kPartnerSoveta},
                    {kSaveConductorPartner, kPartnerZeltana},
                    {PartnerPointsOffset(kPartnerSoveta), kPartnerPointCaps[kPartnerSoveta]},
                    {PartnerPointsOffset(kPartnerZeltana), kPartnerPointCaps[kPartnerZeltana]}});
  });
  tt::TapKey("x", 70);
  ScriptStoryStart(100, false, *plan[0]);
  EveryFrame([&](int frame) {
    if (next >= plan.size()) return;
    const support::ChartStage& stage = *plan[next];
    if (!pilot) pilot = std::make_unique<support::StoryPilot>(stage.bossImage, true, stage.spare);
    pilot->Step(frame);
    const support::PilotReport& r = pilot->Report();
    if (r.ended == 0) return;
    if (frame == r.ended + kResultFrames) tt::TapKey("enter", frame + 1);
    if (frame < r.ended + kResultFrames + kBackFrames) return;

    EXPECT_EQ(g_selectedStage, stage.stage) << stage.name;
    EXPECT_EQ(r.character, next % 2 == 0 ? kCharConductor : kCharComposer) << stage.name;
    EXPECT_FALSE(r.missing) << stage.name << " " << ::testing::PrintToString(support::MissingOutsidePreloads());
    EXPECT_EQ(g_gameState, kStateStoryChosen) << stage.name;
    std::cout << stage.name << ": " << (r.lost ? "game over" : "cleared") << " after "
              << (r.ended - r.started) * 16 / 1000 << " s\n";
    if (r.lost || g_gameState != kStateStoryChosen) {
      ADD_FAILURE() << stage.name << " was not cleared";
      next = plan.size();
      tt::RequestQuit();
      return;
    }
    support::ApplyClear(expected, stage.stage, false);
    EXPECT_EQ(SavedStates(), expected) << "after " << stage.name;
    pilot.reset();
    if (++next == plan.size()) {
      tt::RequestQuit();
      return;
    }
    ScriptStoryStart(frame + 5, next % 2 == 1, *plan[next]);
  });
  RunGameUntil(lastFrame);

  EXPECT_EQ(next, plan.size()) << "the campaign stopped in " << plan[std::min(next, plan.size() - 1)]->name;
  EXPECT_TRUE(tt::MessageBoxes().empty());
  // The last leg ends the story: the whole chart flown, every stage cleared.
  if (end != whole.size()) return;
  EXPECT_EQ(whole.size(), support::ChartStages().size());
  for (const auto& [code, state] : SavedStates()) EXPECT_EQ(state, kStageStateClearedStandard) << code;
}

INSTANTIATE_TEST_SUITE_P(Legs, CampaignTest, ::testing::ValuesIn(Legs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
