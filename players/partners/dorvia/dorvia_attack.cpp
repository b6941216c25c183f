// Dorvia's special attack.
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// One beam opens above the heroine with rings and a cloud of sparks.
class DorviaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float /*angle*/) override {
    EnginePtr<Sprite> beam = NamedAt("p_corvanth_main", "p_corvanth_main", 43, x, y - 50);
    beam->SetCollisionKind(kCollideNone);
    beam->SetScaleX(1);
    beam->SetAnchor(5);
    beam->SetVisible(VARIANT_FALSE);
    // kPropLocal64 starts at 1 and Step counts it down once, so the opening effects play only one
    // time.
    beam->SetUserValue(kPropDamage, GrowingDamage(500, kPartnerDorvia));
    beam->SetUserValue(kPropHitsLeft, 50);
    beam->SetUserValue(kPropLocal64, 1);
    beam->SetListener(kit_.listener);
    // step_ and startTime_ belong to the attack object, so each Spawn restarts the timeline.
    step_ = 0;
    startTime_ = Now();
    kit_.sprites->Add(beam.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    // From 200 ms the beam becomes visible and piercing, drifts toward smaller y at 10 px/s, and
    // widens toward 100 by 500·dt per step, which from 1 takes about 0.2 s. At 2500 ms it moves to
    // step 1.
    if (t > 200 && step_ == 0) {
      if (s->GetUserValue(kPropLocal64) > 0) {
        s->SetUserValue(kPropLocal64, s->GetUserValue(kPropLocal64) - 1);
        Open(s);
      }
      s->SetY(s->GetY() - 10 * dt);
      s->SetCollisionKind(kCollidePiercingShot);
      s->SetVisible(VARIANT_TRUE);
      if (s->GetScaleX() < 100) GrowScaleXTo(s, 500 * dt, 100);
      if (t > 2500) step_ = 1;
    }
    // Step 1 holds the beam until 3000 ms. It then narrows at 200 per second and fades at 200 per
    // second, and once transparency passes 99 it moves to step 2.
    if (step_ == 1 && t > 3000) {
      s->SetScaleX(s->GetScaleX() - 200 * dt);
      AddTransparency(s, 200 * dt);
      if (s->GetTransparency() > 99) step_ = 2;
    }
    if (step_ == 2) {
      // The beam clears the shared screen shake as it leaves.
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  // This plays three effects at the beam: a flash of three bursts, a ring 50 px above, and a spark
  // cloud. The cloud emits 300 particles at five per emit every 50 ms, which comes to about three
  // seconds of emission.
  void Open(Sprite* s) {
    EmitterSetup("p_corvanth_fxs", "p_corvanth_fxs", 15)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(3)
        .Interval(800)
        .Count(3)
        .Intensity(100)
        .Growth(800)
        .Fade(100)
        .Lifetime(1000)
        .Flag(false)
        .Rotations(0, 0)
        .Sizes(10, 10)
        .Emitting();
    Ring("p_corvanth_ring", s->GetX(), s->GetY() - 50, kit_.listener);
    EmitterSetup("p_corvanth_part", "p_corvanth_part", 45)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(5)
        .Interval(50)
        .Count(300)
        .Intensity(100)
        .Growth(200)
        .Fade(100)
        .Lifetime(4000)
        .Flag(false)
        .Rotations(0, 0)
        .Speeds(100, 150)
        .Directions(-3.14f, 3.14f)
        .Sizes(60, 80)
        .Emitting();
  }

  int32_t startTime_ = 0;
  int32_t step_ = 0;
};

}  // namespace

std::unique_ptr<PartnerAttack> MakeDorviaAttack(const AttackKit& kit) { return std::make_unique<DorviaAttack>(kit); }
