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
  FireTimedVolleys(cat, kPropCrowdShotsLeft, 3, 3, 2000,
                   [&](int k) { shots_->SpawnLook(cat->GetX(), cat->GetY(), 0, k); });
}

EnginePtr<SovetaCrowdCat> CreateSovetaCrowdCat() { return CreateObject<SovetaCrowdCat>(); }
