// The factory tables of the main loop: menu screens by menu state, players by
// character code, stage flows by stage number. A factory builds one object
// whose constructor hands it to the engine; the caller keeps no reference.
#pragma once

#include <cstdint>

using Factory = void (*)();

// The factory for each, or null when none exists (yet) for it.
Factory ScreenFactoryFor(int32_t state);
Factory PlayerFactoryFor(int32_t characterCode);
Factory StageFactoryFor(int32_t stage);
