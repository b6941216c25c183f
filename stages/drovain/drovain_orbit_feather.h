// The drovain boss's orbit feathers: burst out from the screen's centre, then
// move together by the feather step the boss advances (hold, measure, orbit,
// cross, measure, orbit back, out) until the boss dies.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/enemy_controller.h"

// The boss's feather step; from the boss's death on it reads kFeatherStepDead.
extern int32_t g_drovainFeatherStep;
constexpr int32_t kFeatherStepDead = 100;

class DrovainOrbitFeather final : public EnemyShotController {
 public:
  DrovainOrbitFeather();
  // One feather at (x, y) flying out along `angle` at `speed` px/s.
  void Spawn(float x, float y, float angle, float speed);

 protected:
  bool Update(Sprite* feather, float dt) override;
};

EnginePtr<DrovainOrbitFeather> CreateDrovainOrbitFeather();
