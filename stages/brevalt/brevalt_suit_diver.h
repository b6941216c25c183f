// Stage brevalt's suit divers: they dive in from above, slow once past
// y 200, climb back after 2.5 s and leave over the top, firing pairs of blue
// line beams whose directions follow their height.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

class BrevaltSuitDiver : public EnemyController<KitShot> {
 public:
  BrevaltSuitDiver();
  // One diver at (x, y).
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* diver, float dt) override;
};

EnginePtr<BrevaltSuitDiver> CreateBrevaltSuitDiver();
