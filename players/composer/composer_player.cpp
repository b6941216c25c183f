/*
 * Builds the composer's ship from the character record for kCharComposer, through the factory.
 */
#include "players/composer/composer_player.h"

#include "engine/factory.h"

ComposerPlayer::ComposerPlayer() : PlayerShip(*FindCharacter(kCharComposer)) {}

EnginePtr<ComposerPlayer> CreateComposerPlayer() { return CreateObject<ComposerPlayer>(); }
