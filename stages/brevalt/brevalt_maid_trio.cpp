#include "stages/brevalt/brevalt_maid_trio.h"

#include "engine/factory.h"
#include "stages/brevalt/brevalt_kinds.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// Fans still to come, plus one: 3 before the first, 1 after the second.
constexpr int kPropVolleyStep = kPropLocal60;
constexpr int kFirstFanMs = 2000;
constexpr int kSecondFanMs = 4000;

}  // namespace

BrevaltMaidTrio::BrevaltMaidTrio()
    : FormationRoute(kBrevaltMaid, kBrevaltMaidFile, CreateKitShot(kBrevaltMaidArrowShot)) {}

void BrevaltMaidTrio::Equip(Sprite* maid, int /*place*/) { maid->SetUserValue(kPropVolleyStep, 3); }

void BrevaltMaidTrio::Fire(Sprite* maid) {
  const int age = g_engine->GetTimeMs() - maid->GetUserValue(kPropSpawnTime);
  if (age > kFirstFanMs && maid->GetUserValue(kPropVolleyStep) == 3) {
    FireFan(maid);
    maid->SetUserValue(kPropVolleyStep, 2);
  }
  if (age > kSecondFanMs && maid->GetUserValue(kPropVolleyStep) == 2) {
    FireFan(maid);
    maid->SetUserValue(kPropVolleyStep, 1);
  }
}

// Five arrows 0.3 rad apart about a direction drawn anywhere on the circle;
// the centre one shows frame 2, the outer pair frame 0.
void BrevaltMaidTrio::FireFan(Sprite* maid) {
  const float a = maid->Random() * kFullTurn;
  const float x = maid->GetX(), y = maid->GetY();
  shots_->SpawnLook(x, y, a, 2);
  shots_->SpawnLook(x, y, a + 0.3f, 1);
  shots_->SpawnLook(x, y, a + 0.6f, 0);
  shots_->SpawnLook(x, y, a - 0.3f, 1);
  shots_->SpawnLook(x, y, a - 0.6f, 0);
}

EnginePtr<BrevaltMaidTrio> CreateBrevaltMaidTrio() { return CreateObject<BrevaltMaidTrio>(); }
