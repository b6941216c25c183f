// Zeltana's second boss, dreffin, and the world remake her death starts.
// Dreffin sits 20 px below the boss, shown and hittable for ten seconds,
// hidden and intangible for the next ten, with an upright hit-point bar of
// her own; she fires nothing. Shooting her down raises the remake flag (the
// boss stands idle and takes no more hit points), shows the title and
// zeltana's cut-in, and lays eleven rows of black bars from the top and
// bottom edges that turn deadly three seconds after they appear: from then
// on the stage ends only by the player's death or time over.
#pragma once

#include <cstdint>

#include "engine/game_object.h"

// The black bars: they slide sideways, arm after 3 s (damage 99999, the
// enemy-beam kind), switch off the core of whatever they touch and go at 12 s.
class ZeltanaRecreateBars final : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  ZeltanaRecreateBars();
  ~ZeltanaRecreateBars() override;

  // One bar at (x, y); side 0 slides right to x 800, 1 left to x 0.
  void Spawn(float x, float y, int side);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  EnginePtr<SpriteList> sprites_;
};

// The remake: the flag, the title, the cut-in sliding in, then a row of four
// bars every 250 ms from its second second on.
class ZeltanaWorldRemake final : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  ZeltanaWorldRemake();
  ~ZeltanaWorldRemake() override;

  // Starts the remake with the cut-in at (x, y).
  void Spawn(float x, float y);
  int32_t BarRows() const { return barRow_; }

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  EnginePtr<SpriteList> sprites_;
  EnginePtr<ZeltanaRecreateBars> bars_;
  EnginePtr<Sprite> title_;
  int32_t barRow_ = 0;
};

class ZeltanaDreffin final : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  ZeltanaDreffin();
  ~ZeltanaDreffin() override;

  // Brings dreffin in at (x, y) with her bar and photo.
  void Appear(float x, float y);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  EnginePtr<SpriteList> sprites_;
  EnginePtr<ZeltanaWorldRemake> worldRemake_;
  EnginePtr<Sprite> hpBar_;
  EnginePtr<Sprite> photo_;
};

EnginePtr<ZeltanaRecreateBars> CreateZeltanaRecreateBars();
EnginePtr<ZeltanaWorldRemake> CreateZeltanaWorldRemake();
EnginePtr<ZeltanaDreffin> CreateZeltanaDreffin();
