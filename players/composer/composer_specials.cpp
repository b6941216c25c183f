/*
 * Fills the composer's look for the partners' special attacks: where her chosen partner is read,
 * and the picture and sprite names her cut-ins and attacks use.
 */
#include "players/composer/composer_specials.h"

#include "game/codes.h"
#include "game/globals.h"

const SpecialLook kComposerSpecials = {
    &g_composerPartner,
    kPartnerNone,
    "p_composer_cut",
    "p_composer_spname",
    "p_composer_spname01",
    "p_composer_spname02",
    "p_composer_magic",
    "p_composer_magic_blur",
    "nimbrel",
    "veltric_blur_flash",
    "veltric_trifxs",
    "quassen_blur_flash",
    "p_vessa_tarnel",
    "p_vessa_tarnel_blur",
    "p_composer_tarnel_blur",
    "tarnel_fxs",
};
