// Stage piskel's traps: boxes that fall and drop one hammer ball at the
// player past a random line; shooters that slide in at an edge and fire a
// beam or a fan across; flags that drift down and drop a bucket on a player
// who comes near.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"

class PiskelTrapBoxEnemy final : public EnemyController<KitShot> {
 public:
  PiskelTrapBoxEnemy();
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* box, float dt) override;
};

class PiskelTrapShooterEnemy final : public EnemyController<TwoPartBeam, KitShot> {
 public:
  PiskelTrapShooterEnemy();
  // side 0 left, 1 right (at 800 − x), 2 either; variant 0 a beam, else a fan.
  void Spawn(float x, float y, int side, int variant);

 protected:
  bool Update(Sprite* shooter, float dt) override;
};

// Sits on the player for five seconds, hurting in its first half second.
class PiskelBucketShot final : public EnemyShotController {
 public:
  PiskelBucketShot();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* bucket, float dt) override;
};

class PiskelTrapFlagEnemy final : public EnemyController<PiskelBucketShot> {
 public:
  PiskelTrapFlagEnemy();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* flag, float dt) override;
};

EnginePtr<PiskelTrapBoxEnemy> CreatePiskelTrapBoxEnemy();
EnginePtr<PiskelTrapShooterEnemy> CreatePiskelTrapShooterEnemy();
EnginePtr<PiskelTrapFlagEnemy> CreatePiskelTrapFlagEnemy();
