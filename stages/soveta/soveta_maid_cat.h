// Stage soveta's maid cats: they run in at a screen corner, stop, spray
// bullets sideways toward the middle, then run on and leave.
#pragma once

#include "stages/kit_shot.h"

class SovetaMaidCat : public EnemyController<KitShot> {
 public:
  SovetaMaidCat();

  // One cat with (x, y) folded into a corner of the 800 × 600 screen: 0 top
  // left, 1 top right, 2 bottom left, 3 bottom right. It runs in vertically
  // for `runInMs`, then stops for four seconds.
  void Spawn(float x, float y, int corner, int runInMs);

 protected:
  bool Update(Sprite* cat, float dt) override;
};

EnginePtr<SovetaMaidCat> CreateSovetaMaidCat();
