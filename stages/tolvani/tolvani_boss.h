// Stage tolvani's boss on the shared boss shell: two magic circles orbit
// above it and stream stars in its first phase, with volleys of circles and
// long gray lines; a ring of 45 stars drawn as a five-pointed star around
// the player and bursts of drifting circles in the middle phase; in the last
// phase the circles follow it and fire the great sweeping beams.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/tolvani/tolvani_beams.h"
#include "stages/tolvani/tolvani_star_shot.h"

class TolvaniBoss final : public BossShell {
 public:
  TolvaniBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;

  void OrbitCircles(float dt);
  void BeamCycle(Sprite* boss, float dt);

  static const BossAttack<TolvaniBoss> kAttacks[5];
  static constexpr size_t kBurstRow = 3;
  static constexpr size_t kBeamRow = 4;

  EnginePtr<TolvaniMagicShot> magicShots_;
  EnginePtr<TolvaniStarShot> starShots_;
  EnginePtr<TolvaniBeam> beams_;
  EnginePtr<KitShot> magicShots2_;
  EnginePtr<TolvaniStarShot> starShots2_;
  EnginePtr<TolvaniStarShot> starShots3_;
  EnginePtr<KitShot> longGrayShots_;
  EnginePtr<Sprite> circles_[2];
  EnginePtr<Sprite> ringPlate_;  // the middle phase's spell plate
  EnginePtr<Sprite> beamPlate_;  // the last phase's, once a beam cycle
  int32_t wanderMark_ = 0;
  int32_t lastSpray_ = 0;
};

EnginePtr<TolvaniBoss> CreateTolvaniBoss();
