// The conductor's pictures in the partners' special attacks.
#pragma once

#include "players/specials/special_look.h"

extern const SpecialLook kConductorSpecials;
