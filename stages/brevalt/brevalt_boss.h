// Stage brevalt's boss: the shared boss shell with its attack script. Phase 0
// fires an aimed sweeping beam, a turning cross of arrows and shakes before
// each beam; phase 1 comes home and fires fans of money and single coins;
// phase 2 fires six-way money, summons the mossalt again and again and
// answers each burst of its smoke cheese with sixteen rings of coins.
#pragma once

#include <cstdint>

#include "stages/brevalt/brevalt_mossalt.h"
#include "stages/kit/boss/beam.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/coin_rings.h"
#include "stages/kit/bullets/kit_shot.h"

class BrevaltBoss final : public BossShell {
 public:
  BrevaltBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override {}

  // The phase-2 answer to a burst cheese: one ring of coins every 100 ms,
  // sixteen in all, then the flag is down.
  void CoinBurst(Sprite* boss);

  static const BossAttack<BrevaltBoss> kAttacks[5];
  static constexpr size_t kBeamRow = 0;

  EnginePtr<KitShot> moneyShots_;
  EnginePtr<KitShot> arrowShots_;
  EnginePtr<KitShot> coinShots_;
  EnginePtr<BrevaltMossalt> companions_;
  EnginePtr<KitShot> coinRingShots_;
  EnginePtr<KitShot> bareMoneyShots_;  // made, never fired
  EnginePtr<TwoPartBeam> beams_;
  RingSpiral burst_;
  int32_t burstTime_ = 0;
  int32_t summonTime_ = 0;
  int32_t ringRound_ = 0;
  float spinAngle_ = 0;  // the arrow cross's and the six-way money's turn
};

EnginePtr<BrevaltBoss> CreateBrevaltBoss();
