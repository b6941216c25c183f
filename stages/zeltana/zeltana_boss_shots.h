// Zeltana's boss bullets and beams that are more than a row: the blue
// spheres that drift, shrink and burst into rings of rect bullets; the cross
// shots, a wandering circle with three spinning arrows that rings out ammo;
// and the wide beam whose tail lays a row of circles that fire thin beams.
#pragma once

#include <cstdint>

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class ZeltanaSphereShot final : public EnemyShotController {
 public:
  ZeltanaSphereShot();
  // One sphere drifting along the angle for 2 s; after 2.5 s it swells,
  // fades and rings out 15 rect bullets every 250 ms.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* sphere, float dt) override;

 private:
  EnginePtr<KitShot> rects_;
};

// What sets the two cross shots apart: the arrows' names, the delay of the
// first ring and the flash.
struct CrossSide {
  const char* arrowNames[3];
  int32_t firstRingDelayMs;
  const char* flash;
};

extern const CrossSide kCrossLeft;
extern const CrossSide kCrossRight;

class ZeltanaCrossShot final : public EnemyShotController {
 public:
  explicit ZeltanaCrossShot(const CrossSide& side);
  // A circle that goes straight on for 2 s, then curves, and stops at 12 s;
  // its three arrows spin about it and fly apart at 13.5 s. A new cross
  // takes the place of the arrows of the last one.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* circle, float dt) override;

 private:
  const CrossSide& side_;
  EnginePtr<KitShot> ammo_;
  EnginePtr<Sprite> arrows_[3];
};

// The circles the wide beam leaves: each fires two pairs of thin beams at
// 135° either side of its line, at 2 and 5 s (variant 0) or 3.5 and 6.5 s.
class ZeltanaBeamCircleShot final : public EnemyShotController {
 public:
  ZeltanaBeamCircleShot();
  void Spawn(float x, float y, float angle, int variant);

 protected:
  bool Update(Sprite* circle, float dt) override;

 private:
  EnginePtr<TwoPartBeam> thinBeams_;
};

// The wide beam, which lays fifteen circles 50 px apart along its line as its
// tail narrows away.
class ZeltanaWideBeam final : public TwoPartBeam {
 public:
  ZeltanaWideBeam();

 protected:
  void TailEnded(float x, float y, float angle) override;

 private:
  EnginePtr<ZeltanaBeamCircleShot> circles_;
};

EnginePtr<ZeltanaSphereShot> CreateZeltanaSphereShot();
EnginePtr<ZeltanaCrossShot> CreateZeltanaCrossShot(const CrossSide& side);
EnginePtr<ZeltanaBeamCircleShot> CreateZeltanaBeamCircleShot();
EnginePtr<ZeltanaWideBeam> CreateZeltanaWideBeam();
