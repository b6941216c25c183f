// Stage lirune's boss bullets that do more than fly: the corvesh shot that
// bursts out, stands, then flies at the player; the arrows that hang, then
// obey the boss's arrow mode; and the pink spheres that drift down spraying
// pink shots. The boss's plain bullets are rows (lirune_kinds).
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

// The arrow mode the boss's phase-1 script sets: 0 none, 1 the arrows fly at
// double speed, 2 each arrow turns once toward the player.
extern int32_t g_liruneArrowMode;

class LiruneCorveshShot final : public EnemyShotController {
 public:
  LiruneCorveshShot();
  void Spawn(float x, float y, float heading);

 protected:
  bool Update(Sprite* shot, float dt) override;
};

class LiruneArrowShot final : public EnemyShotController {
 public:
  LiruneArrowShot();
  // One arrow at (x, y), pointed at the middle of the screen.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* arrow, float dt) override;
};

class LirunePinkSphere final : public EnemyShotController {
 public:
  LirunePinkSphere();
  void Spawn(float x, float y, float heading);

 protected:
  bool Update(Sprite* sphere, float dt) override;

 private:
  EnginePtr<KitShot> pinkShots_;
};

EnginePtr<LiruneCorveshShot> CreateLiruneCorveshShot();
EnginePtr<LiruneArrowShot> CreateLiruneArrowShot();
EnginePtr<LirunePinkSphere> CreateLirunePinkSphere();
