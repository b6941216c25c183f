// A whole game of stage soveta through the main loop, from a fresh save:
// title, story, a heroine, the difficulty, the chart's first stage, then a
// scripted pilot who moves, fires, shields, switches shots and calls specials
// until the stage ends in its clear or a game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;

namespace {

// Soveta's boss comes after 106 s and allows ten minutes: the stage cannot
// last longer than this.
constexpr int kLastFrame = (106000 + 600000) / 16 + 2000;
constexpr int kPilotStart = 200;
constexpr size_t kSpriteBound = 4000;
// The pilot looks this many frames ahead and weighs steps of this many pixels.
constexpr float kLookAhead = 6;
constexpr float kStep = 24;

// A bullet, beam or enemy body, where the pilot expects it.
struct Threat {
  float x, y;
};

struct Run {
  const char* name;
  bool composer;  // the heroine cursor starts on the conductor
};

void PrintTo(const Run& run, std::ostream* os) { *os << run.name; }

class SovetaRunTest : public support::GameTest, public ::testing::WithParamInterface<Run> {
 protected:
  // Keys to the chart's first stage: title, story, heroine, difficulty, stage.
  static void ScriptMenus(bool composer) {
    tt::TapKey("enter", 5);
    tt::TapKey("z", 30);
    if (composer) tt::TapKey("right", 60);
    tt::TapKey("z", 85);
    tt::TapKey("z", 110);
    tt::TapKey("z", 140);
  }

  // Holds `key` from the next frame on, or lets it go.
  static void Hold(const std::string& key, bool down, std::string& held, int frame) {
    if (down == (held == key)) return;
    if (down) {
      tt::PressKey(key, frame + 1);
      held = key;
    } else {
      tt::ReleaseKey(key, frame + 1);
      held.clear();
    }
  }

  // One frame of the pilot: fire at all times, step away from what comes
  // close, otherwise sway across the lower screen; shield when something is
  // very close, switch shots now and then, call a special every twenty
  // seconds.
  void Pilot(int frame) {
    if (ended_ != 0) return;
    if (g_gameState != kStateInGame || g_gameOver != 0) {
      if (started_ != 0) {
        ended_ = frame;
        lost_ = g_gameOver != 0;
      }
      return;
    }
    if (started_ == 0) {
      started_ = frame;
      tt::PressKey("z", frame + 1);
    }
    const int t = frame - started_;
    const std::vector<tt::SpriteView> sprites = tt::Sprites();
    peakSprites_ = std::max(peakSprites_, sprites.size());
    // Where each threat will be a few frames on, from how it moved since the
    // last frame.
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
    // A target that crosses from x 150 to 650 and back every eight seconds.
    const int phase = t % 500;
    const float targetX = 150 + 500 * static_cast<float>(phase < 250 ? phase : 500 - phase) / 250;
    // The step (of nine) that keeps farthest from every threat, then nearest
    // the target.
    float best = -1e9f, nearest = 1e9f;
    int bestX = 0, bestY = 0;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const float x = g_playerX + static_cast<float>(dx) * kStep, y = g_playerY + static_cast<float>(dy) * kStep;
        if (x < 30 || x > 770 || y < 250 || y > 570) continue;
        float closest = 150 * 150;
        for (const Threat& threat : threats) {
          closest = std::min(closest, (x - threat.x) * (x - threat.x) + (y - threat.y) * (y - threat.y));
        }
        const float score = std::sqrt(closest) - 0.05f * (std::abs(x - targetX) + std::abs(y - 520));
        if (score > best) {
          best = score;
          bestX = dx;
          bestY = dy;
        }
        if (dx == 0 && dy == 0) nearest = closest;
      }
    }
    Hold("right", bestX > 0, heldX_, frame);
    Hold("left", bestX < 0, heldX_, frame);
    Hold("down", bestY > 0, heldY_, frame);
    Hold("up", bestY < 0, heldY_, frame);
    if (nearest < 40 * 40) tt::TapKey("x", frame + 1);
    if (t % 1250 == 600) tt::TapKey("v", frame + 1);
    if (t % 1900 == 1000) tt::TapKey("c", frame + 1);
    if (t % 60 == 0) missing_ = missing_ || !support::MissingOutsidePreloads().empty();
  }

  int started_ = 0;
  int ended_ = 0;
  std::string heldX_, heldY_;
  bool lost_ = false;
  std::map<const void*, Threat> lastSeen_;
  size_t peakSprites_ = 0;
  bool missing_ = false;
};

TEST_P(SovetaRunTest, APilotPlaysTheStageToItsEndFromAFreshSave) {
  ScriptMenus(GetParam().composer);
  for (int frame = kPilotStart; frame < kLastFrame; ++frame) {
    AtFrame(frame, [this, frame] {
      Pilot(frame);
      if (ended_ != 0 && frame > ended_ + 30) tt::RequestQuit();
    });
  }
  RunGameUntil(kLastFrame);

  ASSERT_NE(started_, 0) << "the stage never started";
  ASSERT_NE(ended_, 0) << "the stage did not end";
  EXPECT_EQ(g_playerCharacter, GetParam().composer ? kCharComposer : kCharConductor);
  EXPECT_EQ(g_selectedStage, kStageSoveta);
  const bool cleared = !lost_;
  if (cleared) {
    EXPECT_EQ(g_gameState, kStateTitle);
    EXPECT_NE(support::SavedField(StageStateOffset(kStageSoveta)), 0);
  } else {
    EXPECT_TRUE(support::ReadBytes("system.dat").size() >= 2012u);
  }
  EXPECT_FALSE(missing_) << ::testing::PrintToString(support::MissingOutsidePreloads());
  EXPECT_TRUE(support::MissingOutsidePreloads().empty());
  EXPECT_TRUE(tt::MessageBoxes().empty());
  EXPECT_GT(peakSprites_, 0u);
  EXPECT_LT(peakSprites_, kSpriteBound);
  std::cout << GetParam().name << ": " << (cleared ? "cleared" : "game over") << " after "
            << (ended_ - started_) * 16 / 1000 << " s, at most " << peakSprites_ << " sprites\n";
}

INSTANTIATE_TEST_SUITE_P(Heroines, SovetaRunTest,
                         ::testing::Values(Run{"conductor", false}, Run{"composer", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
