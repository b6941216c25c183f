// Brevalt's special attack and the projectiles its cut-in throws.
#include <cmath>

#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// A harmless creature peeks up from below for a few seconds (the money item
// is thrown by the projectiles).
class BrevaltAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> creature = Placed(g_engine->CreateSprite("p_mossalt", 42), x, y, angle);
    creature->SetCollisionKind(kCollideNone);
    creature->SetUserValue(kPropSpawnTime, Now());
    creature->SetListener(kit_.listener);
    kit_.sprites->Add(creature.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t u = Now() - s->GetUserValue(kPropSpawnTime);
    const float rise = std::sin(s->GetAngle() + 1.57f) * 60 * dt;
    if (u < 2000 && s->GetY() > 570) {
      s->SetY(s->GetY() - rise);
      if (s->GetY() < 570) s->SetY(570);
    }
    if (u > 2500 && u < 3000) s->SetFrame(1);
    if (u > 4000) s->SetY(s->GetY() + rise);
    if (u > 4000 && s->IsOffScreen() != 0) return SpriteFate::kDispose;
    return SpriteFate::kKeep;
  }
};

// The money item thrown from the creature: it floats up until collected, and
// leaves the scene once above the top of the screen, where nobody can reach it.
class BrevaltMoney final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> item = g_engine->CreateSprite("p_smoke_cheese", 42);
    item->SetCollisionKind(kCollideItem);
    item->SetUserValue(kPropItemType, kItemMoney);
    Throw(kit_, item.Get(), x, y, angle);
  }

  SpriteFate Step(Sprite* s, float dt) override {
    s->SetY(s->GetY() - std::sin(s->GetAngle() + 1.57f) * 100 * dt);
    return s->GetY() < 0 && s->IsOffScreen() != 0 ? SpriteFate::kDispose : SpriteFate::kKeep;
  }
};

}  // namespace

std::unique_ptr<PartnerAttack> MakeBrevaltAttack(const AttackKit& kit) { return std::make_unique<BrevaltAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeBrevaltMoney(const AttackKit& kit) { return std::make_unique<BrevaltMoney>(kit); }
