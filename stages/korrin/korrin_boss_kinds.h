// Stage korrin's boss bullets, its thornwisp beam and its shield, as rows;
// the daggers that hang around the player, flash, then fly.
#pragma once

#include <cstdint>

#include "stages/kit/boss/beam.h"
#include "stages/kit/boss/shot_shield.h"
#include "stages/kit/bullets/kit_shot.h"

// Where the boss stood at the start of its latest frame (its shield keeps to it).
extern float g_korrinBossX;
extern float g_korrinBossY;

extern const ShotRow kKorrinBossShot;
extern const ShotRow kKorrinCrimsonpin;
extern const ShotRow kKorrinWhiteShot;
extern const ShotRow kKorrinArrowShot;
extern const ShotRow kKorrinDarkFlashShot;
extern const TwoPartBeamKind kKorrinThornwispBeam;
extern const ShotShieldRow kKorrinShield;

// The crimsonpin daggers: still for two seconds, a flash, then away along
// their angle.
class KorrinCrimsonpinShot final : public KitShot {
 public:
  KorrinCrimsonpinShot();

 protected:
  bool Update(Sprite* dagger, float dt) override;
};

EnginePtr<KorrinCrimsonpinShot> CreateKorrinCrimsonpinShot();
