#include "players/player_profile.h"

namespace {

constexpr ShotLook PartnerShots(const char* key, int layer = 42) { return {key, layer, 50, 75, false, false}; }

// Partner characters fly their own special, so their partner number is their
// own (code − 71). Brevalt's shots follow the money mode, pirela's the line
// beams; brevalt's normal shots keep the engine's size and its counter shots
// are larger.
constexpr PlayerProfile kPartners[kPartnerCount] = {
    {"p_zeltana_q", "p_zeltana_ui", "sos_reinforce", PartnerShots("p_zeltana_shot"), nullptr, 1, false},
    {"p_soveta_q", "p_soveta_ui", "sos_reinforce", PartnerShots("p_soveta_shot"), nullptr, 2, false},
    {"p_pirela_q", "p_pirela_ui", "sos_reinforce", {"p_pirela_shot", 42, 50, 75, false, true}, nullptr, 3, false},
    {"p_brevalt_q", "p_brevalt_ui", "sos_reinforce", {"p_brevalt_shot", 42, 0, 150, true, false}, nullptr, 4, false},
    {"p_lirune_q", "p_lirune_ui", "reinforce_lirune_magic", PartnerShots("p_lirune_shot", 43), nullptr, 5, false},
    {"p_vessa_q", "p_vessa_ui", "reinforce_vessa_magic", PartnerShots("p_vessa_shot"), nullptr, 6, false},
    {"p_korrin_q", "p_korrin_ui", "reinforce_korrin_magic", PartnerShots("p_korrin_shot"), nullptr, 7, false},
    {"p_dorvia_q", "p_dorvia_ui", "reinforce_dorvia_magic", PartnerShots("p_dorvia_shot"), nullptr, 8, false},
    {"p_kirrow_q", "p_kirrow_ui", "reinforce_kirrow", PartnerShots("p_kirrow_shot"), nullptr, 9, false},
    {"p_drovain_q", "p_drovain_ui", "reinforce_drovain_noxie", PartnerShots("p_drovain_shot"), nullptr, 10, false},
};

}  // namespace

const PlayerProfile* PartnerProfile(int32_t characterCode) {
  const int32_t partner = PartnerOfCode(characterCode);
  return partner == kPartnerNone ? nullptr : &kPartners[partner - 1];
}
