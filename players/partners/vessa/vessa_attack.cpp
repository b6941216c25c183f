// Vessa's special attack and the projectiles its cut-in throws.
#include <cmath>

#include "game/codes.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// A long beam sweeps across the screen in 650 ms, leaving plasma bursts.
class VessaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Ignores the given angle: the sweep and its blur both start at the same fixed angle, one unit
  // wide and 400 tall, and Step turns and widens them together.
  void Spawn(float x, float y, float /*angle*/) override {
    const SpecialLook& look = *kit_.look;
    EnginePtr<Sprite> sweep =
        g_engine->CreateNamedSprite(look.vessaSweep, look.vessaSweep, 42, static_cast<int>(x), static_cast<int>(y));
    sweep->SetAngle(1.884f);
    sweep->SetScaleX(1);
    sweep->SetScaleY(400);
    sweep->SetAnchor(1);
    // Step takes one from this each step while it is above zero and flashes near the sweep each
    // time, so the first three steps flash.
    sweep->SetUserValue(kPropLocal64, 3);
    MakePiercing(sweep.Get(), GrowingDamage(30000, kPartnerVessa), 1);
    // The tag holds the time of the last burst pair, and Step uses it to space the pairs more than
    // 20 ms apart.
    sweep->SetTag(Now());
    sweep->SetListener(kit_.listener);
    // Only the sweep is added to kit_.sprites, so Step turns, widens, narrows and disposes of the
    // blur by hand.
    blur_ = Unlisted(g_engine->CreateNamedSprite(SpecialLook::Name(look.vessaBlurName, look.vessaSweepBlur),
                                                 look.vessaSweepBlur, 43, static_cast<int>(x), static_cast<int>(y)));
    blur_->SetAngle(1.884f);
    blur_->SetScaleX(1);
    blur_->SetScaleY(400);
    startTime_ = Now();
    kit_.sprites->Add(sweep.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    // This is read before the turn, so this step's bursts follow the angle the step began with.
    const float a = s->GetAngle();
    if (s->GetUserValue(kPropLocal64) > 0) {
      s->SetUserValue(kPropLocal64, s->GetUserValue(kPropLocal64) - 1);
      FlashNear(kit_, s, kit_.look->vessaSweepFx, 300, 1.57f);
    }
    if (t < 650) {
      s->SetAngle(s->GetAngle() + 4 * dt);
      blur_->SetAngle(blur_->GetAngle() + 4 * dt);
      if (Now() - s->GetTag() > 20) {
        Bursts(s, a);
        s->SetTag(Now());
      }
    }
    // Only the sweep's width is tested. Both grow in the same steps, the blur twice as fast and
    // toward twice the width (140 against 70).
    if (t < 200 && s->GetScaleX() < 70) {
      GrowScaleXTo(s, 500 * dt, 70);
      GrowScaleXTo(blur_.Get(), 1000 * dt, 140);
    }
    if (t > 650) {
      s->SetScaleX(s->GetScaleX() - 100 * dt);
      blur_->SetScaleX(blur_->GetScaleX() - 150 * dt);
      if (Now() - s->GetTag() > 20) {
        s->SetTag(Now());
        Bursts(s, a);
      }
    }
    // The attack ends only once 2000 ms have passed and the blur is under 5 wide. The blur is
    // disposed of here because kDispose covers only the sweep.
    if (t > 2000 && blur_->GetScaleX() < 5) {
      blur_->Dispose();
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  // Plasma at two random points along the sweep.
  void Bursts(Sprite* s, float a) {
    // Each coordinate takes its own random factor of 550 in the direction of a less 1.57, with the
    // sine subtracted from y.
    const float x1 = s->GetX() + std::cos(a - 1.57f) * kit_.random->NextFloat() * 550;
    const float y1 = s->GetY() - std::sin(a - 1.57f) * kit_.random->NextFloat() * 550;
    const float x2 = s->GetX() + std::cos(a - 1.57f) * kit_.random->NextFloat() * 550;
    const float y2 = s->GetY() - std::sin(a - 1.57f) * kit_.random->NextFloat() * 550;
    PlasmaBurst(s, x1, y1, x2, y2, kit_.listener);
  }

  int32_t startTime_ = 0;
  EnginePtr<Sprite> blur_;
};

// A plasma hit at a point of the screen: a hidden piercing spot for 800 ms
// under its burst.
class VessaPlasma final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> spot = g_engine->CreateSprite("p_vessa_plasma", 42);
    spot->SetVisible(VARIANT_FALSE);
    MakePiercing(spot.Get(), 100, 10);
    Throw(kit_, spot.Get(), x, y, angle);
    // Both ends of the burst are the spot itself.
    PlasmaBurst(spot.Get(), x, y, x, y, kit_.listener);
  }

  // The spot lives on time alone: 800 ms from the spawn time stored on the sprite, whatever it
  // hits.
  SpriteFate Step(Sprite* s, float /*dt*/) override {
    return Now() - s->GetUserValue(kPropSpawnTime) > 800 ? SpriteFate::kDispose : SpriteFate::kKeep;
  }
};

}  // namespace

std::unique_ptr<PartnerAttack> MakeVessaAttack(const AttackKit& kit) { return std::make_unique<VessaAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeVessaPlasma(const AttackKit& kit) { return std::make_unique<VessaPlasma>(kit); }
