// The second heroine's ship (character code 70): the shared ship with her
// pictures, the heroines' shots and her equipped partner. Unlike the
// composer she keeps no count of chapter or partner items: they give only
// their score.
#pragma once

#include "engine/engine_ptr.h"
#include "players/player_ship.h"

class ConductorPlayer final : public PlayerShip {
 public:
  ConductorPlayer();
};

EnginePtr<ConductorPlayer> CreateConductorPlayer();
