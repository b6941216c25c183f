// Stage piskel's cat files: five cats march in a column or a row on the kit's
// quarter-turn route; the middle cat drops arc pairs all the way.
#pragma once

#include "stages/kit/enemies/formation_route.h"

class PiskelCatFile final : public FormationRoute {
 public:
  PiskelCatFile(const EnemyKind& kind, const FormationRow& row);
  void Spawn(float x, float y) { FormationRoute::Spawn(x, y); }

 protected:
  void Equip(Sprite* cat, int place) override;
  void Fire(Sprite* cat) override;

 private:
  const FormationRow& row_;
};

EnginePtr<PiskelCatFile> CreatePiskelNekoColumnEnemy();
EnginePtr<PiskelCatFile> CreatePiskelNekoRowEnemy();
