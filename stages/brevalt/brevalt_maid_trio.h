// Stage brevalt's maid trios: columns of three maids on the kit's
// quarter-turn route, each firing two fans of five green arrows, two and
// four seconds after its spawn.
#pragma once

#include "stages/kit/enemies/formation_route.h"

class BrevaltMaidTrio : public FormationRoute {
 public:
  BrevaltMaidTrio();

 protected:
  void Equip(Sprite* maid, int place) override;
  void Fire(Sprite* maid) override;

 private:
  void FireFan(Sprite* maid);
};

EnginePtr<BrevaltMaidTrio> CreateBrevaltMaidTrio();
