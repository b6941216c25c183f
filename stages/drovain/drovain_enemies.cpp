/*
 * Implements three drovain enemies on kit base classes, each adding only its setup and a Fire
 * override. The clown fires fans timed by its tag, the fizzal fires one beam along its own angle,
 * and the apple fires a single double ring gated by a user-value marker. g_difficulty lengthens
 * the clown's gap and cuts the apple's ring.
 */
#include "stages/drovain/drovain_enemies.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/drovain/drovain_kinds.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

// ---- clowns ----
constexpr VerticalSinkerRow kClownSink{.speed = 200};
constexpr int kVolleyMs = 1500;
constexpr int kEasyVolleyExtraMs = 1000;
// About 30°: with k from 0 to 2, each fan's outer shots sit 60° either side of the base direction.
constexpr float kFanStep = 0.5233334f;
constexpr float kFastSpeed = 100;
constexpr float kSlowSpeed = 80;

// ---- fizzals ----
constexpr float kFizzalBeamMs = 2000;

// ---- apples ----
// The middle apple's ring: 3 still to fire, 2 once fired.
constexpr int kPropRing = kPropLocal60;
constexpr int kRingDue = 3;
constexpr int kRingFired = 2;
constexpr int kMiddle = 2;
constexpr int kRingMs = 2000;
constexpr int kRingDirections = 11;
constexpr int kEasyFewerDirections = 4;
constexpr float kRingSpeed = 100;

}  // namespace

DrovainClown::DrovainClown() : VerticalSinker(kDrovainClown, kClownSink, CreateKitShot(kDrovainClownShot)) {}

void DrovainClown::Spawn(float x, float y) {
  EnginePtr<Sprite> clown = NewBody(x, y);
  clown->SetTag(g_engine->GetTimeMs());
  Enlist(clown.Get());
}

// Four fans of three: fast and slow bullets down and up; the middle
// directions carry two of each.
void DrovainClown::Fire(Sprite* clown) {
  const int now = g_engine->GetTimeMs();
  // The tag is set at spawn, so even the first fan waits the full 1500 ms plus 1000 ms per
  // g_difficulty.
  if (now - clown->GetTag() <= kVolleyMs + kEasyVolleyExtraMs * g_difficulty) return;
  const float x = clown->GetX(), y = clown->GetY();
  // Three steps, two bases and four shots each make 24 bullets a volley.
  for (int k = 0; k < 3; ++k) {
    const float a = static_cast<float>(k) * kFanStep;
    for (float base : {0.0f, kHalfTurn}) {
      shots_->SpawnLook(x, y, base + a, 0, kFastSpeed);
      shots_->SpawnLook(x, y, base - a, 0, kFastSpeed);
      shots_->SpawnLook(x, y, base + a, 1, kSlowSpeed);
      shots_->SpawnLook(x, y, base - a, 1, kSlowSpeed);
    }
  }
  clown->SetTag(now);
}

DrovainFizzal::DrovainFizzal()
    : FadingShooter(kDrovainFizzal, kDrovainFizzalFades, CreateTwoPartBeam(kDrovainFizzalBeam)) {}

void DrovainFizzal::Equip(Sprite* fizzal) {
  fizzal->SetMirrorX(VARIANT_TRUE);
  fizzal->SetMirrorY(VARIANT_TRUE);
  fizzal->SetTag(0);
}

// Along its own facing: the beam never turns to the player.
void DrovainFizzal::Fire(Sprite* fizzal) {
  shots_->Spawn(fizzal->GetX(), fizzal->GetY(), fizzal->GetAngle(), kFizzalBeamMs);
}

DrovainApple::DrovainApple() : FormationRoute(kDrovainApple, kDrovainAppleRoute, CreateKitShot(kDrovainAppleShot)) {}

// Only place 2 gets the due mark 3; every other apple gets 0, which Fire turns away, so those
// apples never ring.
void DrovainApple::Equip(Sprite* apple, int place) { apple->SetUserValue(kPropRing, place == kMiddle ? kRingDue : 0); }

// A flat ring and a tall one, from the same point.
void DrovainApple::Fire(Sprite* apple) {
  // Fire returns early until the apple is over 2000 ms old; after that the marker limits it to one
  // ring.
  if (g_engine->GetTimeMs() - apple->GetUserValue(kPropSpawnTime) <= kRingMs) return;
  if (apple->GetUserValue(kPropRing) != kRingDue) return;
  const float x = apple->GetX(), y = apple->GetY();
  // 11 directions less 4 per g_difficulty: 11, 7 and 3 at difficulty 0, 1 and 2.
  const int n = kRingDirections - kEasyFewerDirections * g_difficulty;
  for (int k = 0; k < n; ++k) {
    const float a = static_cast<float>(k) * kFullTurn / static_cast<float>(n);
    // Each direction gets two shots that differ only in the last argument, so n directions make 2n
    // shots, 22 at n 11.
    shots_->SpawnSquashed(x, y, a, kRingSpeed, 0);
    shots_->SpawnSquashed(x, y, a, kRingSpeed, 1);
  }
  apple->SetUserValue(kPropRing, kRingFired);
}

EnginePtr<DrovainClown> CreateDrovainClown() { return CreateObject<DrovainClown>(); }
EnginePtr<DrovainFizzal> CreateDrovainFizzal() { return CreateObject<DrovainFizzal>(); }
EnginePtr<DrovainApple> CreateDrovainApple() { return CreateObject<DrovainApple>(); }
