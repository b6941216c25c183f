// The fading stationary shooter: a body that stands where it is spawned,
// fades in, can be hit only while shown, fires, fades out and is gone. A
// kind's row gives the fades and the firing time; its class says what it
// fires.
#pragma once

#include <cstdint>
#include <utility>

#include "game/codes.h"
#include "game/collision.h"
#include "stages/kit/enemies/enemy_controller.h"

struct FadingShooterRow {
  float fadeRate = 100;    // transparency per second while younger than fadeInUntil
  int fadeInUntilMs = 2000;
  float fadeInFloor = 1;     // the fade stops once at or below this
  // True: hittable from the moment the fade-in reaches its floor (then fully
  // shown) to the end. False: hittable in every frame that finds it more
  // shown than `hittableBelow`.
  bool hittableOnceShown = false;
  float hittableBelow = 50;
  int fireAtMs = 2000;       // it fires once, in the first frame older than this; -1: the kind's own rule
  int fadeOutFromMs = 4000;
  float fadeOutRate = 100;
  float goneAbove = 95;      // removed once fading out and more transparent than this
};

template <class Shots>
class FadingShooter : public EnemyController<Shots> {
 public:
  // One shooter at (x, y) facing `angle`.
  void Spawn(float x, float y, float angle = 0) {
    EnginePtr<Sprite> body = this->NewBody(x, y);
    body->SetAngle(angle);
    body->SetCollisionKind(kCollideNone);
    body->SetTransparency(100);
    body->SetUserValue(kPropArmed, 1);
    body->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
    Equip(body.Get());
    this->Enlist(body.Get());
  }

 protected:
  FadingShooter(const EnemyKind& kind, const FadingShooterRow& row, EnginePtr<Shots> shots)
      : EnemyController<Shots>(kind, std::move(shots)), row_(row) {}

  virtual void Equip(Sprite* /*body*/) {}
  // Its one volley; with fireAtMs -1, FireByAge instead, every frame with its age.
  virtual void Fire(Sprite* /*body*/) {}
  virtual void FireByAge(Sprite* /*body*/, int32_t /*age*/) {}

  bool Update(Sprite* body, float dt) final {
    if (!row_.hittableOnceShown) {
      body->SetCollisionKind(body->GetTransparency() < row_.hittableBelow ? kCollideEnemyBody : kCollideNone);
    }
    const int32_t age = g_engine->GetTimeMs() - body->GetUserValue(kPropSpawnTime);
    if (age < row_.fadeInUntilMs) FadeInStep(body, dt);
    if (row_.fireAtMs < 0) {
      FireByAge(body, age);
    } else if (age > row_.fireAtMs && body->GetUserValue(kPropArmed) == 1) {
      body->SetUserValue(kPropArmed, 0);
      Fire(body);
    }
    if (age <= row_.fadeOutFromMs) return true;
    body->SetTransparency(body->GetTransparency() + row_.fadeOutRate * dt);
    return body->GetTransparency() <= row_.goneAbove;
  }

  // 1 until it has fired.
  static constexpr int kPropArmed = kPropLocal60;

 private:
  void FadeInStep(Sprite* body, float dt) const {
    float transparency = body->GetTransparency();
    if (transparency > row_.fadeInFloor) {
      transparency -= row_.fadeRate * dt;
      body->SetTransparency(transparency);
    }
    if (row_.hittableOnceShown) {
      if (transparency <= row_.fadeInFloor) {
        body->SetCollisionKind(kCollideEnemyBody);
        body->SetTransparency(0);
      }
    } else if (transparency <= 0) {
      body->SetTransparency(0);
    }
  }

  const FadingShooterRow& row_;
};
