// Fan balls: they drop in near a top corner to screen y 50, fire bursts of
// four fans toward the middle of the screen (each fan 1.45 times faster than
// the last, from 87 px/s) and roll out by their own side after five seconds.
// Each stage's kind is a row: its body, its bullets and the spread of a fan.
#pragma once

#include <array>

#include "stages/kit/bullets/kit_shot.h"

struct FanBallKind {
  EnemyKind enemy;
  ShotRow bullets;
  std::array<float, 5> fan;  // offsets from a fan's lean, in firing order
  int fanSize;               // how many of them are used
};

class FanBall : public EnemyController<KitShot> {
 public:
  explicit FanBall(const FanBallKind& kind);

  // One ball: side 0 at (x, y) on the left, 1 at (800 − x, y) on the
  // right, 2 either at random.
  void Spawn(float x, float y, int side);

 protected:
  bool Update(Sprite* ball, float dt) override;

 private:
  const FanBallKind& kind_;
};

EnginePtr<FanBall> CreateFanBall(const FanBallKind& kind);
