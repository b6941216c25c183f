/*
 * Builds the conductor's ship from the character record for kCharConductor, through the factory.
 */
#include "players/conductor/conductor_player.h"

#include "engine/factory.h"

ConductorPlayer::ConductorPlayer() : PlayerShip(*FindCharacter(kCharConductor)) {}

EnginePtr<ConductorPlayer> CreateConductorPlayer() { return CreateObject<ConductorPlayer>(); }
