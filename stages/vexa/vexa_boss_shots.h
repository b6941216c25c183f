// What stage vexa's boss sends out besides bullet rows: arrows that come
// back once reversed, clones of the boss that fire rings and aimed shots,
// and the pizzas that circle above the middle of the screen.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

// 1 while the boss lets its pizzas live; every pizza goes while it is 0.
extern uint8_t g_vexaPizzaActive;

// Arrows of a frame other than 0 that leave the screen come back once,
// reversed, in frame 0.
class VexaGreenArrowShot final : public KitShot {
 public:
  VexaGreenArrowShot();

 protected:
  bool Update(Sprite* arrow, float dt) override;
};

// Clones: still, fading in, hittable from 1000 ms, a volley 2000 ms after
// they come and every 5000 ms after that.
class VexaCloneShot final : public EnemyController<KitShot, KitShot> {
 public:
  VexaCloneShot();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* clone, float dt) override;
  void LeaveDrops(Sprite* /*dying*/) override {}
};

// Pizzas: they wait, spread from their spawn point, then orbit (400, 200)
// firing an arrow inward and a fan of eight outward.
class VexaPizza final : public EnemyController<KitShot, KitShot> {
 public:
  VexaPizza();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* pizza, float dt) override;
};

EnginePtr<VexaGreenArrowShot> CreateVexaGreenArrowShot();
EnginePtr<VexaCloneShot> CreateVexaCloneShot();
EnginePtr<VexaPizza> CreateVexaPizza();
