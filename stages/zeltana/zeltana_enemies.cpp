#include "stages/zeltana/zeltana_enemies.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace {

// The side cats spray faster than the maids, and their picture faces left.
const MaidRoute kSideCatRoute{.sprayMs = 20, .sprayEasyExtra = 30, .mirror = MaidMirror::kRight};
// The spin craft turn, so they are never drawn mirrored; a spiral every
// 100 ms (200 on easy), its arms a third of the turn apart, as the game
// writes it.
const MaidRoute kSpinCraftRoute{
    .sprayMs = 100, .sprayEasyExtra = 100, .mirror = MaidMirror::kNone, .spinRate = 1, .spiralArm = 2.0933335f};

// The parade's rings, counted down from 3 on the first and last cat.
constexpr int kPropRingStep = kPropLocal60;
constexpr int kFirstRing = 3;
constexpr int kRings = 2;
constexpr int32_t kRingEveryMs = 2000;
constexpr int kParadeLast = 4;

}  // namespace

// ---- cat parades ---------------------------------------------------------------------

ZeltanaCatParade::ZeltanaCatParade()
    : FormationRoute(kZeltanaCatParade, kZeltanaParadeRoute, CreateKitShot(kZeltanaParadeShot)) {}

// Only the first and the last cat fire.
void ZeltanaCatParade::Equip(Sprite* cat, int place) {
  if (place == 0 || place == kParadeLast) cat->SetUserValue(kPropRingStep, kFirstRing);
}

// 30 of 40 steps round (15 of 25 on easy) from a random start: the rest is the gap.
void ZeltanaCatParade::Fire(Sprite* cat) {
  FireTimedVolleys(cat, kPropRingStep, kFirstRing, kRings, kRingEveryMs, [&](int k) {
    float a = cat->Random() * kFullTurn;
    const float step = kFullTurn / static_cast<float>(40 - 15 * g_difficulty);
    for (int i = 0; i < 30 - 15 * g_difficulty; ++i, a += step) shots_->SpawnLook(cat->GetX(), cat->GetY(), a, k);
  });
}

EnginePtr<ZeltanaSideCat> CreateZeltanaSideCat() {
  return CreateMaidSprayer(kZeltanaSideCat, kZeltanaSideCatShot, kSideCatRoute);
}
EnginePtr<ZeltanaSpinCraft> CreateZeltanaSpinCraft() {
  return CreateMaidSprayer(kZeltanaSpinCraft, kZeltanaDAmmoShot, kSpinCraftRoute);
}
EnginePtr<ZeltanaCatParade> CreateZeltanaCatParade() { return CreateObject<ZeltanaCatParade>(); }
