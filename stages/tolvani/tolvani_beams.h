// Tolvani's boss beams. The great beam of its last phase: it fades in from a
// magic circle, widens, sweeps for 4.5 s throwing big stars out of its root,
// closes with a ring of them and breaks up into dust; the screen shakes while
// it lives. The magic circles of its middle phase: they drift apart from the
// centre, each fires one yellow beam, then swell and vanish.
#pragma once

#include "engine/game_object.h"
#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"

class TolvaniBeam final : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  TolvaniBeam();
  ~TolvaniBeam() override;

  // One beam rooted at (x, y) along `direction`; turn 0 sweeps toward smaller
  // angles, 1 toward larger, any other value holds it still.
  void Spawn(float x, float y, float direction, int turn);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  // A contact only sounds: the beam goes on.
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  // False once it has broken up.
  bool Update(Sprite* beam, float dt);
  void BreakUp(Sprite* beam);

  EnginePtr<SpriteList> sprites_;
  EnginePtr<KitShot> bigStars_;
  EnginePtr<RandomGenerator> random_;
};

class TolvaniMagicShot final : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  TolvaniMagicShot();
  ~TolvaniMagicShot() override;

  // One circle at (x, y) drifting along `direction` at `speed` px/s; its
  // variant says where its beam points: 0 right, 1 left, 2 down, 3 up,
  // anything else nowhere.
  void Spawn(float x, float y, float direction, float speed, int variant);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  // The circles take part in no collision.
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  bool Update(Sprite* circle, float dt);

  EnginePtr<SpriteList> sprites_;
  EnginePtr<TwoPartBeam> beams_;
};

EnginePtr<TolvaniBeam> CreateTolvaniBeam();
EnginePtr<TolvaniMagicShot> CreateTolvaniMagicShot();
