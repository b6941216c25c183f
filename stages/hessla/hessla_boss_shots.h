// Hessla's boss bullets that are more than a row: the decoy sparks whose
// look and the companion decide whether they hurt, the ring and spiral
// bullets that fade in out of nothing, the falling bombs that halt and burst
// into shards and a cross of red beams, and the spinning turrets that fire
// blue beams.
#pragma once

#include <cstdint>

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

// 1 exactly while the boss's companion is shown in its first phase.
extern uint8_t g_hesslaCompanionVisible;

class HesslaDecoyShot final : public EnemyShotController {
 public:
  HesslaDecoyShot();
  // One spark along the angle: of its two looks, frame 0 hurts while the
  // companion is shown, frame 1 while it is hidden; the other passes through.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* spark, float dt) override;
};

class HesslaAmmoShot final : public EnemyShotController {
 public:
  HesslaAmmoShot();
  // Look 0: a ring bullet fading in at once, with its flash; look 2: a
  // spiral bullet unseen for its first second.
  void Spawn(float x, float y, float angle, int look);

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

class HesslaBurstShot final : public EnemyShotController {
 public:
  HesslaBurstShot();
  // A bomb along the angle that halts after 1 to 4 s and bursts 0.5 s later.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* bomb, float dt) override;

 private:
  EnginePtr<TwoPartBeam> redBeams_;
  EnginePtr<KitShot> shards_;
};

class HesslaTurretShot final : public EnemyShotController {
 public:
  HesslaTurretShot();
  // A turret that stands 10 s, spins from its fourth second and fires a
  // blue beam every three.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* turret, float dt) override;

 private:
  EnginePtr<TwoPartBeam> blueBeams_;
};

EnginePtr<HesslaDecoyShot> CreateHesslaDecoyShot();
EnginePtr<HesslaAmmoShot> CreateHesslaAmmoShot();
EnginePtr<HesslaBurstShot> CreateHesslaBurstShot();
EnginePtr<HesslaTurretShot> CreateHesslaTurretShot();
