// Stage lomira's boss: the shared boss shell with slashes and a spinning
// stream of ammo, then kyabetsu trails from the screen's centre, then a
// kyabetsu animation that rides on it and throws double rings while beams
// of sparks fall at random places.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/boss/spark_beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/lomira/lomira_boss_shots.h"

// Set by lomira's boss when it dies; the clear starts on it.
extern uint8_t g_lomiraBossDead;

class LomiraBoss final : public BossShell {
 public:
  LomiraBoss();

  // The heading of the phase-0 stream, turning 6 rad/s.
  float SpinAngle() const { return spinAngle_; }

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void DisposeDecorations() override;

  void Wander(Sprite* boss, float dt, int32_t period);
  void KyabetsuSequence(Sprite* boss, float dt);
  void FireKyabetsuRing();

  static const BossAttack<LomiraBoss> kAttacks[6];

  EnginePtr<SparkBeam> beams_;
  EnginePtr<KitShot> slashes_;
  EnginePtr<KitShot> ammo_;
  EnginePtr<KitShot> kyabetsu_;
  EnginePtr<LomiraKyabetsuTrailShot> trails_;
  EnginePtr<Sprite> kyabetsuAnime_;
  EnginePtr<Sprite> kyabetsuPlate_;
  EnginePtr<Sprite> beamPlate_;
  float spinAngle_ = 0;
  int32_t ringTime_ = 0;
  int32_t wanderTime_ = 0;
};

EnginePtr<LomiraBoss> CreateLomiraBoss();
