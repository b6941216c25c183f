// Drovain's cat: it climbs in diagonally from a bottom corner, stops after its
// delay, fires five volleys of four bars (each volley faster than the last)
// and flies straight up and away.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class DrovainCat final : public EnemyController<KitShot> {
 public:
  DrovainCat();
  // Side 1: at (x, y), climbing right; side 2: at (800 − x, y), climbing
  // left. It stops `delay` + 1000 ms after its spawn.
  void Spawn(float x, float y, int32_t side, int32_t delay);

 protected:
  bool Update(Sprite* cat, float dt) override;

 private:
  void Volley(Sprite* cat);
};

EnginePtr<DrovainCat> CreateDrovainCat();
