// Stage vessa's boss: the shared boss shell with three magic circles, a name
// plate and its attack script of seven attacks in three phases.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/vessa/vessa_boss_shots.h"

// The turns of the phase-0 plasma fans and the phase-2 arrow rings: every
// fight goes on from where the last one stopped.
extern float g_vessaPlasmaSpin;
extern float g_vessaArrowSpin;

class VessaBoss final : public BossShell {
 public:
  VessaBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  void OpenSideCircles(float dt);
  void ShowPhaseZero(float dt);
  void SweepCircles(float dt);

  // Its attacks, phase by phase; the wander of phases 1 and 2 follows the
  // rows of the beam and the harrowmaw.
  static const BossAttack<VessaBoss> kAttacks[8];
  static constexpr size_t kBeamRow = 2;
  static constexpr size_t kHarrowmawRow = 7;

  EnginePtr<VessaBeamShot> beamShots_;
  EnginePtr<KitShot> stormedgeShots_;
  EnginePtr<KitShot> plasmaShots_;
  EnginePtr<VessaScytheShot> scytheShots_;
  EnginePtr<KitShot> arrowShots_;
  EnginePtr<VessaHarrowmawShot> harrowmawShots_;
  EnginePtr<KitShot> yellowFlashShots_;
  EnginePtr<Sprite> leftCircle_;
  EnginePtr<Sprite> rightCircle_;
  EnginePtr<Sprite> mainCircle_;
  EnginePtr<Sprite> mainCircleBlur_;
  EnginePtr<Sprite> namePlate_;
  int32_t attackStarted_ = 0;
  uint8_t leftCircleDown_ = 1, rightCircleDown_ = 1;
  float ringAngle_ = 0;
};

EnginePtr<VessaBoss> CreateVessaBoss();
