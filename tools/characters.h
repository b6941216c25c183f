// One look per character: the palette and face of every heroine and partner,
// given once and used by every picture whose key names the character
// (menu portraits, the status panel, the cut-in, the ship and its pods).
#pragma once

#include <string>

#include "canvas.h"
#include "person.h"

namespace dbbuild {

struct CharacterLook {
  const char* name;
  Rgba hair, eyes, skin;
  Rgba outfit;  // clothes and the ship's trim
  Rgba light;   // the ship's hull, highlights
  Rgba accent;  // canopy, name plate words
  float hairLength;  // 0.9 (short) to 2.4 (long)
  Hair style;
  Headwear headwear;
  Dress dress;
};

// The character a key names: one of its "_"-separated words is the
// character's name ("p_vessa_cut", "freebattle_player_vessa"); null when none.
const CharacterLook* CharacterOfKey(const std::string& key);

}  // namespace dbbuild
