// Drovain's bzt rows: a train of three suns crosses from a side, turns up or
// down at the far column, halts from 3.11 s to 5 s after its spawn and fires
// one ring at 4 s.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/sun_train.h"

class DrovainBzt final : public SunTrain {
 public:
  DrovainBzt();
  // Sides 1 and 2 from the left, turning up and down; 3 and 4 from the right,
  // turning up and down.
  void Spawn(float x, float y, int32_t side);

 protected:
  bool Update(Sprite* member, float dt) override;
};

EnginePtr<DrovainBzt> CreateDrovainBzt();
