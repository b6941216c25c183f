// Drovain's special attack and the projectiles its cut-in throws.
#include "game/codes.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// Swords stand on a ring until a second after the last one, then all fly
// off together through the ring's centre.
class DrovainAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float angle) override {
    EmitterSetup("sp_flash", "flash", 15)
        .At(x, y)
        .Listener(kit_.listener)
        .PerEmit(1)
        .Interval(20)
        .Count(10)
        .Fade(100)
        .Growth(1000)
        .Intensity(100)
        .Lifetime(300)
        .Flag(false)
        .Sizes(100, 100)
        .Emitting();
    EnginePtr<Sprite> sword = Placed(g_engine->CreateSprite("p_drovain_sword", 42), x, y, angle);
    MakePiercing(sword.Get(), GrowingDamage(2500, 2000, kPartnerPointCaps[kPartnerDrovain]), 1);
    sword->SetListener(kit_.listener);
    startTime_ = Now();
    kit_.sprites->Add(sword.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    if (Now() - startTime_ > 1000) TravelUp(s, 600, dt);
    return DisposeIfOffScreen(s);
  }

 private:
  int32_t startTime_ = 0;
};

// A feather fades in as it flies up from the ship.
class DrovainFeather final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> feather = g_engine->CreateSprite("p_feather_ammo", 42);
    feather->SetTransparency(100);
    MakePiercing(feather.Get(), GrowingDamage(250, kPartnerDrovain), 1);
    Throw(kit_, feather.Get(), x, y, angle);
  }

  SpriteFate Step(Sprite* s, float dt) override {
    FadeIn(s, 25, 800, dt);
    TravelUp(s, 1200, dt);
    return DisposeIfOffScreen(s);
  }
};

}  // namespace

std::unique_ptr<PartnerAttack> MakeDrovainAttack(const AttackKit& kit) { return std::make_unique<DrovainAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeDrovainFeathers(const AttackKit& kit) {
  return std::make_unique<DrovainFeather>(kit);
}
