// Ormo's eye: a fading stationary shooter whose one volley is a two-part
// beam at the player.
#pragma once

#include "stages/beam.h"
#include "stages/fading_shooter.h"

class OrmoEye final : public FadingShooter<TwoPartBeam> {
 public:
  OrmoEye();

 protected:
  void Fire(Sprite* eye) override;
};

EnginePtr<OrmoEye> CreateOrmoEye();
