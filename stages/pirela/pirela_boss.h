// Stage pirela's boss: the shared boss shell with an attack table of eight
// attacks in three phases: spread rings and aimed long grays while she
// wanders; a turning book ring, big grays and the "dos" band at her post;
// then a shield that turns shots into arrows, speed fans and the word beam.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/boss/shot_shield.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/pirela/pirela_boss_shots.h"

// Set by the boss when it dies; the clear starts on it.
extern uint8_t g_pirelaBossDefeated;
// Where the boss stands, every frame; her shield follows it.
extern float g_pirelaBossX;
extern float g_pirelaBossY;
// The book ring's volley count: 31 volleys turn one way, 30 the other.
extern int32_t g_pirelaBookVolleyCount;
// The two fans' base angles of the speed volleys; they turn on from play to play.
extern float g_pirelaFanAngleA;
extern float g_pirelaFanAngleB;

class PirelaBoss final : public BossShell {
 public:
  PirelaBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override {}

  static const BossAttack<PirelaBoss> kAttacks[8];

  EnginePtr<PirelaWordBeam> wordBeams_;
  EnginePtr<KitShot> spreadShots_;
  EnginePtr<KitShot> longGrayShots_;
  EnginePtr<KitShot> bookShots_;
  EnginePtr<ShotShield> shields_;
  EnginePtr<KitShot> speedShots_;
  EnginePtr<KitShot> bigGrayShots_;
  EnginePtr<PirelaDosOverlay> dosBands_;
  int32_t wanderTime_ = 0;
  int32_t ringCounter_ = 0;  // 0..30: the place in the cycle of spread rings
  float bookRotation_ = 0;
  float aimAngle_ = 0;
};

EnginePtr<PirelaBoss> CreatePirelaBoss();
