// Stage vexa's boss: the shared boss shell with two counter-turning rings of
// green arrows, then six pizzas and a swinging green stream, then clones of
// herself and wide fans of bullets under a white backdrop.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/vexa/vexa_boss_shots.h"

extern uint8_t g_vexaBossDead;

class VexaBoss final : public BossShell {
 public:
  VexaBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  void Wander(Sprite* boss, float dt, int32_t cycleMs, int32_t at);

  static const BossAttack<VexaBoss> kAttacks[4];

  EnginePtr<VexaCloneShot> clones_;
  EnginePtr<VexaGreenArrowShot> arrows_;
  EnginePtr<KitShot> greenShots_;  // kept, as the game keeps it, though the boss never fires it
  EnginePtr<KitShot> flashes_;
  EnginePtr<KitShot> ammo_;
  EnginePtr<VexaPizza> pizzas_;
  EnginePtr<Sprite> spellPlate_, whiteFilter_;
  int32_t cycleStart_ = 0;
  int32_t volleyCount_ = 0;
  int32_t flashCount_ = 0;
  float ringAngle_ = 0;
  float flashAngle_ = 0;
};

EnginePtr<VexaBoss> CreateVexaBoss();
