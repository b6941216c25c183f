// The kirrow boss's pellaflow: a shot that fades in, flies on and, the first
// time it nears the bottom (or the top) edge, bursts into a fan of pellets
// that swap the player's left and right and a pillar that runs to the far
// edge, rests, and narrows away.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

class KirrowPillarShot final : public EnemyShotController {
 public:
  KirrowPillarShot();
  // Variant 0 hangs from its top and runs up to y 0; 1 stands on its
  // bottom, mirrored, and runs down to y 600.
  void Spawn(float x, float y, float angle, int variant);

 protected:
  bool Update(Sprite* pillar, float dt) override;
};

class KirrowPellaflowShot final : public EnemyShotController {
 public:
  KirrowPellaflowShot();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* shot, float dt) override;

 private:
  EnginePtr<KitShot> pellets_;
  EnginePtr<KirrowPillarShot> pillars_;
};

EnginePtr<KirrowPillarShot> CreateKirrowPillarShot();
EnginePtr<KirrowPellaflowShot> CreateKirrowPellaflowShot();
