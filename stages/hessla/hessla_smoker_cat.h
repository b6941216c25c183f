// Hessla's smoker cats: in pairs, one walking down from above the top and
// its mirror walking up from below the bottom; each stops at its line,
// sweeps a fan of 14 slow blue beams back over the screen it has crossed,
// then walks on out of the far edge.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class HesslaSmokerCat final : public EnemyController<KitShot> {
 public:
  HesslaSmokerCat();
  // At (x, y) walking down to stopY, or, from the bottom, at (x, 600 − y)
  // walking up to 600 − stopY.
  void Spawn(float x, float y, int stopY, int fromBottom);

 protected:
  bool Update(Sprite* cat, float dt) override;
};

EnginePtr<HesslaSmokerCat> CreateHesslaSmokerCat();
