// Vessa's cut-in: plasma hits all over the screen while she charges under
// her circle, then the blast and her sweeping beam; invulnerable throughout.
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class VessaCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_vessa_spname"; }

  void Open(CutIn& cut, Sprite* portrait, float /*x*/, float /*y*/) override {
    CutIn::BeginCharge(portrait);
    cut.ChargeGlow("blur_flash", g_playerX, g_playerY, 0xF1DE05, true, 3000);
  }

  void Dress(CutIn& cut, Sprite* portrait, float x, float y) override {
    cut.ChargeCircle("p_vessa_magic", "p_vessa_magic_blur", x, y + 50);
    portrait->SetTag(g_engine->GetTimeMs());
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    const int32_t now = g_engine->GetTimeMs();
    cut.ChargeStart();
    // A plasma hit at a random point of the screen about five times a second.
    if (now - portrait->GetTag() > 200) {
      portrait->SetTag(now);
      const float r1 = cut.EffectRandom().NextFloat();
      const float r2 = cut.EffectRandom().NextFloat();
      cut.Projectiles().Spawn(r2 * 800, r1 * 600, 0);
    }
    return cut.ChargedRun(portrait, t, dt, 3000, 5500);
  }
};

}  // namespace

const PartnerSpecial kVessaSpecial = {MakeScript<VessaCutIn>, MakeVessaAttack, MakeVessaPlasma};
