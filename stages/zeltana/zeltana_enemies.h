// Stage zeltana's enemies on the kit's routes. Its side cats and spin craft
// run like the maid sprayers: in vertically, standing four seconds (firing
// for the last three), then on and out over the far edge.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/maid_sprayer.h"

// The cats on the side edges that stop and spray one radian of bullets across
// the screen, one bullet per 20 ms (50 on easy): maid sprayers whose picture
// faces the other way. Corner 0: (x, y), down, firing right; 1: (800 − x, y),
// down, mirrored, firing left; 2 and 3 the same from below (600 − y), moving up.
using ZeltanaSideCat = MaidSprayer;

// The craft that run in like the side cats, stop, turn one radian a second
// and fire three-armed spirals: spinning maid sprayers (SpawnSpinning).
using ZeltanaSpinCraft = MaidSprayer;

// Rows of five costumed cats whose first and last fire two gapped rings.
class ZeltanaCatParade final : public FormationRoute {
 public:
  ZeltanaCatParade();

 protected:
  void Equip(Sprite* cat, int place) override;
  void Fire(Sprite* cat) override;
};

EnginePtr<ZeltanaSideCat> CreateZeltanaSideCat();
EnginePtr<ZeltanaSpinCraft> CreateZeltanaSpinCraft();
EnginePtr<ZeltanaCatParade> CreateZeltanaCatParade();
