// What tells one player class from another: its pictures, its shots, whose
// special attack it fires and what it collects. The ship itself
// (PlayerShip) is the same for all twelve characters.
#pragma once

#include <array>
#include <cstdint>

#include "game/codes.h"
#include "players/shot_manager.h"
#include "players/specials/special_look.h"

struct PlayerProfile {
  const char* shipKey;
  const char* portraitKey;  // the panel's character picture
  const char* podKey;       // the two option pods
  ShotLook shots;
  // A heroine carries the partner its global names (0: none) and shows the
  // "no_equip" mark while it is 0; a partner character (null here) is its own
  // partner.
  const int32_t* equippedPartner;
  int32_t ownPartner;
  bool countsFinds;  // chapter and partner items are counted, not only scored
  // The character's pictures in the cut-in and the partners' specials; a
  // character without them starts no cut-in.
  const SpecialLook* specials = nullptr;
};

// Magic gauge base of each partner's special attack (slot 0: none).
inline constexpr std::array<int32_t, kPartnerCount + 1> kPartnerMagicBase = {0,   140, 110, 130, 110, 150,
                                                                             120, 140, 120, 120, 130};

// The magic maximum for a partner and the magic upgrade level: its base less
// 10 a level, or exactly 100 without a partner (or with an unknown number).
inline int32_t MagicMaxFor(int32_t partner, int32_t magicLevel) {
  if (partner < 1 || partner > kPartnerCount) return 100;
  return kPartnerMagicBase[static_cast<size_t>(partner)] - 10 * magicLevel;
}

// The ten partner characters, by character code 72..81; null for other codes.
const PlayerProfile* PartnerProfile(int32_t characterCode);
