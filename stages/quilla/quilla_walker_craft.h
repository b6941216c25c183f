// Quilla's slime walker, a side walker that throws two opposite arms of
// curling arrows every second, and its craft, a heading flyer that fires
// lines of four bullets at the player.
#pragma once

#include "stages/kit/enemies/heading_flyer.h"
#include "stages/kit/enemies/side_walker.h"

class QuillaWalker final : public SideWalker {
 public:
  QuillaWalker();

 protected:
  void AfterStep(Sprite* walker) override;
};

class QuillaCraft final : public HeadingFlyer {
 public:
  QuillaCraft();

 protected:
  void Fire(Sprite* craft) override;
};

EnginePtr<QuillaWalker> CreateQuillaWalker();
EnginePtr<QuillaCraft> CreateQuillaCraft();
