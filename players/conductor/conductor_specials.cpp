#include "players/conductor/conductor_specials.h"

#include "game/codes.h"
#include "game/globals.h"

// Her own flashes and vessa's sweep (the "psb" beam) differ from the
// composer's; the rest of each attack is shared.
const SpecialLook kConductorSpecials = {
    &g_conductorPartner,
    kPartnerNone,
    "p_conductor_cut",
    "p_conductor_spname",
    "p_conductor_spname01",
    "p_conductor_spname02",
    "p_conductor_magic",
    "p_conductor_magic_blur",
    "sos",
    "vy_blur_flash",
    "vy_trifxs",
    "cv_blur_flash",
    "p_vessa_psb",
    "p_vessa_psb_blur",
    "p_conductor_psb_blur",
    "psb_fxs",
};
