// The ormo boss's red-line dolls: a doll drifts out of the boss and stops;
// two red lines then open at it, each at its own random turn, grow to four
// times their length and fade away with it. The lines belong to the
// controller (the latest doll's pair); shooting the doll down removes them.
// Three controllers differ only in the names of their lines.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

struct RedLinePair {
  const char* first;
  const char* second;
};

class OrmoRedLineDoll final : public EnemyController<KitShot> {
 public:
  explicit OrmoRedLineDoll(const RedLinePair& names);
  // One doll at (x, y) drifting along `angle` (0 down the screen).
  void Spawn(float x, float y, float angle);

  HRESULT OnHit(Sprite* own, Sprite* other) override;

 protected:
  bool Update(Sprite* doll, float dt) override;

 private:
  void DisposeLines();

  RedLinePair names_;
  EnginePtr<Sprite> line1_;
  EnginePtr<Sprite> line2_;
};

EnginePtr<OrmoRedLineDoll> CreateOrmoRedLineDoll(const RedLinePair& names);
