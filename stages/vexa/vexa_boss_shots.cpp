/*
 * Implements vexa's boss shots: green arrows that come back once, clones that fade in and fire
 * rings and aimed shots, and pizzas that spread out, orbit a fixed centre and fire. Each is a
 * controller whose Update runs per sprite every frame and returns false to remove that sprite.
 * Per-sprite timing is kept in the tag and the user values. The pizzas also read
 * g_vexaPizzaActive, which the boss sets at step 1 and clears at later steps.
 */
#include "stages/vexa/vexa_boss_shots.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/vexa/vexa_kinds.h"

// Shared with the boss file; while it is 0, every pizza is removed at its next update.
uint8_t g_vexaPizzaActive = 0;

namespace {

// ---- clones ----
constexpr float kCloneFadeRate = 250;
constexpr int kCloneArmMs = 1000;
constexpr int kCloneVolleyMs = 5000;
constexpr int kCloneFirstVolleyMs = 2000;
constexpr int kRingBullets = 12;
// Twelve steps of 0.5233 cover about a full turn, so each volley is one ring all round.
constexpr float kRingStep = 0.5233334f;
constexpr float kRingSpeed = 70;
constexpr float kAimedSpeeds[] = {150, 250, 350};

// ---- pizzas ----
constexpr int kPropCentreX = kPropLocal87;
constexpr int kPropCentreY = kPropLocal88;
constexpr int kAnchorBottom = 5;
constexpr int kSpreadFromMs = 2000;
constexpr int kSpreadToMs = 3500;
constexpr int kOrbitFromMs = 4000;
constexpr float kSpreadSpeed = 120;
// This is both how far a spreading pizza may move from its spawn point and the radius of its
// orbit.
constexpr float kOrbitRadius = 80;
constexpr float kOrbitX = 400, kOrbitY = 200;
constexpr float kOrbitSlowness = 3.1f;  // the angle grows by dt / this
constexpr int kFanBullets = 8;
constexpr float kFanFirst = 2.7f;
constexpr float kFanStep = 0.11f;
constexpr float kFanReach = 100;

}  // namespace

// ---- arrows -------------------------------------------------------------------------

VexaGreenArrowShot::VexaGreenArrowShot() : KitShot(kVexaGreenArrowShot) {}

bool VexaGreenArrowShot::Update(Sprite* arrow, float dt) {
  if (KitShot::Update(arrow, dt)) return true;
  // An arrow comes back only if its frame is not 0, and the returning arrow has frame 0, so each
  // arrow turns back at most once.
  if (arrow->GetFrame() != 0) SpawnLook(arrow->GetX(), arrow->GetY(), arrow->GetAngle() + kHalfTurn, 0);
  return false;
}

// ---- clones -------------------------------------------------------------------------

VexaCloneShot::VexaCloneShot()
    : EnemyController(kVexaClone, {CreateKitShot(kVexaGreenShot), CreateKitShot(kVexaGreenShot2)}) {}

void VexaCloneShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> clone = NewBody(x, y);
  clone->SetCollisionKind(kCollideNone);  // not before it is armed
  clone->SetAngle(angle);
  clone->SetTransparency(100);
  const int now = g_engine->GetTimeMs();
  // Backdating the clock by 3000 ms makes the first volley come 2000 ms after spawn; later volleys
  // follow every 5000 ms.
  clone->SetTag(now - (kCloneVolleyMs - kCloneFirstVolleyMs));
  clone->SetUserValue(kPropSpawnTime, now);
  Enlist(clone.Get());
}

