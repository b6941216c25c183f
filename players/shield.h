// The shield: a bubble on the player that turns each enemy bullet it touches
// into a counter shot, fired through a shot manager of its own in the
// character's look.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "players/shot_manager.h"

class Shield final : public GameObject<FrameListener, EmitterListener, CollisionListener> {
 public:
  explicit Shield(const ShotLook& look);
  ~Shield() override;

  void Start(float x, float y, float unused);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 private:
  EnginePtr<SpriteList> sprites_;
  EnginePtr<ShotManager> counterShots_;
  // The timing of the last raise drives every bubble still in the list.
  int32_t startTime_ = 0;
  int32_t duration_ = 0;
};

EnginePtr<Shield> CreateShield(const ShotLook& look);
