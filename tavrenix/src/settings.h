// How an engine runs: with a window or headless, its clock step, its seed, its
// frame limit and key script. Read from the environment at each acquisition,
// or given by the testing harness.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input.h"

namespace tavrenix {

struct Settings {
  bool headless = false;
  bool harness = false;  // made through the testing harness
  int frameMs = 16;      // virtual clock step (headless)
  std::optional<uint32_t> seed;  // none: seeded from the time (windowed runs)
  int quitAtFrame = -1;  // IsQuitRequested from this frame on (-1: never)
  std::vector<KeyAction> script;
  bool drawing = false;   // headless: draw every frame into an off-screen picture
  std::string screenshot;  // the last frame's picture goes to this PNG at shutdown
};

// The settings of TAVRENIX_HEADLESS, TAVRENIX_FRAME_MS, TAVRENIX_SEED,
// TAVRENIX_FRAMES, TAVRENIX_INPUT and TAVRENIX_SCREENSHOT as they are now. False
// with a message naming the setting when a value is malformed or the script
// cannot be read.
bool SettingsFromEnvironment(Settings& settings, std::string& error);

}  // namespace tavrenix
