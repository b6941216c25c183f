// Stage ormo's boss: the shared boss shell with its spell plates, the red
// filter of its last phase and its attack script: red-line dolls and a
// spiral in phase 0; the hell mark, the bolt at it and the edge volleys in
// phase 1; aimed bursts, flowers and candles in phase 2.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/ormo/ormo_marks.h"
#include "stages/ormo/ormo_red_line_doll.h"

class OrmoBoss final : public BossShell {
 public:
  OrmoBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;

  void FireAtMark(Sprite* boss);
  // The wander of phases 1 and 2: a pulse at `at` ms into each cycle, then half a second of jitter.
  void Wander(Sprite* boss, float dt, int32_t cycle, int32_t at);

  static const BossAttack<OrmoBoss> kAttacks[7];
  static constexpr size_t kHellMarkRow = 2;

  EnginePtr<OrmoRedLineDoll> redLineDolls_[3];
  EnginePtr<KitShot> ammo2Shots_;
  EnginePtr<OrmoFlower> flowers_;
  EnginePtr<KitShot> ammoShots_;
  EnginePtr<OrmoHellMark> hellMarks_;
  EnginePtr<OrmoCandle> candles_;
  EnginePtr<KitShot> redFlashShots_;
  EnginePtr<Sprite> redFilter_;
  EnginePtr<Sprite> dollSpellName_;
  EnginePtr<Sprite> spellName_;
  int32_t lastAmmo2Time_ = 0;
  int32_t wanderTime_ = 0;
  int32_t dollCounter_ = 0;
  int32_t burstCounter_ = 0;
  float spiralAngle_ = 0;
  float aimAngle_ = 0;
};

EnginePtr<OrmoBoss> CreateOrmoBoss();
