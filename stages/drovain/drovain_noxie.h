// Drovain's noxie: the companion the boss summons. It flies straight from the
// top edge spraying a turning stream of bullets that make the player weak;
// it takes part in no collision, so it can neither be shot nor rammed.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class DrovainNoxie final : public EnemyController<KitShot> {
 public:
  DrovainNoxie();
  // One noxie at (x, y) flying along `angle` (0 down the screen).
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* noxie, float dt) override;
};

EnginePtr<DrovainNoxie> CreateDrovainNoxie();
