// Soveta's special attack.
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// First version: a short beam with a full-screen hit flash. Second version:
// two beams that follow the heroine.
class SovetaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float angle) override {
    // g_specialVariant comes from the Soveta cut-in's Portrait, which runs before the blast spawns
    // this attack.
    if (g_specialVariant == 0) {
      // Variant 0 lists the beam and its core. The beam's damage and hits are stored now, and Step
      // makes it collide from 100 ms on.
      EnginePtr<Sprite> beam = Placed(g_engine->CreateSprite("beam01", 43), x, y, angle);
      beam->SetUserValue(kPropBeamPart, 0);
      beam->SetScaleX(1);
      beam->SetScaleY(100);
      beam->SetAnchor(1);
      beam->SetUserValue(kPropDamage, GrowingDamage(500, kPartnerSoveta));
      beam->SetUserValue(kPropHitsLeft, 10);
      EnginePtr<Sprite> core = Placed(g_engine->CreateSprite("beam02", 42), x, y, angle);
      core->SetUserValue(kPropBeamPart, 1);
      core->SetScaleX(1);
      core->SetAnchor(8);
      // The white filter covers the screen and is left out of kit_.sprites. It can only hurt for
      // one hit, until Step turns its collision off at 1000 ms.
      flash_ = Unlisted(g_engine->CreateSprite("white_filter", 1));
      flash_->SetScaleX(1600);
      flash_->SetScaleY(1200);
      MakePiercing(flash_.Get(), GrowingDamage(20000, kPartnerSoveta), 1);
      beamStartTime_ = Now();
      kit_.sprites->Add(beam.Get());
      kit_.sprites->Add(core.Get());
    } else {
      EnginePtr<Sprite> beams[2];
      // Variant 1 places two beams, 42 and 295 above the point, and mirrors the second one.
      // kPropLocal65 records which half each beam is, so Step can keep that offset.
      for (int32_t half = 0; half < 2; ++half) {
        EnginePtr<Sprite> beam =
            Placed(g_engine->CreateSprite("soveta_beam", 42), x, y - (half == 0 ? 42.0f : 295.0f), angle);
        if (half == 1) beam->SetMirrorY(VARIANT_TRUE);
        beam->LoopFrames(10, 0, -1, 0, 0);
        beam->SetAnchor(1);
        MakePiercing(beam.Get(), GrowingDamage(500, kPartnerSoveta), 15);
        beam->SetUserValue(kPropLocal65, half);
        beams[half] = beam;
      }
      // Both sprites of one spawn share beamStartTime_, so they run on the same timeline.
      beamStartTime_ = Now();
      kit_.sprites->Add(beams[0].Get());
      kit_.sprites->Add(beams[1].Get());
    }
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - beamStartTime_;
    // The variant is read again on each step, not saved at spawn, so g_specialVariant must stay
    // unchanged while these sprites live.
    if (g_specialVariant != 0) {
      s->SetX(g_playerX);
      s->SetY(g_playerY - (s->GetUserValue(kPropLocal65) == 0 ? 42.0f : 295.0f));
      // Variant 1 beams follow the ship every step. After 2500 ms they narrow by (1000 * dt) / 4
      // and are disposed below 5.
      if (t > 2500) s->SetScaleX(s->GetScaleX() - (1000 * dt) / 4);
      return s->GetScaleX() < 5 ? SpriteFate::kDispose : SpriteFate::kKeep;
    }
    // The flash fades by (1000 * dt) / 18 each step during the first second.
    if (t < 1000) AddTransparency(flash_.Get(), (1000 * dt) / 18);
    if (t > 100) s->SetCollisionKind(kCollidePiercingShot);
    // Between 100 and 1000 ms the sprite widens by 2000 * dt, up to 100. From 1000 ms on it
    // narrows by 1000 * dt each step.
    if (t > 100 && t < 1000 && s->GetScaleX() < 100) GrowScaleXTo(s, 2000 * dt, 100);
    if (t >= 1000) {
      s->SetScaleX(s->GetScaleX() - 1000 * dt);
      flash_->SetCollisionKind(kCollideNone);
    }
    if (t > 1000 && s->GetScaleX() < 5) {
      // Only the core emits the closing particles, spread ±0.9 around 3.14 - angle. For example,
      // an angle of 3.14 gives directions -0.9..0.9.
      if (s->GetUserValue(kPropBeamPart) == 1) {
        const float a = s->GetAngle();
        EmitterSetup("soveta_beam_part", "part", 16)
            .At(s->GetX(), s->GetY())
            .Listener(kit_.listener)
            .PerEmit(60)
            .Interval(50)
            .Count(180)
            .Growth(-10)
            .Intensity(s->Random() * 50 + 50)
            .Fade(250)
            .Lifetime(1000)
            .Flag(false)
            .Sizes(20, 30)
            .Directions(3.14f - a - 0.9f, 3.14f - a + 0.9f)
            .Speeds(50, 150)
            .Emitting();
      }
      // Either listed sprite that reaches this point disposes flash_.
      flash_->Dispose();
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  int32_t beamStartTime_ = 0;
  EnginePtr<Sprite> flash_;
};

}  // namespace

std::unique_ptr<PartnerAttack> MakeSovetaAttack(const AttackKit& kit) { return std::make_unique<SovetaAttack>(kit); }
