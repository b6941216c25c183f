// Kirrow's special attack.
#include "game/codes.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// A wave that drops to the lower screen and shrinks away.
class KirrowAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // The Kirrow cut-in calls this once for each flyer, at the point where it leaves the screen and
  // with angle 3.14; only the wave goes into kit_.sprites, so Step receives it.
  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> wave = Placed(g_engine->CreateSprite("p_pellaflow2", 43), x, y, angle);
    wave->SetAnchor(1);
    MakePiercing(wave.Get(), GrowingDamage(200, kPartnerKirrow), 100);
    // Step measures the wave's age from this stamp, so it has to be set before the sprite is
    // listed.
    wave->SetUserValue(kPropSpawnTime, Now());
    wave->SetListener(kit_.listener);
    kit_.sprites->Add(wave.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t u = Now() - s->GetUserValue(kPropSpawnTime);
    // The wave sinks by 300 * dt each step until its Y reaches 500. Once it is older than 4000 ms
    // it narrows by 200 * dt each step, and it is disposed as soon as its X scale is under 5.
    if (s->GetY() < 500) s->SetY(s->GetY() + 300 * dt);
    if (u > 4000) s->SetScaleX(s->GetScaleX() - 200 * dt);
    return s->GetScaleX() < 5 ? SpriteFate::kDispose : SpriteFate::kKeep;
  }
};

}  // namespace

std::unique_ptr<PartnerAttack> MakeKirrowAttack(const AttackKit& kit) { return std::make_unique<KirrowAttack>(kit); }
