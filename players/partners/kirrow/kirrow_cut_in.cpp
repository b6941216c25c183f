// Kirrow's cut-in: the blast at once, then three flyers drift off the
// screen, each sending a wave down where it leaves.
#include <cmath>

#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"

namespace {

// A stream of sparks, at the blast or where a flyer leaves the screen.
void Stream(float x, float y, int lifetime, float fromDirection, float toDirection, IUnknown* listener) {
  EmitterSetup("pellaflow_fxs", "flash", 15)
      .At(x, y)
      .Listener(listener)
      .Gravity(0)
      .Tint(0x6ADE4F)
      .PerEmit(5)
      .Interval(50)
      .Count(25)
      .Intensity(100)
      .Growth(500)
      .Fade(150)
      .Rotations(0, 0)
      .Speeds(100, 200)
      .Sizes(10, 10)
      .Lifetime(lifetime)
      .Directions(fromDirection, toDirection)
      .Flag(false)
      .Emitting();
}

class KirrowCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_kirrow_spname"; }

  // Makes three hidden flyers on the cut-in's point. Each is aimed at 3.64 minus the effect
  // random's next float, so they can spread apart instead of leaving on one path.
  void Dress(CutIn& cut, Sprite* /*portrait*/, float x, float y) override {
    for (EnginePtr<Sprite>& flyer : flyers_) {
      flyer = g_engine->CreateSprite("p_pellaflow", 43);
      flyer->SetX(x);
      flyer->SetY(y);
      flyer->SetAngle(3.64f - cut.EffectRandom().NextFloat() * 1);
      flyer->SetAnchor(1);
      flyer->SetUserValue(kPropLocal60, 1);  // its wave is still to come
      MakePiercing(flyer.Get(), GrowingDamage(250, kPartnerKirrow), 10);
      flyer->SetVisible(VARIANT_FALSE);
    }
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    // The first spark stream only fires on the step where BlastAtOnce reports true, and it sprays
    // across directions -1.57..1.57.
    if (cut.BlastAtOnce(portrait, t, dt)) Stream(cut.X(), cut.Y(), 1500, -1.57f, 1.57f, cut.Listener());
    if (t > 500) {
      for (EnginePtr<Sprite>& flyer : flyers_) {
        const float a = flyer->GetAngle();
        flyer->SetVisible(VARIANT_TRUE);
        // Since sin(a + 1.57) = cos(a) and cos(a - 1.57) = sin(a), each step moves the flyer by
        // (sin a, cos a) * 0.25 * dt. For example, a = 3.14 gives dx ≈ 0 and dy ≈ -0.25 * dt,
        // which is straight up.
        flyer->SetY(flyer->GetY() + std::sin(a + 1.57f) * 0.25f * dt);
        flyer->SetX(flyer->GetX() + std::cos(a - 1.57f) * 0.25f * dt);
      }
      CutIn::PlateFadeIn(cut.Plate(), dt / 4);
    }
    for (EnginePtr<Sprite>& flyer : flyers_) {
      // The kPropLocal60 flag makes each flyer fire once. On its first off-screen step it spawns
      // the wave and a stream spread over 1.57..4.71, and then clears the flag, so later
      // off-screen steps do nothing. A flyer still on screen at 4000 ms sends no wave.
      if (flyer->GetUserValue(kPropLocal60) == 1 && flyer->IsOffScreen() != 0) {
        cut.Attack().Spawn(flyer->GetX(), flyer->GetY(), 3.14f);
        Stream(flyer->GetX(), flyer->GetY(), 2000, 1.57f, 4.71f, cut.Listener());
        flyer->SetUserValue(kPropLocal60, 0);
      }
    }
    if (t > 4000) {
      // The flyers are disposed through Abandon before Teardown, so ending on time and being cut
      // short share one cleanup.
      Abandon();
      return cut.Teardown();
    }
    return SpriteFate::kKeep;
  }

  void Abandon() override {
    for (EnginePtr<Sprite>& flyer : flyers_) {
      // Empty slots are skipped, as happens when Dress has not run.
      if (flyer) flyer->Dispose();
    }
  }

 private:
  EnginePtr<Sprite> flyers_[3];
};

}  // namespace

const PartnerSpecial kKirrowSpecial = {MakeScript<KirrowCutIn>, MakeKirrowAttack, nullptr};
