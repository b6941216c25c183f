#include "players/conductor/conductor_player.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "players/conductor/conductor_specials.h"

const PlayerProfile kConductorProfile = {
    "p_conductor_q", "p_conductor_ui", "reinforce_conductor", kHeroineShots, &g_conductorPartner, kPartnerNone, false,
    &kConductorSpecials,
};

EnginePtr<ConductorPlayer> CreateConductorPlayer() { return CreateObject<ConductorPlayer>(); }
