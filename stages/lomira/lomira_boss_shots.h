// Lomira's boss bullet that is not only numbers: the kyabetsu trail, a
// harmless kyabetsu that curls out from the screen's centre and lays an
// arrow along its heading whenever more than 150 ms have passed.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

class LomiraKyabetsuTrailShot final : public KitShot {
 public:
  LomiraKyabetsuTrailShot();

 protected:
  bool Update(Sprite* trail, float dt) override;

 private:
  EnginePtr<KitShot> arrows_;
};

EnginePtr<LomiraKyabetsuTrailShot> CreateLomiraKyabetsuTrailShot();
