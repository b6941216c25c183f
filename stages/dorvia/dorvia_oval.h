// Dorvia's oval: a side walker that halts between 1.5 and 2.5 s after its
// coming to fire fifteen three-way volleys of curling red bullets, steps on
// for one tick, and then stays where it stands.
#pragma once

#include "stages/kit/enemies/side_walker.h"

class DorviaOval final : public SideWalker {
 public:
  DorviaOval();

 protected:
  void Equip(Sprite* oval) override;
  bool BeforeStep(Sprite* oval) override;
};

EnginePtr<DorviaOval> CreateDorviaOval();
