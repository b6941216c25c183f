// Stage zeltana's enemies on the kit's routes, and the slide-stop-fire mover
// that its side cats and spin craft share: in vertically, standing four
// seconds (firing for the last three), then on and out over the far edge.
#pragma once

#include <cstdint>

#include "stages/formation_route.h"
#include "stages/kit_shot.h"

// A mover that slides at 250 px/s, stands from `stopMs` for 4000 ms after its
// spawn and leaves below 650 or above −50 of the screen.
class ZeltanaStopAndFire : public EnemyController<KitShot> {
 protected:
  ZeltanaStopAndFire(const EnemyKind& kind, const ShotRow& shots);
  // A new body at (x, y) heading down or up, stopping `stopMs` after now.
  EnginePtr<Sprite> NewStopper(float x, float y, bool down, int32_t upMark, int32_t stopMs);
  // Once a frame while stopMs + 1000 < age < stopMs + 4000.
  virtual void Fire(Sprite* body, float dt) = 0;
  bool Update(Sprite* body, float dt) final;
};

// The cats on the side edges that stop and spray one radian of bullets across
// the screen, one bullet per 20 ms (50 on easy).
class ZeltanaSideCat final : public ZeltanaStopAndFire {
 public:
  ZeltanaSideCat();
  // Placement 0: (x, y), down, firing right; 1: (800 − x, y), down, mirrored,
  // firing left; 2 and 3 the same from below (600 − y), moving up.
  void Spawn(float x, float y, int placement, int32_t stopMs);

 protected:
  void Fire(Sprite* cat, float dt) override;
};

// Spin craft entries: 0 from above moving down, 1 from below moving up, 2
// either, drawn at the spawn.
constexpr int kSpinDown = 0;
constexpr int kSpinUp = 1;
constexpr int kSpinEitherWay = 2;

// The craft that stop, turn one radian a second and fire three-armed spirals.
class ZeltanaSpinCraft final : public ZeltanaStopAndFire {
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
