// The twelve playable characters, one row each: what a character flies with
// (ship, panel portrait, option pods, shots, volley pace), the special it
// brings (its look in the cut-in and, as a partner, its magic base), and
// what a stage's clear makes of it (rate, partner-point cap and gain, the
// items it finds). Every rule that depends on the character reads its row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/codes.h"
#include "game/globals.h"
#include "game/shot_look.h"
#include "game/special_look.h"

struct Character {
  int32_t code;
  const char* shipKey;
  const char* portraitKey;  // the panel's character picture
  const char* optionKey;    // the two option pods
  ShotLook shots;
  int32_t focusedVolleyMs;  // the focused type's volley interval (the spread type's is 100)
  int32_t magicBase;        // magic gauge base of its special as a partner (0: a heroine)
  // A heroine's look reads her equipped partner's global; a partner's flies
  // its own number.
  SpecialLook specials;
  int32_t clearRate;       // percent, of the clear's points and bonus
  int32_t pointCap;        // its partner points' cap (0: a heroine)
  int32_t pointGainTimes;  // the stage's partner-point gain counts this often
  bool findsItems;         // chapter and partner items drop for it and are counted

  constexpr bool IsHeroine() const { return specials.partnerGlobal != nullptr; }
  constexpr int32_t OwnPartner() const { return specials.ownPartner; }
};

namespace character_rows {

constexpr ShotLook PartnerShots(const char* key, int layer = 42) { return {key, layer, 50, 75, false, false}; }

// A partner's own pictures in its special: its portrait, and plates and
// circles named as their images (null names); the flashes and vessa's sweep
// of the partners' own versions.
constexpr SpecialLook PartnerLook(int32_t partner, const char* portrait) {
  SpecialLook look = {};
  look.ownPartner = partner;
  look.portrait = portrait;
  look.startFlash = "sos";
  look.liruneFlash = "vm_blur_flash";
  look.liruneSpark = "vm_trifxs";
  look.dorviaFlash = "cv_blur_flash";
  look.vessaSweep = "p_vessa_psb";
  look.vessaSweepBlur = "p_vessa_psb_blur";
  look.vessaSweepFx = "psb_fxs";
  look.sovetaPortrait2 = "p_soveta_cut2";
  return look;
}

constexpr Character Partner(int32_t partner, const char* ship, const char* ui, const char* option, ShotLook shots,
                            int32_t focusedVolleyMs, int32_t magicBase, const char* cut, int32_t rate, int32_t cap) {
  return {.code = kCharPartnerBase + partner,
          .shipKey = ship,
          .portraitKey = ui,
          .optionKey = option,
          .shots = shots,
          .focusedVolleyMs = focusedVolleyMs,
          .magicBase = magicBase,
          .specials = PartnerLook(partner, cut),
          .clearRate = rate,
          .pointCap = cap,
          .pointGainTimes = 1,
          .findsItems = false};
}

}  // namespace character_rows

