/*
 * Holds a fixed table of character looks and finds one by matching the words of a key. Each entry
 * pairs a name with six colours, a float, and hair, headwear and dress styles. CharacterOfKey
 * splits a key on underscores and returns a pointer into the static table, so the pointer stays
 * valid for the life of the program.
 */
#include "characters.h"

#include <sstream>

namespace dbbuild {
namespace {

// Splits a 0xRRGGBB integer into its three bytes, scales each to 0..1 and sets alpha to 1; being
// constexpr, it can be evaluated on constants at compile time.
constexpr Rgba Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, 1};
}

// Hair and clothes differ in hue and in shape from one character to the
// next, so each reads apart from the others at a glance.
const CharacterLook kLooks[] = {
    // name       hair             eyes             skin             outfit           light            accent      hair
    // style, headwear, dress
    {"conductor", Hex(0x2a4fa8), Hex(0x2aa0e0), Hex(0xf6d9c4), Hex(0x2f6fb8), Hex(0xe6f4ff), Hex(0xffd86b), 2.0f,
     Hair::Long, Headwear::Ribbon, Dress::Collar},
    {"composer", Hex(0x6a34b0), Hex(0xc04fa0), Hex(0xf4d6c6), Hex(0x7a4fc2), Hex(0xf3e6ff), Hex(0xffd86b), 1.4f,
     Hair::Bob, Headwear::Beret, Dress::Cape},
    {"zeltana", Hex(0xb02a2a), Hex(0xe0a030), Hex(0xefc9a8), Hex(0xa82838), Hex(0xffe2e2), Hex(0xffc04a), 2.3f,
     Hair::Wavy, Headwear::Tiara, Dress::Armour},
    {"soveta", Hex(0xf08ac0), Hex(0x4a8ae0), Hex(0xf8dccc), Hex(0xd85a9a), Hex(0xffe8f4), Hex(0x8ad8ff), 1.8f,
     Hair::TwinTails, Headwear::None, Dress::Sailor},
    {"pirela", Hex(0xf07a20), Hex(0x3a9a4a), Hex(0xf2d0b4), Hex(0xd8702a), Hex(0xfff0dc), Hex(0x7affd0), 1.0f,
     Hair::Spiky, Headwear::None, Dress::Scarf},
    {"brevalt", Hex(0xd8b040), Hex(0x7a4a1a), Hex(0xe8c09c), Hex(0xb08a20), Hex(0xfff6d0), Hex(0xffe04a), 0.9f,
     Hair::Crop, Headwear::Headband, Dress::Coat},
    {"lirune", Hex(0x3aa85a), Hex(0x1a7a4a), Hex(0xf4d8c2), Hex(0x2a9a62), Hex(0xe2ffe8), Hex(0xfff08a), 2.4f,
     Hair::Long, Headwear::Flower, Dress::Robe},
    {"vessa", Hex(0x1aa8b8), Hex(0x1a5ab0), Hex(0xf0d4bc), Hex(0x1a8aa0), Hex(0xdcfaff), Hex(0xffb0e0), 1.6f,
     Hair::Ponytail, Headwear::Goggles, Dress::Collar},
    {"korrin", Hex(0x7a4a2a), Hex(0xd08a1a), Hex(0xdcb090), Hex(0x8a5a30), Hex(0xf6e6d2), Hex(0xffa04a), 1.1f,
     Hair::Crop, Headwear::Ears, Dress::Hood},
    {"dorvia", Hex(0x2a1a3a), Hex(0xd02a4a), Hex(0xeccab6), Hex(0x5a1a3a), Hex(0xf0d8e4), Hex(0xff4a6a), 2.2f,
     Hair::Wavy, Headwear::PointedHat, Dress::Cape},
    {"kirrow", Hex(0x1a7a7a), Hex(0xe0d040), Hex(0xe6c6a8), Hex(0x2a6a6a), Hex(0xdcfff6), Hex(0xc0ff6a), 1.2f,
     Hair::Spiky, Headwear::Horns, Dress::Coat},
    {"drovain", Hex(0xc8ccd8), Hex(0x6a3ad0), Hex(0xf2dccc), Hex(0x5a6078), Hex(0xf0f2ff), Hex(0xb08aff), 1.9f,
     Hair::Buns, Headwear::None, Dress::Scarf},
};

}  // namespace

// Words are tried in the order they appear in the key, and each is compared against the table in
// order, so the first word that equals a name wins. For example, "stage_soveta_idle" skips "stage"
// and returns the soveta entry, while a key with no matching word returns nullptr. Matching is
// exact and case-sensitive, so "Soveta", or a name joined to other letters without an underscore,
// finds nothing.
const CharacterLook* CharacterOfKey(const std::string& key) {
  std::istringstream words(key);
  std::string word;
  while (std::getline(words, word, '_')) {
    for (const CharacterLook& look : kLooks) {
      if (word == look.name) return &look;
    }
  }
  return nullptr;
}

}  // namespace dbbuild
