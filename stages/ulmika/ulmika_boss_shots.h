// The two bullets of ulmika's boss that are more than a row: the drill,
// which the player can shoot down and which sticks at the screen's edge to
// spray, and the big red ball, which hurts without being used up and bursts
// after its drift.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

// Flies out at 100 px/s; within 10 px of an edge it sticks and sprays 30
// bullets at random, one at least every 70 ms, then flies on out. 5000 hit
// points; it dies at the first contact after they ran out, in the smaller burst.
class UlmikaDrillShot final : public EnemyShotController {
 public:
  UlmikaDrillShot();
  void Spawn(float x, float y, float angle);

  HRESULT OnHit(Sprite* own, Sprite* other) override;

 protected:
  bool Update(Sprite* drill, float dt) override;

 private:
  // The spray controller is made before this one registers.
  explicit UlmikaDrillShot(EnginePtr<KitShot> sprays);

  EnginePtr<RandomGenerator> random_;
  EnginePtr<KitShot> sprays_;
};

// Drifts at 80 px/s for 4.5 s, then shrinks and bursts into eight bullets,
// wherever it is: it never leaves for being off screen.
class UlmikaBigBallShot final : public EnemyShotController {
 public:
  UlmikaBigBallShot();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* ball, float dt) override;

 private:
  explicit UlmikaBigBallShot(EnginePtr<KitShot> bursts);

  EnginePtr<KitShot> bursts_;
};

EnginePtr<UlmikaDrillShot> CreateUlmikaDrillShot();
EnginePtr<UlmikaBigBallShot> CreateUlmikaBigBallShot();
