// Whole games of each built stage through the main loop: title, story, a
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
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kPilotStart = 200;
// Menu keys far enough apart (400 ms) that each passes the menus' repeat guard.
constexpr int kKeyGap = 25;
constexpr size_t kSpriteBound = 4000;

// The pilot weighs its nine possible steps of kStep pixels against where
// each threat will be kLookAhead frames on.
constexpr float kLookAhead = 6;
constexpr float kStep = 24;
constexpr float kThreatRange = 150;
constexpr float kHomeY = 520;
constexpr float kBossLowY = 150;
constexpr float kBossRange = 200;  // the pilot keeps this far from the boss's body
constexpr int kSwayFrames = 250;  // a crossing of the lower screen and back
// Magic comes from grazing, which a careful pilot rarely does: the test
// fills the gauge this often so that the specials are flown too.
constexpr int kMagicFrames = 1500;

// A bullet, beam or enemy body, where the pilot expects it.
struct Threat {
  float x, y;
};

// A stage as the story reaches it: the chart's keys from soveta's node, the
// stage states of the save that opens it, and what its clear opens then.
struct StoryStage {
  const char* name;
  int32_t stage;
  std::vector<const char*> chartKeys;
  std::map<int32_t, int32_t> states;
  const char* bossImage;
  int bossMs, limitMs;
  std::vector<int32_t> opens;
};

