// Stage soveta's boss: the shared boss shell with spiral bursts, spells with
// fans of arrows, pink crosses and beams over three phases; between phases it
// goes back home.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/soveta/soveta_boss_shots.h"

class SovetaBoss final : public BossShell {
 public:
  SovetaBoss();

  // The beam drawn last and when, and the heading of the next spiral arrow.
  int32_t BeamKind() const { return beamKind_; }
  int32_t BeamTime() const { return LastAttack(kBeamRow); }
  float SpiralAngle() const { return spiralAngle_; }

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;

  void PhaseZero(Sprite* boss);
  void PhaseOne(Sprite* boss, float dt);
  void PhaseTwo(Sprite* boss, float dt);
  void Sweep(Sprite* boss, float dt);

  static const BossAttack<SovetaBoss> kAttacks[5];
  static constexpr size_t kBeamRow = 4;

  EnginePtr<SovetaSpellShot> spell_;
  EnginePtr<SovetaSpiralArrowShot> spiralArrows_;
  EnginePtr<SovetaFanArrowShot> fanArrows_;
  EnginePtr<KitShot> pinkCrosses_;
  EnginePtr<SovetaBeamAttack> beam_;
  uint8_t sweepDecided_ = 0;
  int32_t beamKind_ = kSovetaBeamFlash;
  int32_t sweepLeft_ = 0;
  float spiralAngle_ = 0;
  int32_t crossTick_ = 0;
  float crossAngle_ = 0;
};

EnginePtr<SovetaBoss> CreateSovetaBoss();
