// The small extra projectiles some partners' specials scatter while their
// cut-in runs: brevalt's money item, vessa's plasma hits, drovain's feathers.
#pragma once

#include "engine/game_object.h"
#include "players/specials/special_look.h"

class SpecialProjectiles final : public GameObject<FrameListener, EmitterListener> {
 public:
  explicit SpecialProjectiles(const SpecialLook& look);
  ~SpecialProjectiles() override;

  // One projectile of the partner at (x, y) along angle; other partners throw none.
  void Spawn(float x, float y, float angle);
  bool Running();

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  const SpecialLook* look_;
  EnginePtr<SpriteList> sprites_;
};

EnginePtr<SpecialProjectiles> CreateSpecialProjectiles(const SpecialLook& look);
