#include "players/composer/composer_player.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "players/composer/composer_specials.h"

const PlayerProfile kComposerProfile = {
    "p_composer_q", "p_composer_ui", "reinforce_composer", kHeroineShots, &g_composerPartner, kPartnerNone, true,
    &kComposerSpecials,
};

EnginePtr<ComposerPlayer> CreateComposerPlayer() { return CreateObject<ComposerPlayer>(); }
