// Stage vessa's beamers: they descend to y 200, fire one two-part beam
// straight down, hold still for its two seconds and sink away.
#pragma once

#include "stages/beam.h"
#include "stages/enemy_controller.h"

class VessaBeamerEnemy : public EnemyController<TwoPartBeam> {
 public:
  VessaBeamerEnemy();
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* beamer, float dt) override;
};

EnginePtr<VessaBeamerEnemy> CreateVessaBeamerEnemy();
