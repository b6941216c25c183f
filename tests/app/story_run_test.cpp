// Whole games of each stage through the main loop: title, story, a
// heroine, the difficulty, the stage on the chart, then a scripted pilot who
// moves, fires, shields, switches shots and calls specials until the stage
// ends in its clear or a game over, and then goes on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/characters.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "players/player_globals.h"
#include "support/chart_stages.h"
#include "support/game_fixture.h"
#include "support/story_pilot.h"

namespace tt = tavrenix::testing;

namespace {

using support::kSanitized;

constexpr int kPilotStart = 200;
constexpr size_t kSpriteBound = 4000;

// A stage as the story reaches it: the save that opens it (the stage open,
// and cleared whatever must be cleared with it for its clear to open the
// next), and what its clear opens then.
struct StoryStage {
  const char* name;
  int32_t stage;
  std::vector<const char*> chartKeys;
  std::map<int32_t, int32_t> states;
  const char* bossImage;
  int bossMs, limitMs;
  std::vector<int32_t> opens;
  const char* spare;
};

std::vector<StoryStage> StoryStages() {
  std::vector<StoryStage> stages;
  for (const support::ChartStage& c : support::ChartStages()) {
    StoryStage s{c.name, c.stage, c.chartKeys, {}, c.bossImage, c.bossMs, c.limitMs,
                 support::StagesOpenedBy(c.stage), c.spare};
    if (c.stage != kStageSoveta) s.states[c.stage] = kStageStateOpen;
    for (int32_t partner : support::JoinPartnersOf(c.stage)) s.states[partner] = kStageStateClearedStandard;
    stages.push_back(s);
  }
  return stages;
}

struct RunCase {
  const char* name;
  bool composer;    // the heroine cursor starts on the conductor
  bool veteran;     // a save with every level bought and a partner with full points
  bool easy;
  bool untouchable; // the pilot cannot be hurt, so the game reaches the clear
};

const RunCase kRunCases[] = {
    {"conductorFreshSave", false, false, false, false}, {"composerFreshSave", true, false, false, false},
    {"conductorVeteranEasy", false, true, true, false}, {"composerVeteran", true, true, false, false},
    {"conductorUntouchable", false, true, false, true},  {"composerUntouchableEasy", true, true, true, true},
};

struct StoryRun {
  StoryStage stage;
  RunCase run;
};

void PrintTo(const StoryRun& c, std::ostream* os) { *os << c.stage.name << "_" << c.run.name; }

class StoryRunTest : public support::GameTest, public ::testing::WithParamInterface<StoryRun> {
 protected:
  // Keys to the stage: title, story, heroine, difficulty, then the chart.
  static void ScriptMenus(const StoryStage& stage, bool composer, bool easy) {
    tt::TapKey("enter", 5);
    tt::TapKey("z", 30);
    if (composer) tt::TapKey("right", 60);
    tt::TapKey("z", 85);
    if (easy) tt::TapKey("down", 110);
    tt::TapKey("z", 135);
    int frame = 160;
    for (const char* key : stage.chartKeys) {
      tt::TapKey(key, frame);
      frame += support::kMenuKeyGap;
    }
    tt::TapKey("z", frame);
  }

