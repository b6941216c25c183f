// Dorvia's ball trios on the quarter-turn route: the columns, whose every
// ball fires at the player twice, and the rows, whose middle ball sprays
// bullets in random directions.
#pragma once

#include "stages/kit/enemies/formation_route.h"

class DorviaColumnTrio final : public FormationRoute {
 public:
  DorviaColumnTrio();

 protected:
  void Equip(Sprite* ball, int place) override;
  void Fire(Sprite* ball) override;

 private:
  void Aimed(Sprite* ball, float offset);
};

class DorviaRowTrio final : public FormationRoute {
 public:
  DorviaRowTrio();

 protected:
  void Equip(Sprite* ball, int place) override;
  void Fire(Sprite* ball) override;
};

EnginePtr<DorviaColumnTrio> CreateDorviaColumnTrio();
EnginePtr<DorviaRowTrio> CreateDorviaRowTrio();
