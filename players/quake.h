// The quake blast: a ring that grows from a point and sweeps enemy bullets
// away (they remove themselves on touching it) until it passes its largest
// scale. The player starts one when a hit window ends; cut-ins start their own.
#pragma once

#include "engine/game_object.h"

class Quake final : public GameObject<FrameListener, CollisionListener> {
 public:
  Quake();
  ~Quake() override;

  // maxScale (percent) is the object's: a new start changes it for every
  // blast still growing.
  void Start(float x, float y, float angle, int maxScale);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 private:
  EnginePtr<SpriteList> sprites_;
  int maxScale_ = 0;
};

EnginePtr<Quake> CreateQuake();
