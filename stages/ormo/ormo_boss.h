// Stage ormo's boss: the shared boss shell with its spell plates, the red
// filter of its last phase and its attack script: red-line dolls and a
// spiral in phase 0; the hell mark, the bolt at it and the edge volleys in
// phase 1; aimed bursts, flowers and candles in phase 2.
#pragma once

#include <cstdint>

#include "stages/boss_shell.h"
#include "stages/kit_shot.h"
#include "stages/ormo/ormo_marks.h"
#include "stages/ormo/ormo_red_line_doll.h"

class OrmoBoss final : public BossShell {
 public:
  OrmoBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  void FireAtMark(Sprite* boss);
  // The wander of phases 1 and 2: a pulse at `at` ms into each cycle, then half a second of jitter.
  void Wander(Sprite* boss, float dt, int32_t cycle, int32_t at);

  static const BossAttack<OrmoBoss> kAttacks[7];
  static constexpr size_t kHellMarkRow = 2;

  EnginePtr<OrmoRedLineDoll> m_redLineDolls[3];
  EnginePtr<KitShot> m_ammo2Shots;
  EnginePtr<OrmoFlower> m_flowers;
  EnginePtr<KitShot> m_ammoShots;
  EnginePtr<OrmoHellMark> m_hellMarks;
  EnginePtr<OrmoCandle> m_candles;
  EnginePtr<KitShot> m_redFlashShots;
  EnginePtr<Sprite> m_redFilter;
  EnginePtr<Sprite> m_dollSpellName;
  EnginePtr<Sprite> m_spellName;
  int32_t m_lastAmmo2Time = 0;
  int32_t m_wanderTime = 0;
  int32_t m_dollCounter = 0;
  int32_t m_burstCounter = 0;
  float m_spiralAngle = 0;
  float m_aimAngle = 0;
};

EnginePtr<OrmoBoss> CreateOrmoBoss();
