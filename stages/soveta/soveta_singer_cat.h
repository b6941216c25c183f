// Stage soveta's singer cats: they run in from one side, then drift down
// across the screen singing rings of notes.
#pragma once

#include "stages/kit_shot.h"

class SovetaSingerCat : public EnemyController<KitShot> {
 public:
  SovetaSingerCat();

  // One cat: side 0 at (x, y) heading right, side 1 at (800 − x, y) heading
  // left, 2 either at random.
  void Spawn(float x, float y, int side);

 protected:
  bool Update(Sprite* cat, float dt) override;
};

EnginePtr<SovetaSingerCat> CreateSovetaSingerCat();