// Rows by code: the heroines 7 and 70, then the partners 72..81 (partner
// number = code − 71). Pirela's shots follow the line beams, brevalt's the
// money mode (its normal shots keep the engine's size, its counter shots are
// larger); those two, dorvia and kirrow fire every 100 ms in both types.
inline constexpr std::array<Character, 12> kCharacters = {{
    {.code = kCharComposer,
     .shipKey = "p_composer_q",
     .portraitKey = "p_composer_ui",
     .optionKey = "reinforce_composer",
     .shots = kHeroineShots,
     .focusedVolleyMs = 70,
     .magicBase = 0,
     .specials = {&g_composerPartner, kPartnerNone, "p_composer_cut", "p_composer_spname", "p_composer_spname01",
                  "p_composer_spname02", "p_composer_magic", "p_composer_magic_blur", "nimbrel", "veltric_blur_flash",
                  "veltric_trifxs", "quassen_blur_flash", "p_vessa_tarnel", "p_vessa_tarnel_blur",
                  "p_composer_tarnel_blur", "tarnel_fxs", nullptr},
     .clearRate = 100,
     .pointCap = 0,
     .pointGainTimes = 1,
     .findsItems = true},
    // The conductor's partner gains three times the points.
    {.code = kCharConductor,
     .shipKey = "p_conductor_q",
     .portraitKey = "p_conductor_ui",
     .optionKey = "reinforce_conductor",
     .shots = kHeroineShots,
     .focusedVolleyMs = 70,
     .magicBase = 0,
     .specials = {&g_conductorPartner, kPartnerNone, "p_conductor_cut", "p_conductor_spname", "p_conductor_spname01",
                  "p_conductor_spname02", "p_conductor_magic", "p_conductor_magic_blur", "sos", "vy_blur_flash",
                  "vy_trifxs", "cv_blur_flash", "p_vessa_psb", "p_vessa_psb_blur", "p_conductor_psb_blur", "psb_fxs",
                  nullptr},
     .clearRate = 100,
     .pointCap = 0,
     .pointGainTimes = 3,
     .findsItems = false},
    character_rows::Partner(kPartnerZeltana, "p_zeltana_q", "p_zeltana_ui", "sos_reinforce",
                            character_rows::PartnerShots("p_zeltana_shot"), 70, 140, "p_zeltana_cut", 120, 1200),
    character_rows::Partner(kPartnerSoveta, "p_soveta_q", "p_soveta_ui", "sos_reinforce",
                            character_rows::PartnerShots("p_soveta_shot"), 70, 110, "p_soveta_cut", 200, 100),
    character_rows::Partner(kPartnerPirela, "p_pirela_q", "p_pirela_ui", "sos_reinforce",
                            {"p_pirela_shot", 42, 50, 75, false, true}, 100, 130, "p_pirela_cut", 140, 800),
    character_rows::Partner(kPartnerBrevalt, "p_brevalt_q", "p_brevalt_ui", "sos_reinforce",
                            {"p_brevalt_shot", 42, 0, 150, true, false}, 100, 110, "p_brevalt_cut", 200, 100),
    character_rows::Partner(kPartnerLirune, "p_lirune_q", "p_lirune_ui", "reinforce_lirune_magic",
                            character_rows::PartnerShots("p_lirune_shot", 43), 70, 150, "p_lirune_cut", 100, 1600),
    character_rows::Partner(kPartnerVessa, "p_vessa_q", "p_vessa_ui", "reinforce_vessa_magic",
                            character_rows::PartnerShots("p_vessa_shot"), 70, 120, "p_vessa_cut", 160, 400),
    character_rows::Partner(kPartnerKorrin, "p_korrin_q", "p_korrin_ui", "reinforce_korrin_magic",
                            character_rows::PartnerShots("p_korrin_shot"), 70, 140, "p_korrin_cut", 120, 1200),
    character_rows::Partner(kPartnerDorvia, "p_dorvia_q", "p_dorvia_ui", "reinforce_dorvia_magic",
                            character_rows::PartnerShots("p_dorvia_shot"), 100, 120, "p_dorvia_cut", 180, 250),
    character_rows::Partner(kPartnerKirrow, "p_kirrow_q", "p_kirrow_ui", "reinforce_kirrow",
                            character_rows::PartnerShots("p_kirrow_shot"), 100, 120, "p_kirrow_cut", 160, 500),
    character_rows::Partner(kPartnerDrovain, "p_drovain_q", "p_drovain_ui", "reinforce_drovain_noxie",
                            character_rows::PartnerShots("p_drovain_shot"), 70, 130, "p_drovain_cut", 140, 700),
}};

// The row of a character code, or null.
constexpr const Character* FindCharacter(int32_t code) {
  for (const Character& character : kCharacters) {
    if (character.code == code) return &character;
  }
  return nullptr;
}

// The row of partner 1..10 flown as a character, or null.
constexpr const Character* PartnerCharacter(int32_t partner) {
  return IsPartnerCode(partner + kCharPartnerBase) ? FindCharacter(partner + kCharPartnerBase) : nullptr;
}

// Partner points are capped per partner; index by partner number (slot 0 unused).
inline constexpr std::array<int32_t, kPartnerCount + 1> kPartnerPointCaps = [] {
  std::array<int32_t, kPartnerCount + 1> caps = {};
  for (int32_t p = 1; p <= kPartnerCount; ++p) caps[static_cast<size_t>(p)] = PartnerCharacter(p)->pointCap;
  return caps;
}();

// The magic maximum for a partner and the magic upgrade level: its base less
// 10 a level, or exactly 100 without a partner (or with an unknown number).
constexpr int32_t MagicMaxFor(int32_t partner, int32_t magicLevel) {
  const Character* row = PartnerCharacter(partner);
  return row == nullptr ? 100 : row->magicBase - 10 * magicLevel;
}

// The partner whose points the run of g_playerCharacter earns (1..10), or 0
// when the character flown has none.
int32_t PartnerInPlay();
// The clear's point rate of the character flown (percent), 0 for no character.
int32_t CharacterRate(int32_t characterCode);
// The stage's partner-point gain as the character flown earns it.
int32_t PartnerPointGain(int32_t stageGain);
// Chapter and partner items drop for the character flown.
bool FindsItems();
