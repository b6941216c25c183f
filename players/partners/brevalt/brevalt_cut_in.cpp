// Brevalt's cut-in: the creature peeks up at a random place after the blast
// and throws the money item, which turns the shots into money for a while.
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class BrevaltCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_brevalt_spname"; }

  void Open(CutIn& cut, Sprite* portrait, float x, float y) override {
    cut.StartFlash(x, y);
    creatureX_ = cut.EffectRandom().NextFloat() * 600 + 100;
    portrait->SetTag(g_engine->GetTimeMs());
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    if (cut.BlastAtOnce(portrait, t, dt)) cut.Attack().Spawn(creatureX_, 700, 0);
    if (cut.Phase() == 2 && t > 2500) {
      cut.Projectiles().Spawn(creatureX_, 550, 0);
      cut.SetPhase(3);
    }
    if (t > 2500) CutIn::PlateFadeIn(cut.Plate(), dt / 4);
    if (t > 8000) {
      Abandon();
      return cut.Teardown();
    }
    return SpriteFate::kKeep;
  }

  // However the run ends, his shots are his own again.
  void Abandon() override { g_moneyShotMode = false; }

 private:
  float creatureX_ = 0;
};

}  // namespace

const PartnerSpecial kBrevaltSpecial = {MakeScript<BrevaltCutIn>, MakeBrevaltAttack, MakeBrevaltMoney};
