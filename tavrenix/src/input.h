// The keyboard as the game sees it: fresh presses queue up and each frame
// takes at most one as its key event; held keys are sampled once per frame.
// Presses come from the window (later), from key scripts and from the testing
// harness, all by frame number.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

enum class Key : uint8_t { kEnter, kZ, kX, kC, kV, kUp, kDown, kLeft, kRight, kEscape };
inline constexpr int kKeyCount = 10;

// Script names: enter z x c v up down left right escape (any case).
TAVRENIX_INTERNAL_API std::optional<Key> KeyFromName(std::string_view name);
// The code GetEventKey reports for a press of the key (0 for escape, which is
// no key event: it asks the game to quit).
TAVRENIX_INTERNAL_API int EventCode(Key key);
// The key IsKeyDown means by a code; both sets of arrow codes name the arrows.
TAVRENIX_INTERNAL_API std::optional<Key> KeyFromCode(int code);

struct KeyAction {
  int frame = 0;
  bool press = true;  // false: release
  Key key = Key::kEnter;
  bool operator==(const KeyAction&) const = default;
};

// The last frame a key script may name: a tap there still releases a frame
// later.
constexpr int kLastScriptFrame = 2147483646;

// Parses a key script: lines "FRAME press|release|tap KEY", '#' starts a
// comment, blank lines are skipped. A tap is a press at FRAME and a release at
// FRAME + 1. Returns false with a message naming the line on a bad line.
TAVRENIX_INTERNAL_API bool ParseKeyScript(std::string_view text, std::vector<KeyAction>& actions,
                                          std::string& error);

class Input {
 public:
  // Queues an action for the frame (a past frame counts as the next one).
  void Schedule(const KeyAction& action);

  // Immediate presses and releases (window events).
  void Press(Key key);
  void Release(Key key);
  void RequestQuit() { quit_ = true; }
  void RequestClose() { closed_ = true; }

  // Starts frame `frame`: applies its scheduled actions, takes at most one
  // queued press as the frame's key event, samples the held keys.
  void BeginFrame(int frame);

  int EventKey() const { return eventKey_; }  // 0: no key event this frame
  bool IsDown(int code) const;
  bool QuitRequested() const { return quit_; }
  bool Closed() const { return closed_; }

 private:
  std::multimap<int, KeyAction> scheduled_;  // by frame, in the order given
  std::deque<int> presses_;
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> held_{};
  int eventKey_ = 0;
  bool quit_ = false;
  bool closed_ = false;
};

}  // namespace tavrenix
