/*
 * A slime summoned by quilla's boss starts invisible and untouchable, fades in, then fires its
 * rings and finally sinks off the screen. Its state lives in the sprite itself: the rings it has
 * left and the next ring's turn are user values, and the tag holds the time of its last ring.
 * Spawn sets all three before the slime is enlisted, because Update reads them on every frame.
 */
#include "stages/quilla/quilla_slime.h"

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/quilla/quilla_kinds.h"

namespace {

constexpr int kPropRingsLeft = kPropLocal60;
constexpr int kPropRingTurn = kPropLocal76;  // thousandths of a radian
constexpr int kRings = 5;
constexpr int kEasyRingCut = 2;
constexpr int kRingBullets = 20;
constexpr float kRingStep = 0.2616667f;  // a 24th of the turn: the ring leaves a gap of four
constexpr int kRingTurnBack = 500;
constexpr int kRingEveryMs = 100;
constexpr float kFadeRate = 200;
constexpr float kDropSpeed = 200;

}  // namespace

void StartSlimeBurst(const char* effect, float x, float y, float intensity, IUnknown* listener) {
  // The direction range from −3.14 to 3.14 spreads the particles over the whole circle around (x,
  // y).
  StartEmitter({.effect = effect, .image = "part", .layer = 15, .perEmit = 3, .interval = 20, .count = 24,
                .growth = 50, .intensity = intensity, .fade = 120, .lifetime = 1500, .sizeMin = 80, .sizeMax = 100,
                .colour = 0x32FF75, .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 60, .speedMax = 100},
               x, y, listener);
}

QuillaSlime::QuillaSlime() : EnemyController(kQuillaSlime, CreateKitShot(kQuillaSlimeRingShot)) {}

void QuillaSlime::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> slime = NewBody(x, y);
  slime->SetAngle(angle);
  StartSlimeBurst("part", x, y, slime->Random() * 50 + 50, Identity());
  slime->SetCollisionKind(kCollideNone);
  // The turn is stored as an int in thousandths of a radian, from 6280 up to 12560, which is about
  // one to two full turns.
  slime->SetUserValue(kPropRingTurn, static_cast<int>(random_->NextFloat() * 6280 + 6280));
  // Each difficulty step removes two rings: at difficulty 0 it fires 5 rings, and at difficulty 1
  // it fires 3.
  slime->SetUserValue(kPropRingsLeft, kRings - kEasyRingCut * g_difficulty);
  slime->SetTransparency(100);
  // The tag counts as its last ring time, so the first ring can come no sooner than 100 ms after
  // spawn.
  slime->SetTag(g_engine->GetTimeMs());
  slime->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(slime.Get());
}

bool QuillaSlime::Update(Sprite* slime, float dt) {
  float transparency = slime->GetTransparency();
  // Transparency falls by 200 per second, so it goes from 100 down to 1 or less in about half a
  // second.
  if (transparency > 1) {
    transparency -= kFadeRate * dt;
    slime->SetTransparency(transparency);
  }
  // It becomes opaque and solid only once the fade is done, and rings start only then, so no
  // bullet leaves a slime that can't be hit.
  if (transparency <= 1) {
    const int now = g_engine->GetTimeMs();
    if (slime->GetUserValue(kPropRingsLeft) > 0 && now - slime->GetTag() > kRingEveryMs) {
      slime->SetTag(now);
      // For example, a stored 7000 becomes 7.0 rad, and bullet i of the ring goes out at 7.0 + i ×
      // 0.2617.
      const float turn = static_cast<float>(slime->GetUserValue(kPropRingTurn)) * 0.001f;
      for (int i = 0; i < kRingBullets; ++i) {
        shots_->Spawn(slime->GetX(), slime->GetY(), static_cast<float>(i) * kRingStep + turn);
      }
      // The next ring turns half a radian back: for example, 7000 becomes 6500.
      slime->SetUserValue(kPropRingTurn, slime->GetUserValue(kPropRingTurn) - kRingTurnBack);
      slime->SetUserValue(kPropRingsLeft, slime->GetUserValue(kPropRingsLeft) - 1);
    }
    slime->SetTransparency(0);
    slime->SetCollisionKind(kCollideEnemyBody);
  }
  // It stands still until its last ring is fired, then sinks at 200 px per second.
  if (slime->GetUserValue(kPropRingsLeft) == 0) slime->SetY(slime->GetY() + kDropSpeed * dt);
  // It returns false once IsOffScreen reports a nonzero value, and that ends this slime's updates.
  return slime->IsOffScreen() == 0;
}

EnginePtr<QuillaSlime> CreateQuillaSlime() { return CreateObject<QuillaSlime>(); }
