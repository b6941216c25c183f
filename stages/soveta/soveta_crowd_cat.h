// Stage soveta's crowd cats: files of five cats in five looks that come in
// over the top or the bottom edge, swing through a quarter-turn and run off
// sideways, each firing three arrows at the screen's centre.
#pragma once

#include "stages/kit/enemies/formation_route.h"

class SovetaCrowdCat : public FormationRoute {
 public:
  SovetaCrowdCat();

 protected:
  void Equip(Sprite* cat, int place) override;
  void Fire(Sprite* cat) override;
};

EnginePtr<SovetaCrowdCat> CreateSovetaCrowdCat();
