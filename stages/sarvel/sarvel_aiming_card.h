// The cards of the sarvel boss's orb salvos: they burst out of the orb for
// 0.3 s, hang while their picture turns through seven frames, take aim at
// the player and move for 0.2 s, hang again, then take a second aim at 2.7 s
// and fly on straight.
#pragma once

#include "stages/kit/enemies/enemy_controller.h"

class SarvelAimingCard final : public EnemyShotController {
 public:
  SarvelAimingCard();
  // One card at (x, y) along the angle (0 down the screen) at `speed` px/s.
  void Spawn(float x, float y, float angle, float speed);

 protected:
  bool Update(Sprite* card, float dt) override;
};

EnginePtr<SarvelAimingCard> CreateSarvelAimingCard();
