// Where the engine and the testing harness meet: the harness makes engines
// with its own settings, hears of every engine made and runs its hooks at
// every BeginFrame.
#pragma once

#include <memory>
#include <string>

#include "engine/tavrenix.h"

namespace tavrenix {

class Core;
struct Settings;

// A new engine with the settings (one reference for the caller); null with
// the reason in `error` when its window cannot be opened.
SpriteEngine* CreateEngine(const Settings& settings, std::string* error = nullptr);

namespace harness {
// The harness's options as settings, when Configure() has set some.
bool ConfiguredSettings(Settings& settings, std::string& error);
void EngineCreated(const std::shared_ptr<Core>& core);
void RunBeginFrameHooks(int frame);
// The state of the last engine made (null before the first), for the
// engine's own tests.
std::shared_ptr<Core> LastCore();
}  // namespace harness

}  // namespace tavrenix
