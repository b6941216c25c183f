// Ormo's eye: a fading stationary shooter whose one volley is a two-part
// beam at the player.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/enemies/fading_shooter.h"

class OrmoEye final : public FadingShooter<TwoPartBeam> {
 public:
  OrmoEye();

 protected:
  void Fire(Sprite* eye) override;
};

EnginePtr<OrmoEye> CreateOrmoEye();
