// Stage tolvani's enemies: the boss's fly-by, the twists (spinning sinkers
// whose fans turn upward past the middle), the side enemies (edge sliders
// with one beam across), the stars (heading rollers spraying their rear
// half) and the merik columns (the quarter-turn file firing two rings).
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/heading_roller.h"
#include "stages/kit/enemies/vertical_sinker.h"

class TolvaniFlyBy final : public EnemyController<KitShot> {
 public:
  TolvaniFlyBy();
  // The boss's figure at (x, y): down to y 300, a hover, then away upward.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* figure, float dt) override;
};

class TolvaniTwistEnemy final : public VerticalSinker {
 public:
  TolvaniTwistEnemy();
  void Spawn(float x, float y);

 protected:
  void Fire(Sprite* twist) override;
};

class TolvaniSideEnemy final : public EnemyController<TwoPartBeam> {
 public:
  TolvaniSideEnemy();
  // Side 0 from the left at x, 1 from the right at 800 − x, 2 either (one
  // draw of the controller's random source: below 5 of 10 the left).
  void Spawn(float x, float y, int side);

 protected:
  bool Update(Sprite* enemy, float dt) override;
};

class TolvaniStarEnemy final : public HeadingRoller<KitShot> {
 public:
  TolvaniStarEnemy();

 protected:
  void Volley(Sprite* star) override;
};

class TolvaniMerikEnemy final : public FormationRoute {
 public:
  TolvaniMerikEnemy();

 protected:
  void Equip(Sprite* merik, int place) override;
  void Fire(Sprite* merik) override;
};

EnginePtr<TolvaniFlyBy> CreateTolvaniFlyBy();
EnginePtr<TolvaniTwistEnemy> CreateTolvaniTwistEnemy();
EnginePtr<TolvaniSideEnemy> CreateTolvaniSideEnemy();
EnginePtr<TolvaniStarEnemy> CreateTolvaniStarEnemy();
EnginePtr<TolvaniMerikEnemy> CreateTolvaniMerikEnemy();
