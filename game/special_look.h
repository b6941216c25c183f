// What differs between the players that fire the partners' special attacks:
// whose partner they read, and the pictures and effects that carry the
// character's name (the cut-in portrait, the plates' sprite names, and the
// few effects each heroine has her own version of). The cut-in and the
// attacks themselves are the same for every player.
#pragma once

#include <cstdint>

struct SpecialLook {
  // The partner whose attack runs: read at every start and every frame.
  // A heroine points at her equipped-partner global; a partner character
  // leaves it null and flies its own number.
  const int32_t* partnerGlobal;
  int32_t ownPartner;

  // Sprite names below that are null take their picture's key (a partner
  // flying its own special names its sprites as their images).
  const char* portrait;        // the cut-in picture (name and image)
  const char* plateName;       // the attack-name plate's sprite name
  const char* plateName1;      // pirela's two plates
  const char* plateName2;
  const char* magicName;       // the magic circle's sprite name
  const char* magicBlurName;   // the glow under it
  const char* startFlash;      // picture of the start flash (partners 1 to 4)
  const char* liruneFlash;     // picture of lirune's opening glow
  const char* liruneSpark;     // effect of lirune's ring sparks
  const char* dorviaFlash;     // picture of dorvia's charge flash
  const char* vessaSweep;      // vessa's sweeping beam (name and image)
  const char* vessaSweepBlur;  // its blur picture
  const char* vessaBlurName;   // the blur's sprite name
  const char* vessaSweepFx;    // the effect beside the sweep (effect and image)
  const char* sovetaPortrait2;  // the portrait of soveta's second beam (null: the same portrait)

  int32_t Partner() const { return partnerGlobal != nullptr ? *partnerGlobal : ownPartner; }
  static const char* Name(const char* name, const char* image) { return name != nullptr ? name : image; }
};
