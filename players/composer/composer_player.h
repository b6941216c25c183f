// The first heroine's ship (character code 7): the shared ship with her
// pictures, the heroines' shots and her equipped partner; she alone counts
// the chapter and partner items she picks up.
#pragma once

#include "engine/engine_ptr.h"
#include "players/player_ship.h"

class ComposerPlayer final : public PlayerShip {
 public:
  ComposerPlayer();
};

EnginePtr<ComposerPlayer> CreateComposerPlayer();
