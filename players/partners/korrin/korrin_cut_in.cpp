// Korrin's cut-in: sparks fall into a ring above her while she charges
// under her circle, then the blast and the duskfall; invulnerable throughout.
#include <cmath>

#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class KorrinCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_korrin_spname"; }

  // The glow is placed 100 above the player's ship rather than on the cut-in's point, and its last
  // argument is 3100.
  void Open(CutIn& cut, Sprite* portrait, float /*x*/, float /*y*/) override {
    CutIn::BeginCharge(portrait);
    cut.ChargeGlow("blur_flash", g_playerX, g_playerY - 100, 0, false, 3100);
  }

  void Dress(CutIn& cut, Sprite* portrait, float x, float y) override {
    cut.ChargeCircle("p_korrin_magic", "p_korrin_magic_blur", x, y + 50);
    // The portrait's tag is reused as the time of the last falling spark. Step only emits another
    // spark once more than 80 ms have passed.
    portrait->SetTag(g_engine->GetTimeMs());
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    const int32_t now = g_engine->GetTimeMs();
    cut.ChargeStart();
    // The sparks only fall in phase 1, after 500 ms.
    if (cut.Phase() == 1 && t > 500 && now - portrait->GetTag() > 80) {
      // The spark is placed at angle a - 1.57 on a ring of radius 100, centred 100 above the
      // cut-in's point, and moves in direction a + 3.14. For example, a = 0 puts it at (X, Y -
      // 200), the top of the ring, heading in direction 3.14.
      const float a = cut.EffectRandom().NextFloat() * 6.28f;
      portrait->SetTag(now);
      EmitterSetup("duskfall_trifxs", "duskfall_trifxs", 15)
          .At(cut.X() + std::cos(a - 1.57f) * 100, cut.Y() - 100 + std::sin(a - 1.57f) * 100)
          .Listener(cut.Listener())
          .PerEmit(1)
          .Interval(40)
          .Count(1)
          .Growth(-75)
          .Intensity(100)
          .Lifetime(2500)
          .Flag(false)
          .Sizes(50, 50)
          .Directions(a + 3.14f, a + 3.14f)
          .Speeds(110, 110)
          .Emitting();
    }
    return cut.ChargedRun(portrait, t, dt, 3000, 11500);
  }
};

}  // namespace

const PartnerSpecial kKorrinSpecial = {MakeScript<KorrinCutIn>, MakeKorrinAttack, nullptr};
