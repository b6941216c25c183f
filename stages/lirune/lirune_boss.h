// Stage lirune's boss: the shared boss shell with the corvesh spell and
// falling pink lines under two magic circles; then two circles orbiting the
// screen that loose arrows (sped up or turned by the arrow mode), four-way
// volleys and the tessalune beam; last pink spheres, the valmyre beam and
// rings of pink flashes.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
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

  EnginePtr<KitShot> lineBeams_;
  EnginePtr<LiruneCorveshShot> corvesh_;
  EnginePtr<LiruneTessaluneAttack> tessalune_;
  EnginePtr<LirunePinkSphere> spheres_;
  EnginePtr<LiruneValmyreAttack> valmyre_;
  EnginePtr<LiruneArrowShot> arrows_;
  EnginePtr<KitShot> flashes_;
  EnginePtr<KitShot> flashes2_;
  EnginePtr<RandomGenerator> randomB_;  // corvesh headings and the lines' places
  EnginePtr<Sprite> mainCircle_, circleBlur_, corveshPlate_, arrowPlate_, subCircle1_, subCircle2_;
  float orbitAngle_ = 0;
  bool corveshBegun_ = false;  // the sub circles show only once phase 0 has cast
  int32_t arrowModeTime_ = 0;
  int32_t arrowTick_ = 0;
  int32_t wanderTime_ = 0;
};

EnginePtr<LiruneBoss> CreateLiruneBoss();
