// Dorvia's big ball, the large enemy before the boss: it drops in, hovers,
// fires seven bullets and two beams in random directions at every volley
// from its third second to its ninth, and sinks away after twelve.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class DorviaBigBall final : public EnemyController<KitShot, TwoPartBeam> {
 public:
  DorviaBigBall();
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* ball, float dt) override;
};

EnginePtr<DorviaBigBall> CreateDorviaBigBall();
