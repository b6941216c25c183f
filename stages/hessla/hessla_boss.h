// Stage hessla's boss: the shared boss shell with her companion pelvra, who
// blinks on and off every eight seconds in the first phase and so decides
// which look of the decoy sparks hurts, and an attack table of five attacks
// in three phases.
#pragma once

#include <cstdint>

#include "stages/hessla/hessla_boss_shots.h"
#include "stages/kit/boss/boss_shell.h"

class HesslaBoss final : public BossShell {
 public:
  HesslaBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;

  // Every eight seconds of the first phase: the companion shows or hides,
  // with a flash and a ring of 50.
  void ToggleCompanion(Sprite* boss);
  // A pulse and a half-second jitter at the end of every five seconds.
  void Wander(Sprite* boss, float dt);

  static const BossAttack<HesslaBoss> kAttacks[5];

  EnginePtr<HesslaBurstShot> burstShots_;
  EnginePtr<HesslaDecoyShot> decoyShots_;
  EnginePtr<HesslaTurretShot> turretShots_;
  EnginePtr<HesslaAmmoShot> ammoShots_;
  EnginePtr<KitShot> bigRedShots_;
  EnginePtr<RandomGenerator> sparkRandom_;
  EnginePtr<Sprite> companion_;
  int32_t ringTime_ = 0;
  int32_t wanderTime_ = 0;
  float spiralAngle_ = 0;
  float aimAngle_ = 0;
  int32_t spiralCount_ = 0;
};

EnginePtr<HesslaBoss> CreateHesslaBoss();
