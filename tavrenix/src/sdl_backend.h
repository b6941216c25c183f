// The backends that show the scene: a window with sound, and an off-screen
// picture for headless runs that draw (tests, screenshots).
#pragma once

#include <memory>
#include <string>

#include "backend.h"

namespace tavrenix {

struct Settings;

// An 800 x 600 picture in a resizable window (F11 or Alt+Enter: full screen),
// keyboard input, the sound device (opened once the first frame is up). Null
// with the reason when no window opens; a machine without sound plays silently.
std::unique_ptr<Backend> MakeWindowBackend(const Settings& settings, std::string& error);
// Draws every frame into an 800 x 600 surface with SDL's software renderer;
// no window, no sound.
std::unique_ptr<Backend> MakeOffscreenBackend();

}  // namespace tavrenix
