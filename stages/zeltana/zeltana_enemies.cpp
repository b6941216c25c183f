#include "stages/zeltana/zeltana_enemies.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace {

constexpr float kSlideSpeed = 250;
constexpr int32_t kStandMs = 4000;
constexpr int32_t kFireFromMs = 1000;  // after the stop begins
constexpr float kBottomExit = 650;
constexpr float kTopExit = -50;
// Placements fold on the game's fixed screen, not the engine's size.
constexpr float kFoldWidth = 800;
constexpr float kFoldHeight = 600;

constexpr int kPropStopMs = kPropLocal75;
constexpr int kPropHeading = kPropLocal61;  // 1 down; anything else up
constexpr int kPropSpinSide = kPropLocal74;
constexpr int kDown = 1;

// kPropDirection of the side cats: 1 fires right, 0 fires left.
constexpr int kFiresLeft = 0;
constexpr int kFiresRight = 1;
constexpr float kRightSprayTop = 2.07f;
constexpr float kLeftSprayTop = 5.21f;
constexpr float kSprayHeight = 20;

constexpr float kSpinRate = 1;
constexpr float kArm = 2.0933335f;  // a third of the turn, as the game writes it

// The parade's rings, counted down from 3 on the first and last cat.
constexpr int kPropRingStep = kPropLocal60;
constexpr int kFirstRing = 3;
constexpr int kRings = 2;
constexpr int32_t kRingEveryMs = 2000;
constexpr int kParadeLast = 4;

}  // namespace

// ---- the shared mover ---------------------------------------------------------------

ZeltanaStopAndFire::ZeltanaStopAndFire(const EnemyKind& kind, const ShotRow& shots)
    : EnemyController(kind, CreateKitShot(shots)) {}

EnginePtr<Sprite> ZeltanaStopAndFire::NewStopper(float x, float y, bool down, int32_t upMark, int32_t stopMs) {
  EnginePtr<Sprite> body = NewBody(x, y);
  const int32_t now = g_engine->GetTimeMs();
  body->SetUserValue(kPropSpawnTime, now);
  body->SetUserValue(kPropStopMs, stopMs);
  body->SetUserValue(kPropHeading, down ? kDown : upMark);
  body->SetTag(now);  // its last volley: none yet
  return body;
}

bool ZeltanaStopAndFire::Update(Sprite* body, float dt) {
  const int32_t age = g_engine->GetTimeMs() - body->GetUserValue(kPropSpawnTime);
  const int32_t stop = body->GetUserValue(kPropStopMs);
  const bool down = body->GetUserValue(kPropHeading) == kDown;
  if (age < stop || age > stop + kStandMs) body->SetY(body->GetY() + (down ? kSlideSpeed : -kSlideSpeed) * dt);
  if (stop + kFireFromMs < age && age < stop + kStandMs) Fire(body, dt);
  return down ? body->GetScreenY() <= kBottomExit : body->GetScreenY() >= kTopExit;
}

// ---- side cats -----------------------------------------------------------------------

ZeltanaSideCat::ZeltanaSideCat() : ZeltanaStopAndFire(kZeltanaSideCat, kZeltanaSideCatShot) {}

void ZeltanaSideCat::Spawn(float x, float y, int placement, int32_t stopMs) {
  const bool right = placement == 1 || placement == 3;
  const bool up = placement >= 2;
  EnginePtr<Sprite> cat = NewStopper(right ? kFoldWidth - x : x, up ? kFoldHeight - y : y, !up, 0, stopMs);
  if (right) cat->SetMirrorX(VARIANT_TRUE);
  cat->SetUserValue(kPropDirection, right ? kFiresLeft : kFiresRight);
  Enlist(cat.Get());
}

void ZeltanaSideCat::Fire(Sprite* cat, float /*dt*/) {
  const int32_t now = g_engine->GetTimeMs();
  if (now - cat->GetTag() <= 20 + 30 * g_difficulty) return;
  const bool right = cat->GetUserValue(kPropDirection) == kFiresRight;
  const float heading = (right ? kRightSprayTop : kLeftSprayTop) - cat->Random();
  const float y = cat->GetY() + kSprayHeight / 2 - kSprayHeight * cat->Random();
  shots_->Spawn(cat->GetX(), y, heading);
  cat->SetTag(now);
  cat->Pulse();
}

// ---- spin craft ----------------------------------------------------------------------

ZeltanaSpinCraft::ZeltanaSpinCraft() : ZeltanaStopAndFire(kZeltanaSpinCraft, kZeltanaDAmmoShot) {}

void ZeltanaSpinCraft::Spawn(float x, float y, int entry, int spinSide, int32_t stopMs) {
  if (entry == kSpinEitherWay) entry = random_->NextFloat() * 10 < 5 ? kSpinDown : kSpinUp;
  const bool up = entry == kSpinUp;
  constexpr int32_t kUpMark = 2;
  EnginePtr<Sprite> craft = NewStopper(x, up ? kFoldHeight - y : y, !up, kUpMark, stopMs);
  if (up) craft->SetAngle(kHalfTurn);
  craft->SetUserValue(kPropSpinSide, spinSide);
  Enlist(craft.Get());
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

EnginePtr<ZeltanaSideCat> CreateZeltanaSideCat() { return CreateObject<ZeltanaSideCat>(); }
EnginePtr<ZeltanaSpinCraft> CreateZeltanaSpinCraft() { return CreateObject<ZeltanaSpinCraft>(); }
EnginePtr<ZeltanaCatParade> CreateZeltanaCatParade() { return CreateObject<ZeltanaCatParade>(); }
