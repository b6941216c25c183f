// Stage lirune's boss: the shared boss shell with the corvesh spell and
// falling pink lines under two magic circles; then two circles orbiting the
// screen that loose arrows (sped up or turned by the arrow mode), four-way
// volleys and the tessalune beam; last pink spheres, the valmyre beam and
// rings of pink flashes.
#pragma once

#include <cstdint>

#include "stages/boss_shell.h"
#include "stages/kit_shot.h"
#include "stages/lirune/lirune_boss_shots.h"
#include "stages/lirune/lirune_spells.h"

extern uint8_t g_liruneBossDead;

class LiruneBoss final : public BossShell {
 public:
  LiruneBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  void CorveshFrame(Sprite* boss, float dt);
  void ArrowFrame(Sprite* boss, float dt);
  void ValmyreFrame(Sprite* boss, float dt);
  void Orbit(float dt);
  void StepArrowMode();

  static const BossAttack<LiruneBoss> kAttacks[8];

  EnginePtr<KitShot> m_lineBeams;
  EnginePtr<LiruneCorveshShot> m_corvesh;
  EnginePtr<LiruneTessaluneAttack> m_tessalune;
  EnginePtr<LirunePinkSphere> m_spheres;
  EnginePtr<LiruneValmyreAttack> m_valmyre;
  EnginePtr<LiruneArrowShot> m_arrows;
  EnginePtr<KitShot> m_flashes;
  EnginePtr<KitShot> m_flashes2;
  EnginePtr<RandomGenerator> m_randomB;  // corvesh headings and the lines' places
  EnginePtr<Sprite> m_mainCircle, m_circleBlur, m_corveshPlate, m_arrowPlate, m_subCircle1, m_subCircle2;
  float orbitAngle_ = 0;
  bool corveshBegun_ = false;  // the sub circles show only once phase 0 has cast
  int32_t arrowModeTime_ = 0;
  int32_t arrowTick_ = 0;
  int32_t wanderTime_ = 0;
};

EnginePtr<LiruneBoss> CreateLiruneBoss();
