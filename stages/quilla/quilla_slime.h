// The slime that quilla's boss summons: it appears in a green burst, fades
// in untouchable, then, solid, fires a few rings each turned half a radian
// back from the last, and drops off the bottom of the screen.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

// The green burst of a slime's coming, as `effect`, at (x, y); `intensity`
// is its particles' brightness.
void StartSlimeBurst(const char* effect, float x, float y, float intensity, IUnknown* listener);

class QuillaSlime final : public EnemyController<KitShot> {
 public:
  QuillaSlime();
  // One slime at (x, y) with that sprite angle.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* slime, float dt) override;
};

EnginePtr<QuillaSlime> CreateQuillaSlime();
