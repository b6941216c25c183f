// Shared steps of the menu scenarios: the game's own main loop on a headless
// engine, keys by frame, and looks at the screen by sprite name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/codes.h"
#include "support/game_fixture.h"

namespace menus_test {

namespace tt = tavrenix::testing;

// A sprite of the snapshot by name; fails the test when there is none.
inline tt::SpriteView Named(const support::Snapshot& snapshot, const std::string& name) {
  for (const tt::SpriteView& view : snapshot.sprites) {
    if (view.name == name) return view;
  }
  ADD_FAILURE() << "no sprite named " << name;
  return {};
}

inline bool Has(const support::Snapshot& snapshot, const std::string& name) {
  for (const tt::SpriteView& view : snapshot.sprites) {
    if (view.name == name) return true;
  }
  return false;
}

inline int CountSounds(const std::vector<tt::SoundEvent>& sounds, const std::string& key) {
  int n = 0;
  for (const tt::SoundEvent& sound : sounds) {
    if (sound.key == key) {
      EXPECT_EQ(sound.channel, 5) << key;
      ++n;
    }
  }
  return n;
}

// The frames of a scenario at a frame step long enough (400 ms) that every
// frame passes the 300 ms repeat guard, so each tapped key acts once.
//   Enter at kEnterFrame opens the mode select; its first frame call is the
//   next pass. A key tapped at frame f is held during frame f only.
constexpr int kSlowFrameMs = 400;
constexpr int kEnterFrame = 1;
constexpr int kModeSelectFirstFrame = 2;

class MenuTest : public support::GameTest {
 protected:
  void SetUp() override {
    support::GameTest::SetUp();
    StartEngine(Options(kSlowFrameMs));
  }

  static tt::Options Options(int frameMs) {
    tt::Options options;
    options.frameMs = frameMs;
    return options;
  }

  static void Tap(const std::string& key, int frame) { tt::TapKey(key, frame); }

  // Title, Enter, then Z on the mode select's first mode (story): the story
  // select's first frame call is the returned frame.
  static int OpenStorySelect() {
    Tap("enter", kEnterFrame);
    Tap("z", kModeSelectFirstFrame + 1);
    return kModeSelectFirstFrame + 2;
  }

  // As OpenStorySelect, then Z for the conductor and Z for standard: the chart
  // is up (state 301) from the returned frame on.
  static int OpenChart() {
    const int first = OpenStorySelect();
    Tap("z", first + 1);  // heroine
    Tap("z", first + 2);  // difficulty
    return first + 3;
  }

  // Title, Enter, right to free battle, Z: the free-battle select's first frame
  // call is the returned frame.
  static int OpenFreeBattleSelect() {
    Tap("enter", kEnterFrame);
    Tap("right", kModeSelectFirstFrame);
    Tap("z", kModeSelectFirstFrame + 1);
    return kModeSelectFirstFrame + 2;
  }
};

}  // namespace menus_test
