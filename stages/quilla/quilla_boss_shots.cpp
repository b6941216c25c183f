/*
 * Runs the quilla boss's slime bullets and the hands they turn into. QuillaSlimeShot holds a
 * QuillaHandShot controller given by the factory. A slime flies straight until it first leaves the
 * fixed 800 × 600 field, then records that edge and the time in its tag. More than 2 s later, it
 * spawns one hand beyond that edge, turned to match it, and drops itself. Hands never move: each
 * grows its height scale from 1 to 100 and later shrinks, and it is dropped once the scale is
 * under 5.
 */
#include "stages/quilla/quilla_boss_shots.h"

#include <algorithm>
#include <utility>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// The slime bullets take kBurst as their hit form; the hands use kHandLogs with kSoundOnly.
ShotKind EnemyOneShotLogs(BulletHitForm form) {
  return {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated", form};
}
const ShotKind kHandLogs{"boss computer shot02:spread_ammo initialized and started",
                         "boss computer shot02:spread_ammo terminated", BulletHitForm::kSoundOnly};

constexpr int kHandLayer = 66;
constexpr int kHandDamage = 15;
constexpr int kAnchorBottomCentre = 5;
constexpr float kHandGrowRate = 200;  // percent of its length a second
constexpr int kHandFullUntilMs = 2000;
constexpr int kHandShrinkFromMs = 3000;
// Shrinking at the same 200 a second takes a full hand below 5 in about 0.48 s, so it is gone by
// roughly 3.5 s.
constexpr float kHandGoneBelow = 5;

// The slime bullet: 1 flying, 0 stuck; the edge it stuck at (10 until then).
constexpr int kPropFlying = kPropLocal60;
constexpr int kPropEdge = kPropLocal74;
enum Edge : int { kEdgeLeft = 0, kEdgeRight = 1, kEdgeTop = 2, kEdgeBottom = 3, kEdgeNone = 10 };
constexpr int kSlimeDamage = 30;
constexpr float kSlimeSpeed = 100;
constexpr int kHandAfterMs = 2000;
// The fixed field the slime bullets stick at, whatever the screen's size.
constexpr float kFieldWidth = 800;
constexpr float kFieldHeight = 600;

}  // namespace

QuillaHandShot::QuillaHandShot() : EnemyShotController(kHandLogs) {}

void QuillaHandShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> hand = g_engine->CreateSprite("quilla_hand01", kHandLayer);
  hand->SetX(x);
  hand->SetY(y);
  hand->SetAngle(angle);
  hand->SetCollisionKind(kCollideEnemyBeam);
  hand->SetUserValue(kPropDamage, kHandDamage);
  hand->SetUserValue(kPropStatusEffect, kStatusWeak);
  // The hand starts at a scale of 1, so it grows from almost nothing.
  hand->SetScaleY(1);
  hand->SetAnchor(kAnchorBottomCentre);
  hand->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(hand.Get());
}

// It reaches full length in half a second, stays, and from 3 s shrinks away.
bool QuillaHandShot::Update(Sprite* hand, float dt) {
  const int age = g_engine->GetTimeMs() - hand->GetUserValue(kPropSpawnTime);
  // Growth happens only during the first 2000 ms, and never pushes the scale past 100.
  if (age < kHandFullUntilMs && hand->GetScaleY() < 100) {
    hand->SetScaleY(std::min(100.0f, hand->GetScaleY() + kHandGrowRate * dt));
  }
  if (age > kHandShrinkFromMs && hand->GetScaleY() > kHandGoneBelow) {
    hand->SetScaleY(hand->GetScaleY() - kHandGrowRate * dt);
  }
  // A hand is dropped only when it is past 3 s and its scale is under 5.
  return !(age > kHandShrinkFromMs && hand->GetScaleY() < kHandGoneBelow);
}

QuillaSlimeShot::QuillaSlimeShot(EnginePtr<QuillaHandShot> hands)
    : EnemyShotController(EnemyOneShotLogs(BulletHitForm::kBurst)), hands_(std::move(hands)) {
  // This generator is used only for the reach of each hand.
  random_ = g_engine->CreateRandom();
}

void QuillaSlimeShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> slime = g_engine->CreateSprite("slime_ammo", 40);
  slime->SetX(x);
  slime->SetY(y);
  slime->SetAngle(angle);
  slime->SetCollisionKind(kCollideEnemyShot);
  slime->SetUserValue(kPropDamage, kSlimeDamage);
  slime->SetUserValue(kPropFlying, 1);
  slime->SetUserValue(kPropEdge, kEdgeNone);
  // The tag first holds the spawn time; when the slime sticks, it is rewritten to the time it
  // stuck.
  slime->SetTag(g_engine->GetTimeMs());
  slime->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(slime.Get());
}

// It has no off-screen end: it goes only through its hand.
bool QuillaSlimeShot::Update(Sprite* slime, float dt) {
  if (slime->GetUserValue(kPropFlying) == 1) {
    StepAlong(slime, slime->GetAngle(), kSlimeSpeed * dt);
    const float x = slime->GetX(), y = slime->GetY();
    // The test runs after the step, so a slime sticks already just past the edge it crossed.
    if (x < 0 || x > kFieldWidth || y < 0 || y > kFieldHeight) {
      // A later test overrides an earlier one: through a corner the top or
      // bottom wins.
      int edge = kEdgeNone;
      if (x < 0) edge = kEdgeLeft;
      if (x > kFieldWidth) edge = kEdgeRight;
      if (y < 0) edge = kEdgeTop;
      if (y > kFieldHeight) edge = kEdgeBottom;
      slime->SetUserValue(kPropEdge, edge);
      // The 2 s wait for the hand counts from this moment.
      slime->SetTag(g_engine->GetTimeMs());
      slime->SetUserValue(kPropFlying, 0);
    }
  }
  // The slime stays while it is flying, or for up to 2000 ms after it sticks.
  if (slime->GetUserValue(kPropFlying) != 0 || g_engine->GetTimeMs() - slime->GetTag() <= kHandAfterMs) return true;
  // The hand's foot stands 50 to 100 px beyond where the slime stuck.
  const float reach = 50 + 50 * random_->NextFloat();
  const float x = slime->GetX(), y = slime->GetY();
  switch (slime->GetUserValue(kPropEdge)) {
    case kEdgeLeft:
      // A slime stuck at x = -3 puts the hand's foot somewhere between x = -53 and -103.
      hands_->Spawn(x - reach, y, 4.71f);
      break;
    case kEdgeRight:
      hands_->Spawn(x + reach, y, 1.57f);
      break;
    case kEdgeTop:
      hands_->Spawn(x, y - reach, 3.14f);
      break;
    // Only the bottom edge reaches the default, because a slime stops flying only after one of the
    // four edges is recorded.
    default:
      hands_->Spawn(x, y + reach, 0);
      break;
  }
  // The slime is dropped in the same frame that its hand appears.
  return false;
}

EnginePtr<QuillaSlimeShot> CreateQuillaSlimeShot() {
  return CreateObject<QuillaSlimeShot>(CreateObject<QuillaHandShot>());
}
