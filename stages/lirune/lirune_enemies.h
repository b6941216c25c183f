// Stage lirune's enemies: airplanes that stop and sweep a turn of green line
// beams, side cats and ovals that cross the screen (the kit's crossers),
// big balls that fade in and fire two-part beams, and columns of rooter
// cats whose third cat fires a shot that branches.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/enemies/crossing_flyer.h"
#include "stages/kit/enemies/fading_shooter.h"
#include "stages/kit/enemies/formation_route.h"

class LiruneAirplane final : public EnemyController<KitShot> {
 public:
  LiruneAirplane();
  // One airplane at (x, y); a nonzero `fixedDepth` stops it at y 500, else at
  // a depth of its own between 100 and 499.
  void Spawn(float x, float y, int fixedDepth);

 protected:
  bool Update(Sprite* airplane, float dt) override;
};

class LiruneBigBall final : public FadingShooter<TwoPartBeam> {
 public:
  LiruneBigBall();

 protected:
  void Fire(Sprite* ball) override;
};

class LiruneRooterCat final : public FormationRoute {
 public:
  // `shots`: the row of its shots (the benchmarks give it one that does not branch).
  explicit LiruneRooterCat(const ShotRow& shots);

 protected:
  void Equip(Sprite* cat, int place) override;
  void Fire(Sprite* cat) override;
};

using LiruneSideCat = CrossingFlyer;
using LiruneOval = CrossingFlyer;

EnginePtr<LiruneAirplane> CreateLiruneAirplane();
EnginePtr<LiruneSideCat> CreateLiruneSideCat();
EnginePtr<LiruneBigBall> CreateLiruneBigBall();
EnginePtr<LiruneRooterCat> CreateLiruneRooterCat();
EnginePtr<LiruneOval> CreateLiruneOval();
