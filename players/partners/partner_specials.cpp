/*
 * Maps partner numbers to their special rows through a fixed table indexed directly by number, and
 * checks the range before indexing.
 */
#include "players/partners/partner_specials.h"

#include <array>

#include "game/codes.h"

namespace {

// By partner number; slot 0 unused.
const std::array<const PartnerSpecial*, kPartnerCount + 1> kSpecials = {
    nullptr,        &kZeltanaSpecial, &kSovetaSpecial, &kPirelaSpecial, &kBrevaltSpecial, &kLiruneSpecial,
    &kVessaSpecial, &kKorrinSpecial,  &kDorviaSpecial, &kKirrowSpecial, &kDrovainSpecial};

}  // namespace

const PartnerSpecial* FindPartnerSpecial(int32_t partner) {
  // Rejecting values below 1 before the size_t cast keeps negatives from wrapping into a huge
  // index, and slot 0 is never returned.
  if (partner < 1 || partner > kPartnerCount) return nullptr;
  return kSpecials[static_cast<size_t>(partner)];
}
