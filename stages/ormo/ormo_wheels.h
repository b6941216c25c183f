// Ormo's two wheels, heading rollers both: the first streams single bullets
// at three times its spin; the second halts after a random run, fires six
// three-way bursts and rolls on.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/heading_roller.h"

class OrmoWheel final : public HeadingRoller<KitShot> {
 public:
  OrmoWheel();

 protected:
  void Volley(Sprite* wheel) override;
};

class OrmoWheel2 final : public HeadingRoller<KitShot> {
 public:
  OrmoWheel2();

 protected:
  void Equip(Sprite* wheel) override;
  bool Rolls(Sprite* wheel, int32_t age) const override;
  bool MayFire(Sprite* wheel, int32_t age) const override;
  void Volley(Sprite* wheel) override;
};

EnginePtr<OrmoWheel> CreateOrmoWheel();
EnginePtr<OrmoWheel2> CreateOrmoWheel2();
