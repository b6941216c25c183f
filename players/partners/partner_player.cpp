/*
 * Looks up a character row by code and builds the shared ship from that row, returning an empty
 * pointer when no row exists or the row is a heroine.
 */
#include "players/partners/partner_player.h"

#include "engine/factory.h"

EnginePtr<PlayerShip> CreatePartnerPlayer(int32_t code) {
  const Character* row = FindCharacter(code);
  if (row == nullptr || row->IsHeroine()) return {};
  return CreateObject<PlayerShip>(*row);
}
