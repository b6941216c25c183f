// Stage drovain's boss: the shared boss shell. Phase 0 summons noxies and
// throws volleys of swords; phase 1 brings out two orbs whose yellow beams aim
// at the player and sweep, while the boss sheds curling feathers; phase 2
// bursts feathers from the centre and drives them through a seven-step cycle.
#pragma once

#include <cstdint>

#include "stages/drovain/drovain_noxie.h"
#include "stages/drovain/drovain_orbit_feather.h"
#include "stages/kit/boss/beam.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"

// Set by drovain's boss when it dies; the clear starts on it.
extern uint8_t g_drovainBossDead;
// The newest left and right beam's angle; the orbs turn with them.
extern float g_drovainBeamAngle;
extern float g_drovainReverseBeamAngle;

class DrovainBoss final : public BossShell {
 public:
  DrovainBoss();

  // Phase 2's burst feathers fired so far.
  int32_t BurstCount() const { return burstCount_; }

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  void PhaseZero(Sprite* boss, float dt);
  void PhaseOne(Sprite* boss, float dt);
  void PhaseTwo(Sprite* boss, float dt);
  void OrbBeforeBeam(Sprite* orb, size_t beamRow, float dt);

  static const BossAttack<DrovainBoss> kAttacks[5];

  EnginePtr<TwoPartBeam> leftBeams_;
  EnginePtr<DrovainOrbitFeather> orbitFeathers_;
  EnginePtr<TwoPartBeam> rightBeams_;
  EnginePtr<KitShot> swords_;
  EnginePtr<KitShot> curveFeathers_;
  EnginePtr<DrovainNoxie> noxies_;
  EnginePtr<Sprite> leftOrb_, rightOrb_;
  int32_t jitterStart_ = 0;
  int32_t burstTime_ = 0;
  int32_t burstCount_ = 0;
};

EnginePtr<DrovainBoss> CreateDrovainBoss();
