// Ormo's doll rows: five dolls on the kit's quarter-turn route, each firing
// one bullet in a random direction in every window of its rhythm.
#pragma once

#include "stages/kit/enemies/formation_route.h"

class OrmoDoll final : public FormationRoute {
 public:
  OrmoDoll();

 protected:
  void Equip(Sprite* doll, int place) override;
  void Fire(Sprite* doll) override;
};

EnginePtr<OrmoDoll> CreateOrmoDoll();
