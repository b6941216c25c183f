// Stage korrin's boss on the shared boss shell. First crimsonpin daggers
// around the player, slow shots and the gloomtide every sixteen seconds;
// then thornwisp beams and widening fans aimed at the player; last a great
// circle and three magic circles orbiting the screen's middle, with unseen
// harmful cores, pouring rings and spirals and loosing the duskfall beams,
// while the boss raises its shield now and then.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/boss/shot_shield.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/korrin/korrin_boss_kinds.h"
#include "stages/korrin/korrin_spells.h"

extern uint8_t g_korrinBossDead;

class KorrinBoss final : public BossShell {
 public:
  KorrinBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;

  void GloomtideFrame(Sprite* boss, float dt);
  void ThornwispFrame(Sprite* boss, float dt);
  void DuskfallFrame(Sprite* boss, float dt);
  void Orbit(float dt);
  void FireFan(Sprite* boss);
  // The wander of this boss reaches down to the middle of the screen.
  JitterBox KorrinWanderBox() const;

  static const BossAttack<KorrinBoss> kAttacks[8];

  EnginePtr<KitShot> shots_;
  EnginePtr<KorrinCrimsonpinShot> crimsonpins_;
  EnginePtr<KorrinGloomtideAttack> gloomtide_;
  EnginePtr<ShotShield> shield_;
  EnginePtr<KorrinDuskfallAttack> duskfall_;
  EnginePtr<KitShot> whiteShots_;
  EnginePtr<KorrinThornwispShot> thornwisp_;
  EnginePtr<Sprite> magicCircle_, spellPlate_;
  EnginePtr<Sprite> orbitCircles_[3], detectors_[3];
  float aimAngle_ = 0;
  float spiralAngle_ = 0;
  int32_t fanCount_ = 0;
  int32_t cycleStart_ = 0;  // of the wander (2 s cycles first, 10 s cycles last)
  int32_t shieldTime_ = 0;
  bool circlesTurning_ = true;
};

EnginePtr<KorrinBoss> CreateKorrinBoss();
