// Soveta's cut-in: one of two versions of her beam is drawn at the start;
// the blast comes at once and fires it from the ship's place.
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class SovetaCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_soveta_spname"; }

  void Open(CutIn& cut, Sprite* /*portrait*/, float x, float y) override {
    g_specialVariant = cut.VariantRandom().NextFloat() * 10 >= 5 ? 1 : 0;
    cut.StartFlash(x, y);
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    if (cut.BlastAtOnce(portrait, t, dt)) cut.Attack().Spawn(cut.X(), cut.Y(), 3.14f);
    if (t > 500) CutIn::PlateFadeIn(cut.Plate(), dt / 4);
    if (t > 2500) return cut.Teardown();
    return SpriteFate::kKeep;
  }
};

}  // namespace

const PartnerSpecial kSovetaSpecial = {MakeScript<SovetaCutIn>, MakeSovetaAttack, nullptr};
