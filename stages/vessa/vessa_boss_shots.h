// The attacks of vessa's boss that are more than a bullet row: the beam
// spell, the scythes and the harrowmaw blade of its last phase.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "stages/kit/bullets/kit_shot.h"

// Charges for a second at (x, y), then shoots a harmful beam out along the
// angle at 2 px/ms; everything of the attack is gone after 2 s. One at a time.
class VessaBeamShot : public GameObject<FrameListener, EmitterListener> {
 public:
  VessaBeamShot();
  ~VessaBeamShot() override;

  void Spawn(float x, float y, float angle);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  EnginePtr<SpriteList> beams_;
  EnginePtr<Sprite> namePlate_;
  EnginePtr<Sprite> charge_;
  float startTime_ = 0;
};

// Spinning blades on circles, lasting 3 s, harmful through every contact.
class VessaScytheShot : public EnemyShotController {
 public:
  VessaScytheShot();
  ~VessaScytheShot() override;
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* bullet, float dt) override;

 private:
  EnginePtr<RandomGenerator> random_;
};

// The great blade: a magic circle opens, the blade swings almost a full turn
// about the boss spraying sparks, an afterglow appears, a final strike
// extends on the other side, and everything narrows away. One at a time.
class VessaHarrowmawShot : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  VessaHarrowmawShot();
  ~VessaHarrowmawShot() override;

  void Spawn(float x, float y, float unused);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  // Updates a live blade; false when the attack has ended.
  bool Update(Sprite* blade, float dt);
  void SparkCloud(Sprite* blade, float x, float y);
  void SparkBurst(Sprite* blade, float x, float y);
  void DisposeCompanions();

  EnginePtr<SpriteList> blades_;
  EnginePtr<RandomGenerator> random_;
  EnginePtr<Sprite> circle_;
  EnginePtr<Sprite> glow_;
  EnginePtr<Sprite> afterglow_;
  EnginePtr<Sprite> strike_;
  EnginePtr<Sprite> namePlate_;
  int32_t phase_ = 0;
  int32_t lastSpark_ = 0;
  float target_ = 0;
};

EnginePtr<VessaBeamShot> CreateVessaBeamShot();
EnginePtr<VessaScytheShot> CreateVessaScytheShot();
EnginePtr<VessaHarrowmawShot> CreateVessaHarrowmawShot();
