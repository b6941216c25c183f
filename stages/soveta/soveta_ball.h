// Stage soveta's balls: untouchable balls that roll along one edge of the
// screen leaving arrows that point into it. The arrows hang until the first
// of them has waited three seconds, then all fly, each at the speed of the
// moment it was left: faster toward the middle of a run.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

// Spawn(x, y, heading, speed) leaves one arrow pointing along the heading (0
// down, 1.57 right) that will fly at `speed` px/s (kept as a whole number).
class SovetaBallShot : public KitShot {
 public:
  SovetaBallShot();

 protected:
  bool Update(Sprite* arrow, float dt) override;

 private:
  // 1 once any arrow has hung for three seconds; never cleared.
  int released_ = 0;
};

class SovetaBallEnemy : public EnemyController<SovetaBallShot> {
 public:
  SovetaBallEnemy();

  // One ball on an edge of the 800 × 600 screen: 0 down the left (x, y), 1
  // down the right (800 − x, y), 2 right along the top (x, −y), 3 right along
  // the bottom (x, 600 + y). It restarts the arrow speed of every ball.
  void Spawn(float x, float y, float heading, int edge);

 protected:
  bool Update(Sprite* ball, float dt) override;

 private:
  void LeaveArrow(Sprite* ball, bool firstHalf, float heading, bool floorAtZero);

  // Arrow speed = 100 + 20 × this: one count for all balls.
  int speedStep_ = 0;
};

EnginePtr<SovetaBallEnemy> CreateSovetaBallEnemy();
EnginePtr<SovetaBallShot> CreateSovetaBallShot();
