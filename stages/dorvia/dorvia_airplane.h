// Dorvia's airplane: a heading flyer that, from its second second, fires
// pairs of bullets that open a little wider from its nose with every pair.
#pragma once

#include "stages/kit/enemies/heading_flyer.h"

class DorviaAirplane final : public HeadingFlyer {
 public:
  DorviaAirplane();

 protected:
  void Equip(Sprite* airplane) override;
  void Fire(Sprite* airplane) override;
};

EnginePtr<DorviaAirplane> CreateDorviaAirplane();
