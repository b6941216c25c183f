// Stage soveta's space cats: they drop straight down and, at a random
// height, throw one volley of two cross shots: a circle with an arrow pinned
// to it that flies off, stops, turns like a clock hand and fades.
#pragma once

#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/space_cat_route.h"

class SovetaSpaceCatShot : public EnemyShotController {
 public:
  SovetaSpaceCatShot();

  // One cross shot at (x, y) flying along the angle (0 toward larger x) at
  // the speed (px/s, kept as a whole number).
  void Spawn(float x, float y, float angle, float speed);

 protected:
  bool Update(Sprite* part, float dt) override;
};

class SovetaSpaceCat : public SpaceCatRoute<SovetaSpaceCatShot> {
 public:
  SovetaSpaceCat();

 protected:
  void Volley(Sprite* cat) override;
};

EnginePtr<SovetaSpaceCat> CreateSovetaSpaceCat();
EnginePtr<SovetaSpaceCatShot> CreateSovetaSpaceCatShot();
