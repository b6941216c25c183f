// Scenario steps for the shop, equip and compose screens: the way from the
// title through the mode select to the screen at any frame step, and keys
// tapped far enough apart that the screen's repeat guard takes each one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "menu_scenario.h"
#include "menus/compose_screen.h"
#include "menus/menu_screen.h"

namespace menus_test {

// The screens reached from the mode select, with the key that walks its
// cursor there from the first mode and how many steps it takes.
struct ScreenRoute {
  const char* key;
  int steps;
  int guardMs;  // the screen's own repeat time
};
inline constexpr ScreenRoute kEquipRoute{"right", 2, kMenuRepeatMs};
inline constexpr ScreenRoute kComposeRoute{"left", 3, kComposeRepeatMs};
inline constexpr ScreenRoute kShopRoute{"left", 2, kMenuRepeatMs};

// Frames after a key that a guard of guardMs needs before the next one acts.
inline int GuardFrames(int guardMs, int frameMs) { return guardMs / frameMs + 1; }

// Keys tapped one after another, each `gap` frames after the last.
class KeyPlan {
 public:
  KeyPlan(int first, int gap) : next_(first), gap_(gap) {}

  // Taps the key at the next free frame and returns that frame.
  int Tap(const std::string& key) {
    const int frame = next_;
    tt::TapKey(key, frame);
    next_ += gap_;
    return frame;
  }
  // Leaves the next `frames` frames without a key.
  void Wait(int frames) { next_ += frames; }
  // Moves the next key to a later frame.
  void At(int frame) { next_ = frame; }
  int Next() const { return next_; }
  int Gap() const { return gap_; }

 private:
  int next_;
  int gap_;
};

class ScreenTest : public MenuTest {
 protected:
  // A new engine whose clock advances frameMs per frame; with drawing, each
  // frame is drawn into the off-screen picture.
  void UseFrameStep(int frameMs, bool drawing = false) {
    frameMs_ = frameMs;
    tt::Options options = Options(frameMs);
    options.drawing = drawing;
    StartEngine(options);
  }

  // Enter on the title, the mode select's cursor to the screen, Z (tapped, or
  // held for zHeldFrames more frames). built() is the frame whose pass built
  // the screen; its frame calls start in the next one. The plan's first key
  // comes a guard's wait after that first frame call, so a snapshot at the
  // key's frame shows the screen as its first frame left it. A frame call
  // shows what the keys of the frame before did: look one frame after that.
  KeyPlan Open(const ScreenRoute& route, int zHeldFrames = 0) {
    Tap("enter", kEnterFrame);
    return OpenFrom(kEnterFrame, route, zHeldFrames);
  }

  // As Open, from a mode select that the pass of frame modeSelectBuilt made
  // (X on another screen at that frame, say).
  KeyPlan OpenFrom(int modeSelectBuilt, const ScreenRoute& route, int zHeldFrames = 0) {
    const int modeGap = GuardFrames(kMenuRepeatMs, frameMs_);
    int frame = modeSelectBuilt;
    for (int i = 0; i < route.steps; ++i) {
      frame += modeGap;
      Tap(route.key, frame);
    }
    built_ = frame + 1;
    tt::PressKey("z", built_);
    tt::ReleaseKey("z", built_ + 1 + zHeldFrames);
    const int gap = GuardFrames(route.guardMs, frameMs_);
    return KeyPlan(built_ + 1 + gap, gap);
  }

  // A second run of the game on the same working directory, as after a
  // restart of the program: every global back at its start value.
  void Restart() {
    support::ResetGameGlobals();
    UseFrameStep(frameMs_);
  }

  int built() const { return built_; }
  int frameMs() const { return frameMs_; }

 private:
  int frameMs_ = kSlowFrameMs;
  int built_ = 0;
};

}  // namespace menus_test