const StoryStage kStoryStages[] = {
    {"soveta", kStageSoveta, {}, {}, "enemy_boss_soveta", 106000, 600000, {kStageUlmika}},
    // Hessla cleared before: vessa's clear opens pirela and vexa.
    {"vessa",
     kStageVessa,
     {"down", "right", "down", "left", "down", "down", "left"},
     {{kStageVessa, kStageStateOpen}, {kStageHessla, kStageStateClearedStandard}},
     "enemy_boss_vessa",
     120000,
     600000,
     {kStagePirela, kStageVexa}},
    {"ulmika", kStageUlmika, {"down"}, {{kStageUlmika, kStageStateOpen}}, "enemy_boss_ulmika", 99000, 600000,
     {kStageBrevalt, kStageOrmo}},
    {"brevalt", kStageBrevalt, {"down", "left"}, {{kStageBrevalt, kStageStateOpen}}, "enemy_boss_brevalt", 103000,
     600000, {kStageQuilla}},
    {"ormo", kStageOrmo, {"down", "right"}, {{kStageOrmo, kStageStateOpen}}, "enemy_boss_ormo", 107000, 600000,
     {kStageLomira, kStagePiskel}},
    // Piskel cleared before: lomira's clear opens dorvia, and the other way round.
    {"lomira",
     kStageLomira,
     {"down", "right", "down"},
     {{kStageLomira, kStageStateOpen}, {kStagePiskel, kStageStateClearedStandard}},
     "enemy_boss_lomira",
     96000,
     600000,
     {kStageDorvia}},
    {"piskel",
     kStagePiskel,
     {"down", "right", "down", "left"},
     {{kStagePiskel, kStageStateOpen}, {kStageLomira, kStageStateClearedStandard}},
     "enemy_boss_piskel",
     102000,
     420000,
     {kStageDorvia}},
    {"dorvia", kStageDorvia, {"down", "right", "down", "left", "down"}, {{kStageDorvia, kStageStateOpen}},
     "enemy_boss_dorvia", 115000, 360000, {kStageVessa, kStageHessla, kStageDrovain}},
    // Vessa cleared before: hessla's clear opens pirela and vexa.
    {"hessla",
     kStageHessla,
     {"down", "right", "down", "left", "down", "down"},
     {{kStageHessla, kStageStateOpen}, {kStageVessa, kStageStateClearedStandard}},
     "enemy_boss_hessla",
     101000,
     420000,
     {kStagePirela, kStageVexa}},
};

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
      frame += kKeyGap;
    }
    tt::TapKey("z", frame);
  }

  // The boss comes at its time and allows its limit: no game of the stage
  // lasts longer than this.
  static int LastFrame(const StoryStage& stage) { return (stage.bossMs + stage.limitMs) / 16 + 2000; }

  // Holds the axis's key for `way` (-1, 0 or 1) from the next frame on.
  static void Hold(const char* less, const char* more, int way, std::string& held, int frame) {
    const std::string want = way < 0 ? less : way > 0 ? more : "";
    if (want == held) return;
    if (!held.empty()) tt::ReleaseKey(held, frame + 1);
    if (!want.empty()) tt::PressKey(want, frame + 1);
    held = want;
  }

  // Threats from this frame's sprites, each moved on as far as it moved
  // since the last frame times kLookAhead.
  std::vector<Threat> Threats(const std::vector<tt::SpriteView>& sprites) {
    std::vector<Threat> threats;
    std::map<const void*, Threat> seen;
    for (const tt::SpriteView& s : sprites) {
      if (s.kind != kCollideEnemyShot && s.kind != kCollideEnemyBeam && s.kind != kCollideEnemyBody) continue;
      if (!s.visible) continue;
      Threat at{s.screenX, s.screenY};
      seen[s.sprite] = at;
      const auto last = lastSeen_.find(s.sprite);
      if (last != lastSeen_.end()) {
        at.x += (at.x - last->second.x) * kLookAhead;
        at.y += (at.y - last->second.y) * kLookAhead;
      }
      threats.push_back(at);
    }
    lastSeen_.swap(seen);
    return threats;
  }

  // One frame of the pilot: fire at all times; take the step that keeps
  // farthest from the threats and nearest the target (under the boss once it
  // is there, before that a sway across the lower screen); shield when
  // something is very close; call a special when the magic is full; switch
  // the shot type for a while now and then.
  void Pilot(int frame, const StoryStage& stage, const RunCase& run) {
    if (ended_ != 0) return;
    if (g_gameState != kStateInGame || g_gameOver != 0) {
      if (started_ != 0) {
        ended_ = frame;
        lost_ = g_gameOver != 0;
        for (const std::string& key : {std::string("z"), heldX_, heldY_}) {
          if (!key.empty()) tt::ReleaseKey(key, frame + 1);
        }
      }
      return;
    }
    if (started_ == 0) {
      started_ = frame;
      character_ = g_playerCharacter;
      difficulty_ = g_difficulty;
      tt::PressKey("z", frame + 1);
    }
    if (run.untouchable) g_statusSuper = true;
    const int t = frame - started_;
    const std::vector<tt::SpriteView> sprites = tt::Sprites();
    peakSprites_ = std::max(peakSprites_, sprites.size());
    const std::vector<Threat> threats = Threats(sprites);

    const int sway = t % kSwayFrames;
    Threat boss{-1000, -1000};
    float targetX = 150 + 1000 * static_cast<float>(std::min(sway, kSwayFrames - sway)) / kSwayFrames;
    for (const tt::SpriteView& s : sprites) {
      if (s.image != stage.bossImage || s.screenY < 0) continue;
      // Under the boss while it keeps to the top; well clear of it when it
      // comes down at the player.
      targetX = s.screenY < kBossLowY ? s.screenX : s.screenX < 400 ? 700.0f : 100.0f;
      boss = {s.screenX, s.screenY};
      bossSeen_ = true;
    }
    const float weight = run.untouchable ? 1.0f : 0.1f;
    float best = -1e9f, nearest = kThreatRange * kThreatRange;
    int bestX = 0, bestY = 0;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const float x = g_playerX + static_cast<float>(dx) * kStep, y = g_playerY + static_cast<float>(dy) * kStep;
        if (x < 30 || x > 770 || y < 250 || y > 570) continue;
        float closest = kThreatRange * kThreatRange;
        for (const Threat& threat : threats) {
          closest = std::min(closest, (x - threat.x) * (x - threat.x) + (y - threat.y) * (y - threat.y));
        }
        const float fromBoss = std::hypot(x - boss.x, y - boss.y);
        const float score = std::sqrt(closest) - weight * (std::abs(x - targetX) + std::abs(y - kHomeY)) -
                            2 * std::max(0.0f, kBossRange - fromBoss);
        if (score > best) {
          best = score;
          bestX = dx;
          bestY = dy;
        }
        if (dx == 0 && dy == 0) nearest = closest;
      }
    }
    Hold("left", "right", bestX, heldX_, frame);
    Hold("up", "down", bestY, heldY_, frame);

    if (nearest < 40 * 40) tt::TapKey("x", frame + 1);
    if (t % kMagicFrames == kMagicFrames - 1) g_mp = g_mpMax;
    if (g_mp == g_mpMax && t % 10 == 0) tt::TapKey("v", frame + 1);
    if (!g_controlsEnabled && controlsWereOn_) ++cutIns_;
    controlsWereOn_ = g_controlsEnabled;
    if (t % 1900 == 1000 || t % 1900 == 1100) tt::TapKey("c", frame + 1);
    if (t % 60 == 0) missing_ = missing_ || !support::MissingOutsidePreloads().empty();
  }

  int started_ = 0;
  int ended_ = 0;
  bool lost_ = false;
  std::string heldX_, heldY_;
  std::map<const void*, Threat> lastSeen_;
  bool controlsWereOn_ = true;
  int cutIns_ = 0;
  bool bossSeen_ = false;
  size_t peakSprites_ = 0;
  bool missing_ = false;
  int32_t afterEnd_ = 0;
  int32_t character_ = 0;
  int32_t difficulty_ = -1;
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
  for (int frame = kPilotStart; frame < lastFrame; ++frame) {
    AtFrame(frame, [this, frame, &stage, &run] {
      Pilot(frame, stage, run);
      // Then Enter on the result or the game-over screen, and a look at
      // where that leads.
      if (ended_ != 0 && frame == ended_ + 240) tt::TapKey("enter", frame + 1);
      if (ended_ != 0 && frame == ended_ + 270) {
        afterEnd_ = g_gameState;
        tt::RequestQuit();
      }
    });
  }
  RunGameUntil(lastFrame);

  ASSERT_NE(started_, 0) << "the stage never started";
  ASSERT_NE(ended_, 0) << "the stage did not end";
  EXPECT_EQ(character_, run.composer ? kCharComposer : kCharConductor);
  EXPECT_EQ(g_selectedStage, stage.stage);
  EXPECT_EQ(difficulty_, run.easy ? kDifficultyEasy : kDifficultyStandard);
  // The mode select, its cursor on the story.
  EXPECT_EQ(afterEnd_, kStateStoryChosen);
  if (lost_) {
    EXPECT_FALSE(run.untouchable);
    EXPECT_EQ(support::SavedField(StageStateOffset(stage.stage)), stateBefore);
  } else {
    EXPECT_TRUE(bossSeen_);
    EXPECT_EQ(support::SavedField(StageStateOffset(stage.stage)),
              run.easy ? kStageStateClearedEasy : kStageStateClearedStandard);
    for (int32_t opened : stage.opens) {
      EXPECT_EQ(support::SavedField(StageStateOffset(opened)), kStageStateOpen) << opened;
    }
  }
  if (run.untouchable) {
    EXPECT_FALSE(lost_);
  }
  if (run.veteran) {
    EXPECT_GT(cutIns_, 0);
  }
  EXPECT_FALSE(missing_) << ::testing::PrintToString(support::MissingOutsidePreloads());
  EXPECT_TRUE(tt::MessageBoxes().empty());
  EXPECT_LT(peakSprites_, kSpriteBound);
  std::cout << stage.name << " " << run.name << ": " << (lost_ ? "game over" : "cleared") << " after "
            << (ended_ - started_) * 16 / 1000 << " s, at most " << peakSprites_ << " sprites, " << cutIns_
            << " specials" << (bossSeen_ ? ", met the boss" : "") << "\n";
}

std::vector<StoryRun> StoryRuns() {
  std::vector<StoryRun> runs;
  for (const StoryStage& stage : kStoryStages) {
    for (const RunCase& run : kRunCases) {
      // Only soveta is open on a fresh save; the later stages are flown
      // from a veteran's. Under the sanitizers, where a run costs ten times
      // as much, those stages keep the two runs that must reach the clear.
      const bool later = stage.stage != kStageSoveta;
      if (later && !run.veteran) continue;
      if (later && kSanitized && !run.untouchable) continue;
      runs.push_back({stage, run});
    }
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Heroines, StoryRunTest, ::testing::ValuesIn(StoryRuns()), [](const auto& info) {
  return std::string(info.param.stage.name) + "_" + info.param.run.name;
});

}  // namespace
