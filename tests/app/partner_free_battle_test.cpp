// Characters flown in free battle through the game's own main loop: from a
// save where the partners' SP shots are composed, the free-battle select
// starts each of the twelve on every stage, they fly with their own
// pictures, values and shots and play a while with a scripted pilot, and a
// clear of stage vessa writes the partner's bytes.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/characters.h"
#include "game/collision.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "players/player_globals.h"
#include "stages/vessa/vessa_stage_flow.h"
#include "support/chart_stages.h"
#include "support/game_fixture.h"
#include "support/story_pilot.h"

namespace tt = tavrenix::testing;

namespace {

struct Flown {
  const char* name;  // ship "p_<name>_q", panel "p_<name>_ui"
  int32_t code;
  std::vector<const char*> toCharacter;  // from the conductor's slot
  int32_t magicMax;
  const char* shot;
  int shotLayer;
};

// The heroines fly without a partner on a fresh save: magic 100, and the
// shots they share with pirela.
const Flown kFlown[] = {
    {"zeltana", 72, {"right", "right"}, 140, "p_zeltana_shot", 42},
    {"vessa", 77, {"down", "right"}, 120, "p_vessa_shot", 42},
    {"korrin", 78, {"down", "right", "right"}, 140, "p_korrin_shot", 42},
    {"soveta", 73, {"right", "right", "right"}, 110, "p_soveta_shot", 42},
    {"lirune", 76, {"down"}, 150, "p_lirune_shot", 43},
    {"drovain", 81, {"down", "right", "right", "right", "right", "right"}, 130, "p_drovain_shot", 42},
    {"dorvia", 79, {"down", "right", "right", "right"}, 120, "p_dorvia_shot", 42},
    {"kirrow", 80, {"down", "right", "right", "right", "right"}, 120, "p_kirrow_shot", 42},
    {"brevalt", 75, {"right", "right", "right", "right", "right"}, 110, "p_brevalt_shot", 42},
    {"pirela", 74, {"right", "right", "right", "right"}, 130, "p_pirela_shot", 42},
    {"conductor", kCharConductor, {}, 100, "p_pirela_shot", 42},
    {"composer", kCharComposer, {"right"}, 100, "p_pirela_shot", 42},
};

struct Stage {
  const char* name;
  int32_t stage;
  std::vector<const char*> toStage;  // from soveta's slot
};

Stage FreeBattleStage(const support::ChartStage& stage) {
  return {stage.name, stage.stage, support::FreeBattleKeys(stage.stage)};
}

// How long each character plays each stage in the matrix.
constexpr int kPlayFrames = 600;

class PartnerFreeBattleTest : public support::GameTest {
 protected:
  // Title, free battle, the character, the stage and the difficulty, one key
  // at a time: play starts in the returned frame.
  static int ScriptStart(const Flown& flown, const Stage& stage, bool easy) {
    std::vector<const char*> keys = {"enter", "right", "z"};
    keys.insert(keys.end(), flown.toCharacter.begin(), flown.toCharacter.end());
    keys.push_back("z");
    keys.insert(keys.end(), stage.toStage.begin(), stage.toStage.end());
    keys.push_back("z");
    if (easy) keys.push_back("down");
    keys.push_back("z");
    int frame = 5;
    for (const char* key : keys) {
      tt::TapKey(key, frame);
      frame += support::kMenuKeyGap;
    }
    return frame - support::kMenuKeyGap;
  }

  static size_t CountLog(const std::string& line) {
    size_t n = 0;
    for (const std::string& logged : tt::LogLines()) n += logged == line ? 1 : 0;
    return n;
  }
};

struct StartCase {
  Flown flown;
  Stage stage;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.flown.name << " on " << c.stage.name; }

class PartnerStartTest : public PartnerFreeBattleTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PartnerStartTest, FliesWithItsOwnPicturesMagicAndShots) {
  const StartCase& c = GetParam();
  const int32_t partner = PartnerOfCode(c.flown.code);
  std::map<int32_t, int32_t> save = {{StageStateOffset(c.stage.stage), kStageStateClearedStandard}};
  if (partner != kPartnerNone) save[SpShotOffset(partner)] = 1;
  support::WriteSave(save);
  const int play = ScriptStart(c.flown, c.stage, false);

