// Ulmika's crosser: a side walker that flies straight across, dropping a pair
// of line bullets that curl through each other below it.
#pragma once

#include "stages/side_walker.h"

class UlmikaCrosser final : public SideWalker {
 public:
  UlmikaCrosser();

 protected:
  void AfterStep(Sprite* crosser) override;
};

EnginePtr<UlmikaCrosser> CreateUlmikaCrosser();
