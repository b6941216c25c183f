// A scripted player for whole stages: from the first frame of play it fires,
// keeps clear of what it sees coming, shields when something is very close,
// calls specials and switches the shot type now and then, until the stage
// ends in its clear or a game over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tavrenix/testing.h"

namespace support {

// Menu keys far enough apart (400 ms) that each passes the menus' repeat guard.
inline constexpr int kMenuKeyGap = 25;

// What a pilot saw of its stage.
struct PilotReport {
  int started = 0;  // frame of the first frame of play
  int ended = 0;    // frame where play ended
  bool lost = false;
  int32_t character = 0;
  int32_t difficulty = -1;
  int cutIns = 0;
  bool bossSeen = false;
  size_t peakSprites = 0;
  bool missing = false;  // a "missing resource" line outside the preloads
};

class StoryPilot {
 public:
  // bossImage: the boss's picture, which the pilot stays under while it
  // keeps to the top. An untouchable pilot cannot be hurt, so its game
  // reaches the clear.
  // spare: a picture the pilot holds its fire from while it shows (a
  // companion whose fall would cost the stage its clear).
  StoryPilot(std::string bossImage, bool untouchable, std::string spare = "");

  // One frame: call at the start of every frame from before play starts.
  void Step(int frame);
  const PilotReport& Report() const { return report_; }

 private:
  struct Threat {
    float x, y;
  };
  std::vector<Threat> Threats(const std::vector<tavrenix::testing::SpriteView>& sprites);
  void Hold(const char* less, const char* more, int way, std::string& held, int frame);
  void Fly(int frame);

  std::string bossImage_;
  bool untouchable_;
  std::string spare_;
  bool firing_ = false;
  PilotReport report_;
  std::string heldX_, heldY_;
  std::map<const void*, Threat> lastSeen_;
  std::map<const void*, Threat> lastBoss_;
  bool controlsWereOn_ = true;
};

}  // namespace support
