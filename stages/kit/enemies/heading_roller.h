// The heading roller: a body that fades in, spins and rolls across the
// screen along a heading kept in thousandths of a radian, streaming bullets
// on its own clock, until it is off the screen. A kind's row gives the
// numbers; its class says what a volley is and whether it halts on the way.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/enemy_controller.h"

struct RollerRow {
  float fadeRate = 250;  // transparency per second, from 100 down
  float spin = 1;        // rad/s of the picture
  float speed = 200;     // px/s along the heading
  int looks = 0;         // more than 0: the frame is drawn among this many at the spawn
  int volleyMs = 0;      // a volley once more than this (+ easy extra × g_difficulty) has passed
  int volleyEasyExtra = 0;
};

template <class Shots>
class HeadingRoller : public EnemyController<Shots> {
 public:
  // One roller at (x, y) that will roll along `heading` (0 down the screen).
  void Spawn(float x, float y, float heading) {
    EnginePtr<Sprite> body = this->NewBody(x, y);
    if (row_.looks > 0) body->SetFrame(static_cast<int>(body->Random() * static_cast<float>(row_.looks)));
    body->SetAngle(0);
    body->SetTransparency(100);
    body->SetUserValue(kPropHeading, static_cast<int32_t>(heading * 1000));
    const int32_t now = g_engine->GetTimeMs();
    body->SetTag(now);
    body->SetUserValue(kPropSpawnTime, now);
    Equip(body.Get());
    this->Enlist(body.Get());
  }

 protected:
  HeadingRoller(const EnemyKind& kind, const RollerRow& row, EnginePtr<Shots> shots)
      : EnemyController<Shots>(kind, std::move(shots)), row_(row) {}

  // At the spawn: the kind's own values.
  virtual void Equip(Sprite* /*body*/) {}
  // Whether it rolls now (at `age` ms); a halt that ends with a volley rolls
  // on in the same frame.
  virtual bool Rolls(Sprite* /*body*/, int32_t /*age*/) const { return true; }
  // Whether its clock may fire now.
  virtual bool MayFire(Sprite* /*body*/, int32_t /*age*/) const { return true; }
  virtual void Volley(Sprite* body) = 0;

  bool Update(Sprite* body, float dt) final {
    FadeIn(body, 1, row_.fadeRate, dt);
    body->SetAngle(body->GetAngle() + row_.spin * dt);
    const int32_t now = g_engine->GetTimeMs();
    const int32_t age = now - body->GetUserValue(kPropSpawnTime);
    const bool rolled = Rolls(body, age);
    if (rolled) Roll(body, dt);
    if (now - body->GetTag() > row_.volleyMs + row_.volleyEasyExtra * g_difficulty && MayFire(body, age)) {
      body->SetTag(now);
      Volley(body);
    }
    if (!rolled && Rolls(body, age)) Roll(body, dt);
    return body->IsOffScreen() == 0;
  }

  static float Heading(Sprite* body) { return static_cast<float>(body->GetUserValue(kPropHeading)) * 0.001f; }

 private:
  // The heading's step as the game writes it: x by −cos(h + 1.57), y by sin(h + 1.57).
  void Roll(Sprite* body, float dt) const {
    const float h = Heading(body);
    body->SetX(body->GetX() - std::cos(h + kQuarterTurn) * row_.speed * dt);
    body->SetY(body->GetY() + std::sin(h + kQuarterTurn) * row_.speed * dt);
  }

  static constexpr int kPropHeading = kPropLocal76;

  const RollerRow& row_;
};
