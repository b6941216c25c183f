// Stage kirrow's enemies: the curse that loops through the middle of the
// screen dropping arrows, the wall that slides in at an edge and sprays
// curving bullets, the neko that hangs at a line firing fans, the apple
// files on the kit's quarter-turn route, and the sinking clown.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/vertical_sinker.h"

class KirrowCurseEnemy final : public EnemyController<KitShot> {
 public:
  KirrowCurseEnemy();
  // One curse at (x, y): direction 1 flies right (from the left edge), 0 left.
  void Spawn(float x, float y, int direction);

 protected:
  bool Update(Sprite* curse, float dt) override;
};

class KirrowWallEnemy final : public EnemyController<KitShot> {
 public:
  KirrowWallEnemy();
  // One wall: variant 0 on the left at (x, y), 1 on the right at
  // (800 − x, y), mirrored; 2 either, at random.
  void Spawn(float x, float y, int variant);

 protected:
  bool Update(Sprite* wall, float dt) override;
};

class KirrowNekoEnemy final : public EnemyController<KitShot> {
 public:
  KirrowNekoEnemy();
  // One neko at (x, y), turned by `angle`.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* neko, float dt) override;
};

class KirrowAppleEnemy final : public FormationRoute {
 public:
  KirrowAppleEnemy();

 protected:
  void Equip(Sprite* apple, int place) override;
  void Fire(Sprite* apple) override;
};

class KirrowClownEnemy final : public VerticalSinker {
 public:
  KirrowClownEnemy();
  void Spawn(float x, float y);

 protected:
  void Fire(Sprite* clown) override;
};

EnginePtr<KirrowCurseEnemy> CreateKirrowCurseEnemy();
EnginePtr<KirrowWallEnemy> CreateKirrowWallEnemy();
EnginePtr<KirrowNekoEnemy> CreateKirrowNekoEnemy();
EnginePtr<KirrowAppleEnemy> CreateKirrowAppleEnemy();
EnginePtr<KirrowClownEnemy> CreateKirrowClownEnemy();
