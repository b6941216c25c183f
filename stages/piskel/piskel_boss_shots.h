// Stage piskel's boss bullets that do more than fly: the nigiri, whose fifth
// look throws needles every two seconds, and the unseen launchers that curve
// away and leave a trail of flashing bullets.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

class PiskelNigiriShot final : public EnemyShotController {
 public:
  PiskelNigiriShot();
  void Spawn(float x, float y, float angle, int look);

 protected:
  bool Update(Sprite* nigiri, float dt) override;

 private:
  EnginePtr<RandomGenerator> random_;
  EnginePtr<KitShot> needles_;
};

class PiskelLauncherShot final : public EnemyShotController {
 public:
  PiskelLauncherShot();
  void Spawn(float x, float y, float angle, int look);

 protected:
  bool Update(Sprite* launcher, float dt) override;

 private:
  EnginePtr<RandomGenerator> random_;
  EnginePtr<KitShot> trail_;
};

EnginePtr<PiskelNigiriShot> CreatePiskelNigiriShot();
EnginePtr<PiskelLauncherShot> CreatePiskelLauncherShot();
