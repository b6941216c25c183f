// Stage piskel's boss: the shared boss shell with nigiri volleys and a double
// spiral, then curving launchers, then time bombs and a dash at the player.
// Caught by it in that last phase, the player is held and cut down: the
// boss's special phase, which nothing ends.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/boss/time_bomb.h"
#include "stages/piskel/piskel_boss_shots.h"

extern uint8_t g_piskelBossDead;

class PiskelBoss final : public BossShell {
 public:
  PiskelBoss();

  // The special phase has begun (it is held as phase 2 by the shell).
  bool Special() const { return special_; }
  int32_t SpecialStep() const { return specialStep_; }

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void AfterHit(Sprite* boss, Sprite* other) override;

  void Wander(Sprite* boss, float dt);
  void Dash(Sprite* boss, float dt);
  void SpecialFrame(Sprite* boss, float dt);

  static const BossAttack<PiskelBoss> kAttacks[4];

  EnginePtr<PiskelNigiriShot> nigiri_;
  EnginePtr<TimeBomb> bombs_;
  EnginePtr<PiskelLauncherShot> launchers_;
  EnginePtr<KitShot> spiral_;
  EnginePtr<Sprite> namePlate_, catchPhrase_, slash_, redFilter_, blood_;
  int32_t wanderStart_ = 0;
  int32_t cycleStart_ = -5000;
  float spiralAngle_ = 0;
  float dashAngle_ = 0;
  bool dashAimed_ = false;
  bool recentred_ = false;
  bool special_ = false;
  int32_t specialStep_ = 0;
};

EnginePtr<PiskelBoss> CreatePiskelBoss();
