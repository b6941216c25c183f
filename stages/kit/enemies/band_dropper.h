// Droppers: they fall from above the top, slow inside a band of the screen
// and there stream slow bullets at the player with a random spread, then
// fall on out of the bottom (ulmika's sprayers, hessla's droppers; vexa's
// fallers fire beam pairs instead).
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

struct BandDropperRow {
  const EnemyKind* kind;
  const ShotRow* shot;
  int shotMs;
  int easyExtraMs;  // per step of g_difficulty
  // Added to the jittering frame outside the band: hessla's droppers show
  // one frame lower (-1 shows the first).
  int frameShift;
  // The band it slows in, in screen y.
  float bandTop = 150;
  float bandBottom = 400;
  // Nonzero: in place of the spread shot, one at the player at pairFast px/s
  // and one straight away from the player at pairSlow.
  float pairFast = 0;
  float pairSlow = 0;
};

class BandDropper final : public EnemyController<KitShot> {
 public:
  explicit BandDropper(const BandDropperRow& row);
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* dropper, float dt) override;

 private:
  const BandDropperRow& row_;
};

EnginePtr<BandDropper> CreateBandDropper(const BandDropperRow& row);
