// Stage drovain's enemies that are kit movers with a volley of their own: the
// clown (a vertical sinker with four fans), the fizzal (a fading stationary
// shooter with one yellow beam along its facing) and the apple (a column of
// five on the quarter-turn route whose middle apple fires a double ring).
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/enemies/fading_shooter.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/vertical_sinker.h"

class DrovainClown final : public VerticalSinker {
 public:
  DrovainClown();
  // One clown at (x, y).
  void Spawn(float x, float y);

 protected:
  void Fire(Sprite* clown) override;
};

class DrovainFizzal final : public FadingShooter<TwoPartBeam> {
 public:
  DrovainFizzal();

 protected:
  void Equip(Sprite* fizzal) override;
  void Fire(Sprite* fizzal) override;
};

class DrovainApple final : public FormationRoute {
 public:
  DrovainApple();

 protected:
  void Equip(Sprite* apple, int place) override;
  void Fire(Sprite* apple) override;
};

EnginePtr<DrovainClown> CreateDrovainClown();
EnginePtr<DrovainFizzal> CreateDrovainFizzal();
EnginePtr<DrovainApple> CreateDrovainApple();
