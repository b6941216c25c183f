// Stage korrin's enemies: airplanes that fly up or down the screen and fire
// one burst of fans, surfing cats that cross it spraying a spiral (the kit's
// crossers), metal balls that roll in from a corner and burst into more
// balls, squads of five cats on the kit's file route whose middle cat fires a
// ring that hangs and then flies at the player, ovals that dive and climb
// out again firing pairs of red line beams that open with their depth, and
// large arrows that cannot be shot and leave a trail of arrows that fly off
// three seconds late.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/braking_diver.h"
#include "stages/kit/enemies/crossing_flyer.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

class KorrinAirplaneEnemy final : public EnemyController<KitShot> {
 public:
  KorrinAirplaneEnemy();
  // Mode 0: at (x, y) flying down; 1: at (x, 600 − y), drawn upside down,
  // flying up; 2: either, by one draw of the new sprite's random.
  void Spawn(float x, float y, int mode);

 protected:
  bool Update(Sprite* airplane, float dt) override;
};

using KorrinNekoSurfingEnemy = CrossingFlyer;

class KorrinMetalBallEnemy final : public EnemyController<KitShot> {
 public:
  KorrinMetalBallEnemy();
  // Sides 0..3: the corner variants of (x, y) and its heading (top left as
  // given, top right, bottom left, bottom right); 4: one of them at random;
  // 5: a fragment at (x, y) along the angle, which never bursts.
  void Spawn(float x, float y, float angle, int side);

 protected:
  bool Update(Sprite* ball, float dt) override;
};

// The squad's bullets: the kit's burst, hold and aim, at the speeds of their look.
class KorrinNekoSmokerShot final : public KitShot {
 public:
  KorrinNekoSmokerShot();

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

class KorrinNekoSmokerEnemy final : public FormationRoute {
 public:
  KorrinNekoSmokerEnemy();

 protected:
  void Equip(Sprite* cat, int place) override;
  void Fire(Sprite* cat) override;
};

// The ovals dive, brake below y 200 and climb out, firing a pair of red line
// beams every 250 ms (450 on easy).
using KorrinOvalEnemy = BrakingDiver;

class KorrinArrowEnemy final : public EnemyController<KitShot> {
 public:
  KorrinArrowEnemy();
  // One large arrow at (x, y) pointing along `angle`.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* arrow, float dt) override;
};

EnginePtr<KorrinAirplaneEnemy> CreateKorrinAirplaneEnemy();
EnginePtr<KorrinNekoSurfingEnemy> CreateKorrinNekoSurfingEnemy();
EnginePtr<KorrinMetalBallEnemy> CreateKorrinMetalBallEnemy();
EnginePtr<KorrinNekoSmokerEnemy> CreateKorrinNekoSmokerEnemy();
EnginePtr<KorrinOvalEnemy> CreateKorrinOvalEnemy();
EnginePtr<KorrinArrowEnemy> CreateKorrinArrowEnemy();