  // The boss comes at its time and allows its limit: no game of the stage
  // lasts longer than this.
  static int LastFrame(const StoryStage& stage) { return (stage.bossMs + stage.limitMs) / 16 + 2000; }
};

TEST_P(StoryRunTest, APilotPlaysTheStageToItsEndAndTheGameGoesOn) {
  const StoryStage& stage = GetParam().stage;
  const RunCase& run = GetParam().run;
  std::map<int32_t, int32_t> save;
  for (const auto& [code, state] : stage.states) save[StageStateOffset(code)] = state;
  if (run.veteran) {
    save.insert({{kSaveLevelHp, 5}, {kSaveLevelMp, 5}, {kSaveLevelShield, 5}, {kSaveLevelShot, 5},
                 {kSaveLevelCounter, 5}, {kSaveLevelCombo, 5}, {kSaveComposerPartner, kPartnerSoveta},
                 {kSaveConductorPartner, kPartnerZeltana},
                 {PartnerPointsOffset(kPartnerSoveta), kPartnerPointCaps[kPartnerSoveta]},
                 {PartnerPointsOffset(kPartnerZeltana), kPartnerPointCaps[kPartnerZeltana]}});
  }
  if (!save.empty()) support::WriteSave(save);
  const int32_t stateBefore = stage.stage == kStageSoveta ? kStageStateOpen : stage.states.at(stage.stage);
  ScriptMenus(stage, run.composer, run.easy);
  const int lastFrame = LastFrame(stage);
  support::StoryPilot pilot(stage.bossImage, run.untouchable, stage.spare);
  int32_t afterEnd = 0;
  for (int frame = kPilotStart; frame < lastFrame; ++frame) {
    AtFrame(frame, [frame, &pilot, &afterEnd] {
      pilot.Step(frame);
      // Then Enter on the result or the game-over screen, and a look at
      // where that leads.
      const int ended = pilot.Report().ended;
      if (ended != 0 && frame == ended + 240) tt::TapKey("enter", frame + 1);
      if (ended != 0 && frame == ended + 270) {
        afterEnd = g_gameState;
        tt::RequestQuit();
      }
    });
  }
  RunGameUntil(lastFrame);
  const support::PilotReport& r = pilot.Report();

  ASSERT_NE(r.started, 0) << "the stage never started";
  ASSERT_NE(r.ended, 0) << "the stage did not end";
  EXPECT_EQ(r.character, run.composer ? kCharComposer : kCharConductor);
  EXPECT_EQ(g_selectedStage, stage.stage);
  EXPECT_EQ(r.difficulty, run.easy ? kDifficultyEasy : kDifficultyStandard);
  // The mode select, its cursor on the story.
  EXPECT_EQ(afterEnd, kStateStoryChosen);
  if (r.lost) {
    EXPECT_FALSE(run.untouchable);
    EXPECT_EQ(support::SavedField(StageStateOffset(stage.stage)), stateBefore);
  } else {
    EXPECT_TRUE(r.bossSeen);
    EXPECT_EQ(support::SavedField(StageStateOffset(stage.stage)),
              run.easy ? kStageStateClearedEasy : kStageStateClearedStandard);
    for (int32_t opened : stage.opens) {
      EXPECT_EQ(support::SavedField(StageStateOffset(opened)), kStageStateOpen) << opened;
    }
  }
  if (run.untouchable) {
    EXPECT_FALSE(r.lost);
  }
  // The pilot calls no special where a picture is spared.
  if (run.veteran && std::string(stage.spare).empty()) {
    EXPECT_GT(r.cutIns, 0);
  }
  EXPECT_FALSE(r.missing) << ::testing::PrintToString(support::MissingOutsidePreloads());
  EXPECT_TRUE(tt::MessageBoxes().empty());
  EXPECT_LT(r.peakSprites, kSpriteBound);
  std::cout << stage.name << " " << run.name << ": " << (r.lost ? "game over" : "cleared") << " after "
            << (r.ended - r.started) * 16 / 1000 << " s, at most " << r.peakSprites << " sprites, " << r.cutIns
            << " specials" << (r.bossSeen ? ", met the boss" : "") << "\n";
}

std::vector<StoryRun> StoryRuns() {
  std::vector<StoryRun> runs;
  for (const StoryStage& stage : StoryStages()) {
    for (const RunCase& run : kRunCases) {
      // Only soveta is open on a fresh save; the later stages are flown
      // from a veteran's. Under the sanitizers, where a run costs ten times
      // as much, the campaign's clears stand for those stages' runs.
      const bool later = stage.stage != kStageSoveta;
      if (later && (!run.veteran || kSanitized)) continue;
      runs.push_back({stage, run});
    }
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Heroines, StoryRunTest, ::testing::ValuesIn(StoryRuns()), [](const auto& info) {
  return std::string(info.param.stage.name) + "_" + info.param.run.name;
});

}  // namespace
