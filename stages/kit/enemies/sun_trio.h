// Sun trios: three suns on the quarter-turn route, one of them, drawn at
// random, armed with two volleys of 45 bullets in its own look (three fans
// of ten and three lines of five).
#pragma once

#include "stages/kit/enemies/formation_route.h"

class SunTrio final : public FormationRoute {
 public:
  SunTrio(const EnemyKind& kind, const FormationRow& row, const ShotRow& shot);
  // One trio on a route drawn at random; the armed member is drawn first.
  void Spawn(float x, float y);

 protected:
  void Equip(Sprite* member, int place) override;
  void Fire(Sprite* member) override;

 private:
  void Volley(Sprite* member);

  const FormationRow& row_;
  int armed_ = 0;  // the latest spawn's armed place
};

EnginePtr<SunTrio> CreateSunTrio(const EnemyKind& kind, const FormationRow& row, const ShotRow& shot);
