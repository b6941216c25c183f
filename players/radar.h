// The radar: an invisible detector over the whole screen on the player. While
// the search is on, each enemy body it touches becomes the homing target:
// g_homingAngle and g_homingSide point from the player toward it.
#pragma once

#include "engine/game_object.h"

class Radar final : public GameObject<CollisionListener, FrameListener, EmitterListener> {
 public:
  Radar();
  ~Radar() override;

  void Start(float x, float y, float angle);

  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  EnginePtr<SpriteList> sprites_;
};

EnginePtr<Radar> CreateRadar();
