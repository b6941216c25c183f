// Ulmika's sprayer: falls from the top, slows inside a band of the screen
// and there sprays slow bullets at the player with a random spread.
#pragma once

#include "stages/enemy_controller.h"
#include "stages/kit_shot.h"

class UlmikaSprayer final : public EnemyController<KitShot> {
 public:
  UlmikaSprayer();
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* sprayer, float dt) override;
};

EnginePtr<UlmikaSprayer> CreateUlmikaSprayer();
