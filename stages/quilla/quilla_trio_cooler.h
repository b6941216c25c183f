// Quilla's slime trio, three slimes on the quarter-turn route that each drop
// a trail of still bullets, and its cooler, a fading stationary shooter that
// fires four bullets, each turned half a radian back from the last.
#pragma once

#include "stages/kit/enemies/fading_shooter.h"
#include "stages/kit/enemies/formation_route.h"

class QuillaSlimeTrio final : public FormationRoute {
 public:
  QuillaSlimeTrio();

 protected:
  void Equip(Sprite* slime, int place) override;
  void Fire(Sprite* slime) override;
};

class QuillaCooler final : public FadingShooter<KitShot> {
 public:
  QuillaCooler();

 protected:
  void Equip(Sprite* cooler) override;
  void FireByAge(Sprite* cooler, int32_t age) override;
};

EnginePtr<QuillaSlimeTrio> CreateQuillaSlimeTrio();
EnginePtr<QuillaCooler> CreateQuillaCooler();
