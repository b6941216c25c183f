// Ulmika's sun trios: three suns on the quarter-turn route, one of them,
// drawn at random, armed with two volleys of 45 bullets in its own look.
#pragma once

#include "stages/formation_route.h"

class UlmikaSunTrio final : public FormationRoute {
 public:
  UlmikaSunTrio(const EnemyKind& kind, const FormationRow& row);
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

// The columns that come down or up and the rows that come across.
EnginePtr<UlmikaSunTrio> CreateUlmikaColumnTrio();
EnginePtr<UlmikaSunTrio> CreateUlmikaRowTrio();