bool VexaCloneShot::Update(Sprite* clone, float dt) {
  FadeIn(clone, 1, kCloneFadeRate, dt);
  const int now = g_engine->GetTimeMs();
  // The clone collides with nothing until 1000 ms after spawn.
  if (now - clone->GetUserValue(kPropSpawnTime) > kCloneArmMs) clone->SetCollisionKind(kCollideEnemyBody);
  if (now - clone->GetTag() > kCloneVolleyMs) {
    const float x = clone->GetX(), y = clone->GetY();
    float a = 0;
    for (int i = 0; i < kRingBullets; ++i) {
      moreShots_->Spawn(x, y, a, kRingSpeed);
      a += kRingStep;
    }
    // Aimed when fired; level with the player they keep heading 0.
    for (float speed : kAimedSpeeds) {
      float heading = 0;
      AimAt(x, y, g_playerX, g_playerY, heading);
      shots_->Spawn(x, y, heading, speed);
    }
    clone->SetTag(now);
  }
  return clone->IsOffScreen() == 0;
}

// ---- pizzas -------------------------------------------------------------------------

VexaPizza::VexaPizza()
    : EnemyController(kVexaPizza, {CreateKitShot(kVexaPizzaArrowShot), CreateKitShot(kVexaPizzaShot)}) {}

void VexaPizza::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> pizza = NewBody(x, y);
  pizza->SetAngle(angle);
  pizza->SetAnchor(kAnchorBottom);
  // The spawn point is stored as the centre that the spread distance is measured from.
  pizza->SetUserValue(kPropCentreX, static_cast<int32_t>(x));
  pizza->SetUserValue(kPropCentreY, static_cast<int32_t>(y));
  const int now = g_engine->GetTimeMs();
  pizza->SetTag(now);  // its last volley: none yet
  pizza->SetUserValue(kPropSpawnTime, now);
  Enlist(pizza.Get());
}

bool VexaPizza::Update(Sprite* pizza, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - pizza->GetUserValue(kPropSpawnTime);
  float a = pizza->GetAngle();
  // Between 2000 and 3500 ms the pizza moves along its angle at 120 px/s until it is 80 px out,
  // which takes about 0.67 s.
  if (age > kSpreadFromMs && age < kSpreadToMs) {
    const float dx = pizza->GetX() - static_cast<float>(pizza->GetUserValue(kPropCentreX));
    const float dy = pizza->GetY() - static_cast<float>(pizza->GetUserValue(kPropCentreY));
    if (std::sqrt(dx * dx + dy * dy) <= kOrbitRadius) {
      pizza->SetY(pizza->GetY() - std::cos(a) * kSpreadSpeed * dt);
      pizza->SetX(pizza->GetX() - std::sin(a) * kSpreadSpeed * dt);
    }
  }
  // From 4000 ms the position is set directly on a circle of radius 80 about (400, 200). The angle
  // grows 1/3.1 rad per second, so one turn takes about 19.5 s.
  if (age > kOrbitFromMs) {
    a += dt / kOrbitSlowness;
    pizza->SetAngle(a);
    pizza->SetY(kOrbitY - std::cos(a) * kOrbitRadius);
    pizza->SetX(kOrbitX - std::sin(a) * kOrbitRadius);
    // Volleys come every 480 ms at difficulty 0, and 250 ms slower for each step of g_difficulty.
    if (now - pizza->GetTag() > 480 + 250 * g_difficulty) {
      pizza->SetTag(now);
      const float x = pizza->GetX(), y = pizza->GetY();
      shots_->Spawn(x, y, a);
      float off = kFanFirst;
      for (int i = 0; i < kFanBullets; ++i) {
        // The offsets 2.7 to 3.47 straddle half a turn, so the fan of eight sits about 100 px
        // beyond the pizza, away from the orbit centre.
        moreShots_->Spawn(x + std::sin(a + off) * kFanReach, y + std::cos(a + off) * kFanReach, a + off);
        off += kFanStep;
      }
    }
  }
  // The boss has called them off: they go without a burst or a drop.
  return g_vexaPizzaActive != 0;
}

EnginePtr<VexaGreenArrowShot> CreateVexaGreenArrowShot() { return CreateObject<VexaGreenArrowShot>(); }
EnginePtr<VexaCloneShot> CreateVexaCloneShot() { return CreateObject<VexaCloneShot>(); }
EnginePtr<VexaPizza> CreateVexaPizza() { return CreateObject<VexaPizza>(); }