  struct Seen {
    int32_t gameState = 0, character = 0, stage = 0, magicMax = 0;
    size_t initialized = 0, ships = 0;
    std::string panel;
    std::vector<tt::SpriteView> shots;
  } seen;
  tt::PressKey("z", play + 20);
  AtFrame(play + 60, [&] {
    seen.gameState = g_gameState;
    seen.character = g_playerCharacter;
    seen.stage = g_selectedStage;
    seen.magicMax = g_mpMax;
    seen.initialized = CountLog("player brevalt initialized");
    seen.ships = tt::SpritesByImage(std::string("p_") + c.flown.name + "_q").size();
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.name == "ui") seen.panel = view.image;
    }
    seen.shots = tt::SpritesByImage(c.flown.shot);
    tt::ReleaseKey("z", play + 61);
  });
  // Then a while of play: moving, firing, shielding and a special on full
  // magic.
  support::StoryPilot pilot("", false);
  AtFrame(play + 100, [] { g_mp = g_mpMax; });
  for (int frame = play + 62; frame < play + 62 + kPlayFrames; ++frame) {
    AtFrame(frame, [frame, &pilot] { pilot.Step(frame); });
  }
  RunGameUntil(play + 62 + kPlayFrames);

  EXPECT_EQ(seen.gameState, kStateInGame);
  EXPECT_EQ(seen.character, c.flown.code);
  EXPECT_EQ(seen.stage, c.stage.stage);
  EXPECT_EQ(seen.initialized, 1u);
  EXPECT_EQ(seen.ships, 1u);
  EXPECT_EQ(seen.panel, std::string("p_") + c.flown.name + "_ui");
  EXPECT_EQ(seen.magicMax, c.flown.magicMax);
  ASSERT_FALSE(seen.shots.empty()) << "Z fires";
  for (const tt::SpriteView& shot : seen.shots) {
    EXPECT_EQ(shot.layer, c.flown.shotLayer);
    EXPECT_EQ(shot.Value(kPropDamage), 200);
    EXPECT_EQ(shot.kind, kCollidePlayerShot);
  }
  EXPECT_EQ(tt::MissingResources(), std::vector<std::string>{});
  EXPECT_NE(pilot.Report().started, 0);
  // A heroine without a partner has no special to call.
  if (partner != kPartnerNone) {
    EXPECT_GT(pilot.Report().cutIns, 0) << "a special";
  }
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

