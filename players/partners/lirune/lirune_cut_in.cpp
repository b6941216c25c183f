// Lirune's cut-in: a long charge under her circle, sparks closing in on it
// and glowing bursts, then the blast and her beam; invulnerable throughout.
#include <cmath>

#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class LiruneCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_lirune_spname"; }

  void Open(CutIn& cut, Sprite* portrait, float /*x*/, float /*y*/) override {
    // The glow is placed 50 above the ship, tinted like the sparks, and uses the texture from the
    // Look.
    CutIn::BeginCharge(portrait);
    cut.ChargeGlow(cut.Look().liruneFlash, g_playerX, g_playerY - 50, 0xFFA8F9, true, 4600);
  }

  void Dress(CutIn& cut, Sprite* portrait, float x, float y) override {
    cut.ChargeCircle("p_lirune_magic", "p_lirune_magic_blur", x, y - 50);
    // Dress starts two separate clocks. lastBurstTime_ paces the bursts at more than 700 ms apart,
    // and the portrait's tag paces the sparks at more than 40 ms apart.
    lastBurstTime_ = g_engine->GetTimeMs();
    portrait->SetTag(g_engine->GetTimeMs());
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    const int32_t now = g_engine->GetTimeMs();
    // Both effects are placed from cut.Magic()'s position at this step, not from the cut-in's
    // point.
    Sprite* circle = cut.Magic();
    cut.ChargeStart();
    // Sparks close in on the circle from a ring around it.
    if (cut.Phase() == 1 && t > 500 && now - portrait->GetTag() > 40) {
      // The spark group sits at angle a - 1.57 on a ring of radius 200 and heads in direction a +
      // 3.14. For example, a = 0 puts it 200 above the circle, heading in direction 3.14.
      const float a = cut.EffectRandom().NextFloat() * 6.28f;
      portrait->SetTag(now);
      EmitterSetup(cut.Look().liruneSpark, "flare", 15)
          .Lifetime(1999)
          .Listener(cut.Listener())
          .At(circle->GetX() + std::cos(a - 1.57f) * 200, circle->GetY() + std::sin(a - 1.57f) * 200)
          .Tint(0xFFA8F9)
          .PerEmit(3)
          .Interval(0)
          .Count(3)
          .Spin(2)
          .Growth(-20)
          .Intensity(100)
          .Flag(false)
          .Sizes(30, 30)
          .Directions(a + 3.14f, a + 3.14f)
          .Speeds(150, 150)
          .Emitting();
    }
    // A burst appears at the circle's centre, only in phase 1 and only after the first 500 ms.
    if (cut.Phase() == 1 && t > 500 && now - lastBurstTime_ > 700) {
      lastBurstTime_ = now;
      EmitterSetup("valmyre_fxs", "valmyre_fxs", 16)
          .At(circle->GetX(), circle->GetY())
          .Listener(cut.Listener())
          .Gravity(0)
          .PerEmit(1)
          .Interval(100)
          .Count(1)
          .Intensity(100)
          .Growth(600)
          .Fade(300)
          .Lifetime(650)
          .Flag(false)
          .Rotations(0, 0)
          .Sizes(10, 10)
          .Emitting();
    }
    return cut.ChargedRun(portrait, t, dt, 4500, 10000);
  }

 private:
  int32_t lastBurstTime_ = 0;
};

}  // namespace

const PartnerSpecial kLiruneSpecial = {MakeScript<LiruneCutIn>, MakeLiruneAttack, nullptr};
