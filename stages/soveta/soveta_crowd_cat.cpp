#include "stages/soveta/soveta_crowd_cat.h"

#include "engine/factory.h"
#include "stages/soveta/soveta_kinds.h"

namespace {

// Arrows still to fire.
constexpr int kPropCrowdShotsLeft = kPropLocal60;

}  // namespace

SovetaCrowdCat::SovetaCrowdCat()
    : FormationRoute(kSovetaCrowdCat, kSovetaCrowdFile, CreateKitShot(kSovetaCrowdArrowShot)) {}

void SovetaCrowdCat::Equip(Sprite* cat, int /*place*/) { cat->SetUserValue(kPropCrowdShotsLeft, 3); }

void SovetaCrowdCat::Fire(Sprite* cat) {
  // Three arrows, two seconds apart; a late first look fires them all.
  for (int shotsLeft = 3; shotsLeft >= 1; --shotsLeft) {
    const int due = 2000 * (4 - shotsLeft);
    if (g_engine->GetTimeMs() - cat->GetUserValue(kPropSpawnTime) > due &&
        cat->GetUserValue(kPropCrowdShotsLeft) == shotsLeft) {
      m_shots->SpawnLook(cat->GetX(), cat->GetY(), 0, 3 - shotsLeft);
      cat->SetUserValue(kPropCrowdShotsLeft, shotsLeft - 1);
    }
  }
}

EnginePtr<SovetaCrowdCat> CreateSovetaCrowdCat() { return CreateObject<SovetaCrowdCat>(); }
