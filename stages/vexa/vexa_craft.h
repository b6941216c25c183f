// Stage vexa's two "bzt" crafts: the faller, which slows through a band in
// the middle of the screen and fires line-beam pairs along the line through
// the player, and the wedge craft, which flies diagonally from a corner and
// fires wedges of sixteen bullets in random directions.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/band_dropper.h"

using VexaFaller = BandDropper;

class VexaWedgeCraft final : public EnemyController<KitShot> {
 public:
  VexaWedgeCraft();
  // Corners 1 to 4: from (x, y) down-right, (x, 600 − y) up-right,
  // (800 − x, y) down-left, (800 − x, 600 − y) up-left; 0 draws one.
  void Spawn(float x, float y, int corner);

 protected:
  bool Update(Sprite* craft, float dt) override;

 private:
  void FireWedge(float x, float y);
};

EnginePtr<VexaFaller> CreateVexaFaller();
EnginePtr<VexaWedgeCraft> CreateVexaWedgeCraft();
