// Stage soveta's boss: the shared boss shell with spiral bursts, spells with
// fans of arrows, pink crosses and beams over three phases; between phases it
// goes back home.
#pragma once

#include <cstdint>

#include "stages/boss_shell.h"
#include "stages/soveta/soveta_boss_shots.h"

class SovetaBoss final : public BossShell {
 public:
  SovetaBoss();

  // The beam drawn last and when, and the heading of the next spiral arrow.
  int32_t BeamKind() const { return m_beamKind; }
  int32_t BeamTime() const { return LastAttack(kBeamRow); }
  float SpiralAngle() const { return m_spiralAngle; }

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void DisposeDecorations() override {}

  void PhaseZero(Sprite* boss);
  void PhaseOne(Sprite* boss, float dt);
  void PhaseTwo(Sprite* boss, float dt);
  void Sweep(Sprite* boss, float dt);

  static const BossAttack<SovetaBoss> kAttacks[5];
  static constexpr size_t kBeamRow = 4;

  EnginePtr<SovetaSpellShot> m_spell;
  EnginePtr<SovetaSpiralArrowShot> m_spiralArrows;
  EnginePtr<SovetaFanArrowShot> m_fanArrows;
  EnginePtr<KitShot> m_pinkCrosses;
  EnginePtr<SovetaBeamAttack> m_beam;
  uint8_t m_sweepDecided = 0;
  int32_t m_beamKind = kSovetaBeamFlash;
  int32_t m_sweepLeft = 0;
  float m_spiralAngle = 0;
  int32_t m_crossTick = 0;
  float m_crossAngle = 0;
  int32_t m_wanderStart = 0;
};

EnginePtr<SovetaBoss> CreateSovetaBoss();
