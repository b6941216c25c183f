// Dorvia's cut-in: a sphere charges over her turning circle, then the blast
// and her beam; invulnerable throughout.
#include <algorithm>

#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"

namespace {

class DorviaCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_dorvia_spname"; }

  void Open(CutIn& /*cut*/, Sprite* portrait, float /*x*/, float /*y*/) override { CutIn::BeginCharge(portrait); }

  // Runs after Open. It hides the focus, creates the magic circle that Step reads back through
  // cut.Magic, and creates the sphere 50 px above (x, y) at a tiny scale. The sphere is piercing
  // from the start.
  void Dress(CutIn& cut, Sprite* portrait, float x, float y) override {
    cut.Focus()->SetVisible(VARIANT_FALSE);
    cut.MakeMagic("p_dorvia_magic", x, y);
    sphere_ = CutIn::NamedAt("p_corvanth_init", "p_corvanth_init", 42, 0, 0);
    sphere_->SetX(x);
    sphere_->SetY(y - 50);
    sphere_->SetScale(1);
    sphere_->SetUserValue(kPropDamage, GrowingDamage(50, kPartnerDorvia));
    sphere_->SetUserValue(kPropHitsLeft, 50);
    sphere_->SetUserValue(kPropLocal64, 1);  // its flash is still to come
    sphere_->SetTag(g_engine->GetTimeMs());
    sphere_->SetCollisionKind(kCollidePiercingShot);
    portrait->SetTag(g_engine->GetTimeMs());
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    Sprite* circle = cut.Magic();
    Sprite* sphere = sphere_.Get();
    cut.ChargeStart();
    // The circle turns slowly for the whole run.
    circle->SetAngle(circle->GetAngle() + 0.001f * dt);
    // The sphere grows by 0.05 per unit of dt up to 100, and stops growing at 3000 ms even if it
    // is not full. The first pass clears kPropLocal64, so its flash plays once.
    if (t < 3000 && sphere->GetScaleX() < 100) {
      if (sphere->GetUserValue(kPropLocal64) == 1) {
        sphere->SetUserValue(kPropLocal64, 0);
        EmitterSetup("sp_effect", cut.Look().dorviaFlash, 43)
            .At(cut.X(), cut.Y() - 50)
            .Tint(0x6877FE)
            .Listener(cut.Listener())
            .PerEmit(1)
            .Interval(40)
            .Count(3)
            .Growth(250)
            .Intensity(100)
            .Lifetime(3500)
            .Flag(false)
            .Sizes(10, 10)
            .Emitting();
      }
      sphere->SetScaleX(std::min(sphere->GetScaleX() + 0.05f * dt, 100.0f));
      sphere->SetScaleY(std::min(sphere->GetScaleY() + 0.05f * dt, 100.0f));
    }
    // The circle grows four times as fast as the sphere, but only until 2000 ms, so it can stop
    // short of 100.
    if (t < 2000 && circle->GetScaleX() < 100) {
      circle->SetScaleX(std::min(circle->GetScaleX() + 0.2f * dt, 100.0f));
      circle->SetScaleY(std::min(circle->GetScaleY() + 0.2f * dt, 100.0f));
    }
    cut.LateBlast(portrait, t, dt, 3000);
    if (t > 2000) CutIn::PlateFadeIn(cut.Plate(), dt / 4);
    // From 7000 ms both shrink at the same rate. The run ends once the circle is under 5, and the
    // sphere is disposed before Finish.
    if (t > 7000) {
      for (Sprite* sprite : {sphere, circle}) {
        sprite->SetScaleX(sprite->GetScaleX() - 0.2f * dt);
        sprite->SetScaleY(sprite->GetScaleY() - 0.2f * dt);
      }
    }
    if (t > 7000 && circle->GetScaleX() < 5) {
      sphere->Dispose();
      return cut.Finish();
    }
    return SpriteFate::kKeep;
  }

  // sphere_ is empty if Dress never ran, which is why it is checked first.
  void Abandon() override {
    if (sphere_) sphere_->Dispose();
  }

 private:
  EnginePtr<Sprite> sphere_;
};

}  // namespace

const PartnerSpecial kDorviaSpecial = {MakeScript<DorviaCutIn>, MakeDorviaAttack, nullptr};