// Every character on every stage; under the sanitizers a diagonal of the
// matrix, so that each character and each stage still flies there.
std::vector<StartCase> StartCases() {
  std::vector<StartCase> cases;
  const std::vector<support::ChartStage>& stages = support::ChartStages();
  const size_t flownCount = std::size(kFlown);
  for (size_t f = 0; f < flownCount; ++f) {
    for (size_t s = 0; s < stages.size(); ++s) {
      if (support::kSanitized && s % flownCount != f) continue;
      cases.push_back({kFlown[f], FreeBattleStage(stages[s])});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FromASave, PartnerStartTest, ::testing::ValuesIn(StartCases()), [](const auto& info) {
  return std::string(info.param.flown.name) + "_on_" + info.param.stage.name;
});

// ---- the clear of stage vessa ----------------------------------------------------

struct ClearCase {
  const char* name;
  size_t flown;  // row of kFlown
  int32_t pointsOffset;
  bool easy;
  std::map<int32_t, int32_t> before;
  std::map<int32_t, int32_t> after;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

// Vessa's rate is 160, the stage's 140: (250 / 100 + 12345 / 1000) × 160 ×
// 140 / 10000 = 31 points on standard, half on easy; the stage gives 50
// partner points (25 on easy), capped at vessa's 400. The others on standard:
// soveta (200, cap 100) 39 points, lirune (100, cap 1600) 19, drovain (140,
// cap 700) 27.
const ClearCase kClearCases[] = {
    {"vessa_standard",
     1,
     1620,
     false,
     {{820, kStageStateClearedEasy}, {1620, 380}, {444, 1000}, {320, 1}, {324, 2}, {328, 3}, {332, 4}},
     {{1620, 400},
      {444, 1031},
      {820, kStageStateClearedBoth},
      {320, 1},
      {324, 2},
      {328, 3},
      {332, 4},
      {1820, 0},
      {1600, 0}}},
    // Brevalt's rate 200: (2 + 12) × 200 × 140 / 10000 = 39; his cap 100.
    {"brevalt_standard",
     8,
     1612,
     false,
     {{820, kStageStateClearedEasy}, {1612, 80}, {444, 1000}},
     {{1612, 100}, {444, 1039}, {820, kStageStateClearedBoth}, {1620, 0}, {1600, 0}}},
    {"vessa_easy",
     1,
     1620,
     true,
     {{820, kStageStateClearedStandard}, {1620, 100}, {444, 1000}},
     {{1620, 125}, {444, 1015}, {820, kStageStateClearedBoth}, {320, 0}, {1820, 0}, {1600, 0}}},
    {"soveta_standard",
     3,
     1604,
     false,
     {{820, kStageStateClearedEasy}, {1604, 80}, {444, 1000}},
     {{1604, 100}, {444, 1039}, {820, kStageStateClearedBoth}, {1620, 0}, {1804, 0}}},
    {"lirune_standard",
     4,
     1616,
     false,
     {{820, kStageStateClearedEasy}, {1616, 380}, {444, 1000}},
     {{1616, 430}, {444, 1019}, {820, kStageStateClearedBoth}, {1620, 0}, {1816, 0}}},
    {"drovain_standard",
     5,
     1636,
     false,
     {{820, kStageStateClearedEasy}, {1636, 680}, {444, 1000}},
     {{1636, 700}, {444, 1027}, {820, kStageStateClearedBoth}, {1620, 0}, {1836, 0}}},
};

class PartnerClearsStageVessaTest : public PartnerFreeBattleTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(PartnerClearsStageVessaTest, WritesThePartnersBytes) {
  const ClearCase& c = GetParam();
  std::map<int32_t, int32_t> before = c.before;
  before[SpShotOffset(PartnerOfCode(kFlown[c.flown].code))] = 1;
  support::WriteSave(before);
  const int play = ScriptStart(kFlown[c.flown], FreeBattleStage(support::FindChartStage(kStageVessa)), c.easy);

  int32_t loadedPoints = -1;
  int clearedAt = -1;
  AtFrame(play + 30, [&] {
    loadedPoints = g_partnerPoints;
    g_statusSuper = true;  // nothing may end the run before the boss falls
    g_maxCombo = 250;
    g_score = 12345;
    g_vessaBossDead = 1;
  });
  for (int frame = play + 31; frame < play + 600; ++frame) {
    AtFrame(frame, [&clearedAt, frame] {
      g_statusSuper = true;
      if (clearedAt < 0 && g_gameState == kStateTitle) clearedAt = frame;
    });
  }
  RunGameUntil(play + 600);

  EXPECT_EQ(loadedPoints, c.before.at(c.pointsOffset));
  ASSERT_GT(clearedAt, 0) << "the clear reaches its save step";
  EXPECT_EQ(g_difficulty, c.easy ? kDifficultyEasy : kDifficultyStandard);
  for (const auto& [offset, value] : c.after) EXPECT_EQ(support::SavedField(offset), value) << "field " << offset;
}

INSTANTIATE_TEST_SUITE_P(Partners, PartnerClearsStageVessaTest, ::testing::ValuesIn(kClearCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
