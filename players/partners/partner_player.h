// A partner flown as a character in free battle (codes 72..81): the shared
// ship with the partner's row. It fires its own special, so it needs no
// equipped partner and shows no empty-partner mark.
#pragma once

#include <cstdint>

#include "engine/engine_ptr.h"
#include "players/player_ship.h"

// The ship of a partner's code; empty for any other code.
EnginePtr<PlayerShip> CreatePartnerPlayer(int32_t code);
