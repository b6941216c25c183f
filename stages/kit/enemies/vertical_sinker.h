// The vertical sinker: an enemy that sinks straight down the screen at its
// speed and goes once its whole height is past the bottom edge.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

struct VerticalSinkerRow {
  float speed;  // px/s down
  // rad/s its picture turns after each step; a spinning sinker falls
  // straight down, whatever its angle.
  float spin = 0;
  float goneBelow = 0;  // screen y past which it goes; 0: its whole height past the bottom
};

class VerticalSinker : public EnemyController<KitShot> {
 protected:
  VerticalSinker(const EnemyKind& kind, const VerticalSinkerRow& row, EnginePtr<KitShot> shots);

  // After its step: what it fires now.
  virtual void Fire(Sprite* /*sinker*/) {}

  bool Update(Sprite* sinker, float dt) final;

 private:
  VerticalSinkerRow row_;
};
