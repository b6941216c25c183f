// Stage korrin's boss attacks that are more than bullets. Duskfall: a beam
// that charges as a hair-thin line for two seconds, then widens, hurts for
// three and shrinks away. Gloomtide: a dark charge under the boss with an
// unseen harmful core, a ring that flashes out once, and at its end a ring of
// spinning dark bullets. Thornwisp: a turning circle that looses seven beams,
// six outward from its rim and the last straight down from its middle.
#pragma once

#include <cstdint>

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class KorrinDuskfallAttack final : public EnemyShotController {
 public:
  KorrinDuskfallAttack();
  // One beam hung from (x, y) along the angle.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* beam, float dt) override;
};

class KorrinGloomtideAttack final : public EnemyShotController {
 public:
  KorrinGloomtideAttack();
  HRESULT OnFrame(FrameEvent* event, int* result) override;
  // One attack centred 50 px below (x, y); one runs at a time.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* main, float dt) override;

 private:
  void DisposeParts();

  EnginePtr<KitShot> darkFlashes_;
  EnginePtr<Sprite> main_;  // the running attack's own sprite
  EnginePtr<Sprite> plate_, ring_, detector_, circle_;
  float ms_ = 0;  // this frame's elapsed milliseconds: its rates count per millisecond
};

class KorrinThornwispShot final : public EnemyShotController {
 public:
  KorrinThornwispShot();
  // One circle at (x, y) turned to the angle; one runs at a time.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* circle, float dt) override;

 private:
  EnginePtr<TwoPartBeam> beams_;
  EnginePtr<Sprite> plate_;
  float beamAngle_ = 0;  // of the next beam from the rim
};

EnginePtr<KorrinDuskfallAttack> CreateKorrinDuskfallAttack();
EnginePtr<KorrinGloomtideAttack> CreateKorrinGloomtideAttack();
EnginePtr<KorrinThornwispShot> CreateKorrinThornwispShot();
