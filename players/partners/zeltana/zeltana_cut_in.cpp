// Zeltana's cut-in: the blast at once, then the creature she summons rises
// from below the screen; the controls come back at the blast.
#include "players/partners/partner_specials.h"

namespace {

class ZeltanaCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_zeltana_spname"; }

  void Open(CutIn& cut, Sprite* /*portrait*/, float x, float y) override { cut.StartFlash(x, y); }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    if (cut.BlastAtOnce(portrait, t, dt)) cut.Attack().Spawn(400, 900, 0);
    if (t > 500) CutIn::PlateFadeIn(cut.Plate(), dt / 4);
    if (t > 4000) return cut.Teardown();
    return SpriteFate::kKeep;
  }
};

}  // namespace

const PartnerSpecial kZeltanaSpecial = {MakeScript<ZeltanaCutIn>, MakeZeltanaAttack, nullptr};
