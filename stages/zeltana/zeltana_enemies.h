// Stage zeltana's enemies on the kit's routes. Its side cats and spin craft
// run like the maid sprayers: in vertically, standing four seconds (firing
// for the last three), then on and out over the far edge.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/maid_sprayer.h"

// The cats on the side edges that stop and spray one radian of bullets across
// the screen, one bullet per 20 ms (50 on easy): maid sprayers whose picture
// faces the other way. Corner 0: (x, y), down, firing right; 1: (800 − x, y),
// down, mirrored, firing left; 2 and 3 the same from below (600 − y), moving up.
using ZeltanaSideCat = MaidSprayer;

// Spin craft entries: 0 from above moving down, 1 from below moving up, 2
// either, drawn at the spawn.
constexpr int kSpinDown = 0;
constexpr int kSpinUp = 1;
constexpr int kSpinEitherWay = 2;

// The craft that run in like the side cats, stop, turn one radian a second
// and fire three-armed spirals.
class ZeltanaSpinCraft final : public MaidSprayer {
 public:
  ZeltanaSpinCraft();
  // `spinSide` 0 turns the spiral one way, any other value the other.
  void Spawn(float x, float y, int entry, int spinSide, int32_t stopMs);

 protected:
  void Fire(Sprite* craft, float dt) override;
};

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
