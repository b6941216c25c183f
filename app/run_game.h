// The main routine: engine set-up, the title picture and the main loop.
#pragma once

#include "engine/tavrenix.h"

// Runs until the engine reports quit or close; engine failures pass on.
void RunGame();

// The title picture's sprite, held from start-up to the end of the process.
extern EnginePtr<Sprite> g_titleSprite;
