// Stage sarvel's boss: the shared boss shell with card spirals, fading cards
// and bursts of red mines; then four companion orbs circling the screen's
// edges and rings of red flashes; last two orbs on a small circle about the
// middle, a turning figure eight that hurts, a two-armed spiral and the orbs'
// salvos of cards that aim twice.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/sarvel/sarvel_aiming_card.h"
#include "stages/sarvel/sarvel_enemies.h"

extern uint8_t g_sarvelBossDead;

class SarvelBoss final : public BossShell {
 public:
  SarvelBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  void CardFrame(Sprite* boss, float dt);
  void RingFrame(Sprite* boss, float dt);
  void EightFrame(Sprite* boss, float dt);
  void Salvo(Sprite* orb);

  static const BossAttack<SarvelBoss> kAttacks[6];

  EnginePtr<KitShot> redShots_;
  EnginePtr<KitShot> fadingCards_;
  EnginePtr<KitShot> taigiShots_;
  EnginePtr<KitShot> cards_;
  EnginePtr<SarvelAimingCard> aimingCards_;
  EnginePtr<KitShot> redFlashes_;
  EnginePtr<SarvelTaigiEnemy> taigiEnemies_;
  EnginePtr<Sprite> spellName_, spellName2_, blackOrb_, whiteOrb_, eight_, eightBlur_;
  int32_t redShotTime_ = 0;
  int32_t jitterStart_ = 0;
  int32_t spiralStep_ = 0;
  float spiralAngle_ = 0;
  float orbitAngle_ = 0;
};

EnginePtr<SarvelBoss> CreateSarvelBoss();
