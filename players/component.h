// What every component of a player (shot managers, radar, shield, quake,
// graze) does when it starts and ends: all of them answer to the same log
// lines, whatever the class.
#pragma once

#include "engine/tavrenix.h"

// Registers the component for frame calls and logs its start.
void EnlistComponent(IUnknown* identity);
// Logs its end; its destructor calls this before its members go.
void LogComponentEnd();
