// Ring divers: enemies that sink straight down the screen and every so often
// fire a ring of bullets that burst out, hang still, then each turn once
// toward the player and fly at her. Each stage's kind is a table of values.
#pragma once

#include "stages/enemy_controller.h"

// The bullets of one ring-diver kind.
struct RingDiverBullets {
  ShotKind logs;
  const char* image;
  int frame;
  float scale;  // percent; 0 leaves the picture at its own size
  int damage;
};

struct RingDiverKind {
  EnemyKind enemy;
  const char* image;
  int hitPoints;
  int worth;
  // Sinking straight down, one wholly beside the screen would never come into
  // sight; kinds whose waves can place one there let it go at once.
  bool leavesBesideScreen;
  RingDiverBullets bullets;
};

class RingDiverShot : public EnemyShotController {
 public:
  // One bullet at (x, y) bursting out along the heading (0 down the screen).
  void Spawn(float x, float y, float heading);

 protected:
  explicit RingDiverShot(const RingDiverBullets& bullets);
  bool Update(Sprite* bullet, float dt) override;

 private:
  const RingDiverBullets& bullets_;
};

class RingDiver : public EnemyController<RingDiverShot> {
 public:
  // One diver at (x, y).
  void Spawn(float x, float y);

 protected:
  template <class Shots>
  RingDiver(const RingDiverKind& kind, EnginePtr<Shots> shots)
      : EnemyController(kind.enemy, EnginePtr<RingDiverShot>(shots.Get(), true)), kind_(kind) {}
  bool Update(Sprite* diver, float dt) override;

 private:
  const RingDiverKind& kind_;
};
