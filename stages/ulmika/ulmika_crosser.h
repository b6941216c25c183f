// Ulmika's crosser: flies straight across from one side, dropping a pair of
// line bullets that curl through each other below it.
#pragma once

#include "stages/enemy_controller.h"
#include "stages/kit_shot.h"

class UlmikaCrosser final : public EnemyController<KitShot> {
 public:
  UlmikaCrosser();
  // Side 0 from the left at x, 1 from the right at 800 − x, 2 either.
  void Spawn(float x, float y, int side);

 protected:
  bool Update(Sprite* crosser, float dt) override;
};

EnginePtr<UlmikaCrosser> CreateUlmikaCrosser();
