// The graze area: an invisible ring a little wider than the core. Enemy
// bullets and beams brushing it fill the magic gauge, one point at most every
// 50 ms, with a spark on the player.
#pragma once

#include "engine/game_object.h"

class Graze final : public GameObject<FrameListener, EmitterListener, CollisionListener> {
 public:
  Graze();
  ~Graze() override;

  void Start(float x, float y, float unused);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 private:
  EnginePtr<SpriteList> sprites_;
  float lastGrazeTime_ = 0;
};

EnginePtr<Graze> CreateGraze();
