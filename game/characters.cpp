/*
 * Reads the row of g_playerCharacter anew on each call; with no row, the partner is none, gains
 * stay unscaled and no items drop.
 */
#include "game/characters.h"

namespace {

const Character* Flown() { return FindCharacter(g_playerCharacter); }

}  // namespace

int32_t PartnerInPlay() {
  const Character* row = Flown();
  const int32_t partner = row == nullptr ? kPartnerNone : row->specials.Partner();
  // A number outside 1..10 becomes none, so callers can index per-partner tables.
  return partner >= 1 && partner <= kPartnerCount ? partner : kPartnerNone;
}

int32_t CharacterRate(int32_t characterCode) {
  const Character* row = FindCharacter(characterCode);
  return row == nullptr ? 0 : row->clearRate;
}

int32_t PartnerPointGain(int32_t stageGain) {
  const Character* row = Flown();
  return stageGain * (row == nullptr ? 1 : row->pointGainTimes);
}

bool FindsItems() {
  const Character* row = Flown();
  return row != nullptr && row->findsItems;
}
