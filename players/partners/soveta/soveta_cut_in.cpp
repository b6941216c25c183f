// Soveta's cut-in: one of two versions of her beam is drawn first, and as a
// character she shows the portrait of that version; the blast comes at once
// and fires it from the ship's place.
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class SovetaCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_soveta_spname"; }

  const char* Portrait(CutIn& cut) override {
    g_specialVariant = cut.VariantRandom().NextFloat() * 10 >= 5 ? 1 : 0;
    const char* second = cut.Look().sovetaPortrait2;
    return g_specialVariant == 1 && second != nullptr ? second : cut.Look().portrait;
  }

  void Open(CutIn& cut, Sprite* /*portrait*/, float x, float y) override { cut.StartFlash(x, y); }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    if (cut.BlastAtOnce(portrait, t, dt)) cut.Attack().Spawn(cut.X(), cut.Y(), 3.14f);
    if (t > 500) CutIn::PlateFadeIn(cut.Plate(), dt / 4);
    if (t > 2500) return cut.Teardown();
    return SpriteFate::kKeep;
  }
};

}  // namespace

const PartnerSpecial kSovetaSpecial = {MakeScript<SovetaCutIn>, MakeSovetaAttack, nullptr};
