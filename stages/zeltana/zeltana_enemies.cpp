#include "stages/zeltana/zeltana_enemies.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace {

constexpr int kPropSpinSide = kPropLocal74;

// The side cats spray faster than the maids, and their picture faces left.
const MaidRoute kSideCatRoute{.sprayMs = 20, .sprayEasyExtra = 30, .mirror = MaidMirror::kRight};
// The spin craft turn, so they are never drawn mirrored.
const MaidRoute kSpinCraftRoute{.mirror = MaidMirror::kNone};
constexpr int kCornerTop = 0;
constexpr int kCornerBottom = 2;

constexpr float kSpinRate = 1;
constexpr float kArm = 2.0933335f;  // a third of the turn, as the game writes it

// The parade's rings, counted down from 3 on the first and last cat.
constexpr int kPropRingStep = kPropLocal60;
constexpr int kFirstRing = 3;
constexpr int kRings = 2;
constexpr int32_t kRingEveryMs = 2000;
constexpr int kParadeLast = 4;

}  // namespace

// ---- spin craft ----------------------------------------------------------------------

ZeltanaSpinCraft::ZeltanaSpinCraft() : MaidSprayer(kZeltanaSpinCraft, kZeltanaDAmmoShot, kSpinCraftRoute) {}

void ZeltanaSpinCraft::Spawn(float x, float y, int entry, int spinSide, int32_t stopMs) {
  if (entry == kSpinEitherWay) entry = random_->NextFloat() * 10 < 5 ? kSpinDown : kSpinUp;
  const bool up = entry == kSpinUp;
  Sprite* craft = MaidSprayer::Spawn(x, y, up ? kCornerBottom : kCornerTop, stopMs);
  if (up) craft->SetAngle(kHalfTurn);
  craft->SetUserValue(kPropSpinSide, spinSide);
}

void ZeltanaSpinCraft::Fire(Sprite* craft, float dt) {
  const float turn = craft->GetUserValue(kPropSpinSide) == 0 ? kSpinRate : -kSpinRate;
  craft->SetAngle(craft->GetAngle() + turn * dt);
  const int32_t now = g_engine->GetTimeMs();
  if (now - craft->GetTag() <= 100 + 100 * g_difficulty) return;
  craft->SetTag(now);
  const float a = craft->GetAngle();
  for (float arm : {a, a + kArm, a - kArm}) shots_->Spawn(craft->GetX(), craft->GetY(), arm);
}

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
EnginePtr<ZeltanaSpinCraft> CreateZeltanaSpinCraft() { return CreateObject<ZeltanaSpinCraft>(); }
EnginePtr<ZeltanaCatParade> CreateZeltanaCatParade() { return CreateObject<ZeltanaCatParade>(); }
