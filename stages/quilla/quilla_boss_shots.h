// The boss's slime bullets: each flies until it leaves the 800 × 600 field,
// sticks there just outside it, and two seconds later becomes a hand that
// grows in from that edge, stays a moment and shrinks away.
#pragma once

#include "stages/kit/enemies/enemy_controller.h"

// The hands: they never move; a contact only sounds.
class QuillaHandShot final : public EnemyShotController {
 public:
  QuillaHandShot();
  // One hand whose foot stands at (x, y), turned by `angle`.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* hand, float dt) override;
};

class QuillaSlimeShot final : public EnemyShotController {
 public:
  // `hands` is made first, so that it hears each frame before the slimes.
  explicit QuillaSlimeShot(EnginePtr<QuillaHandShot> hands);
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* slime, float dt) override;

 private:
  EnginePtr<QuillaHandShot> hands_;
  EnginePtr<RandomGenerator> random_;
};

EnginePtr<QuillaSlimeShot> CreateQuillaSlimeShot();
