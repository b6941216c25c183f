// Stage sarvel's enemies: side cats (walkers that ring the screen with
// bullets that stop the player's fire), twists (spinning heading flyers that
// leave a ladder of pairs), merik columns (the quarter-turn file, each firing
// one aimed burst), suit cats (a dive that slows, then a climb, firing
// mirrored pairs that fan with their depth), second taigis (they drop to a
// line, spin out a double spiral and sink), and the boss's companion orbs
// circling the screen's edges.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/braking_diver.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/heading_flyer.h"
#include "stages/kit/enemies/side_walker.h"

// 1 while the boss's companions may stay; they go at their next frame once it is 0.
extern uint8_t g_sarvelTaigiActive;

class SarvelSideCatEnemy final : public SideWalker {
 public:
  SarvelSideCatEnemy();

 protected:
  bool BeforeStep(Sprite* cat) override;
};

class SarvelTwistEnemy final : public HeadingFlyer {
 public:
  SarvelTwistEnemy();

 protected:
  void Fire(Sprite* twist) override;
};

class SarvelMerikEnemy final : public FormationRoute {
 public:
  SarvelMerikEnemy();

 protected:
  void Equip(Sprite* merik, int place) override;
  void Fire(Sprite* merik) override;
};

// The suit cats dive, brake below y 200 and climb out, firing a pair every
// 200 ms (300 on easy).
using SarvelSuitCatEnemy = BrakingDiver;

class SarvelSecondTaigiEnemy final : public EnemyController<KitShot> {
 public:
  SarvelSecondTaigiEnemy();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* taigi, float dt) override;
};

// The orbs: placed on the ellipse through the edges' midpoints by their
// angle, they fade in, then turn (direction 0 clockwise, 1 the other way)
// and ring the screen with cards.
class SarvelTaigiEnemy final : public EnemyController<KitShot> {
 public:
  SarvelTaigiEnemy();
  void Spawn(float x, float y, float angle, int direction);

 protected:
  bool Update(Sprite* orb, float dt) override;
};

EnginePtr<SarvelSideCatEnemy> CreateSarvelSideCatEnemy();
EnginePtr<SarvelTwistEnemy> CreateSarvelTwistEnemy();
EnginePtr<SarvelMerikEnemy> CreateSarvelMerikEnemy();
EnginePtr<SarvelSuitCatEnemy> CreateSarvelSuitCatEnemy();
EnginePtr<SarvelSecondTaigiEnemy> CreateSarvelSecondTaigiEnemy();
EnginePtr<SarvelTaigiEnemy> CreateSarvelTaigiEnemy();
