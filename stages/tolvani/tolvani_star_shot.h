// Tolvani's boss stars: they fade in and spin in place, and fly by the legs
// of their row, each leg a window of their age with a speed (backward when
// below 0) and the picture they show; some turn once on the player. Their
// flight direction is kept in the tag, in thousandths of a radian.
#pragma once

#include <array>
#include <cstdint>

#include "stages/kit/enemies/enemy_controller.h"

struct StarLeg {
  int32_t fromMs;  // fromMs < age < toMs
  int32_t toMs;
  float speed;     // px/s along the direction; below 0 back along it
  int frame = -1;  // the picture it shows during the leg; -1 keeps its own
};

struct StarFlight {
  ShotKind logs;
  int layer;
  int damage;
  bool lastingOnStandard = false;  // standard: a lasting beam-kind bullet; easy: a plain one
  std::array<StarLeg, 3> legs;     // a leg with toMs 0 is none
  int32_t reAimAfterMs = 0;        // 0: it never turns
  float reAimAboveY = 0;           // it turns only while above this line
};

class TolvaniStarShot : public EnemyShotController {
 public:
  explicit TolvaniStarShot(const StarFlight& flight);

  // One star at (x, y) that will fly along `direction` (0 down the screen).
  void Spawn(float x, float y, float direction, int frame);

 protected:
  bool Update(Sprite* star, float dt) override;
  BulletHitForm HitForm() const override;

 private:
  const StarFlight& flight_;
};

EnginePtr<TolvaniStarShot> CreateTolvaniStarShot(const StarFlight& flight);
