// Stage tolvani's boss on the shared boss shell: two magic circles orbit
// above it and stream stars in its first phase, with volleys of circles and
// long gray lines; a ring of 45 stars drawn as a five-pointed star around
// the player and bursts of drifting circles in the middle phase; in the last
// phase the circles follow it and fire the great sweeping beams.
#pragma once

#include <cstdint>

#include "stages/boss_shell.h"
#include "stages/kit_shot.h"
#include "stages/tolvani/tolvani_beams.h"
#include "stages/tolvani/tolvani_star_shot.h"

class TolvaniBoss final : public BossShell {
 public:
  TolvaniBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  void OrbitCircles(float dt);
  void BeamCycle(Sprite* boss, float dt);

  static const BossAttack<TolvaniBoss> kAttacks[5];
  static constexpr size_t kBurstRow = 3;
  static constexpr size_t kBeamRow = 4;

  EnginePtr<TolvaniMagicShot> m_magicShots;
  EnginePtr<TolvaniStarShot> m_starShots;
  EnginePtr<TolvaniBeam> m_beams;
  EnginePtr<KitShot> m_magicShots2;
  EnginePtr<TolvaniStarShot> m_starShots2;
  EnginePtr<TolvaniStarShot> m_starShots3;
  EnginePtr<KitShot> m_longGrayShots;
  EnginePtr<Sprite> m_circles[2];
  EnginePtr<Sprite> m_ringPlate;  // the middle phase's spell plate
  EnginePtr<Sprite> m_beamPlate;  // the last phase's, once a beam cycle
  int32_t m_wanderMark = 0;
  int32_t m_lastSpray = 0;
};

EnginePtr<TolvaniBoss> CreateTolvaniBoss();
