// Stage brevalt's companion mossalt, which the boss summons in its last
// phase: it walks in from a side, throws one smoke cheese toward the middle
// and walks back out. A cheese not shot down within 2800 ms bursts and raises
// g_brevaltCoinBurst, which the boss answers with its coin rings.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/enemy_controller.h"

// Raised by a bursting smoke cheese; the boss clears it after its coin burst.
extern uint8_t g_brevaltCoinBurst;

// The smoke cheeses: shootable targets without drops.
class BrevaltCheeseShot : public EnemyShotController {
 public:
  BrevaltCheeseShot();
  // One cheese at (x, y); side 0 drifts left, 1 right.
  void Spawn(float x, float y, int side);
  // A cheese takes shots like an enemy, bursting quietly at its end.
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 protected:
  bool Update(Sprite* cheese, float dt) override;
};

class BrevaltMossalt : public EnemyController<BrevaltCheeseShot> {
 public:
  BrevaltMossalt();
  // One mossalt at height y, entering at x from the left edge or at 800 − x
  // from the right, by one draw.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* mossalt, float dt) override;
};

EnginePtr<BrevaltCheeseShot> CreateBrevaltCheeseShot();
EnginePtr<BrevaltMossalt> CreateBrevaltMossalt();
