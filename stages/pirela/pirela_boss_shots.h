// Stage pirela's boss attacks that are more than a row: the "dos" band that
// covers the player for three seconds and never collides, and the word beam
// that tracks the player and, once it catches her core, switches it off and
// strikes 999; a beam that misses drops burst markers along its line.
#pragma once

#include <cstdint>

#include "stages/kit/enemies/enemy_controller.h"

class PirelaDosOverlay final : public EnemyShotController {
 public:
  PirelaDosOverlay();
  // One band on the player; (x, y) and the angle only place its first frame.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* band, float dt) override;
};

// The markers a missing word beam drops: each a shown and a hidden sprite
// that burst 1700 ms later into an expanding ring that hurts and shakes the
// screen until it has faded.
class PirelaSpRound final : public EnemyShotController {
 public:
  PirelaSpRound();
  void Spawn(float x, float y, float angle);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* /*own*/, Sprite* /*other*/) override { return S_OK; }

 protected:
  bool Update(Sprite* marker, float dt) override;
};

class PirelaWordBeam final : public EnemyShotController {
 public:
  PirelaWordBeam();
  // One beam from (x, y); it turns to the player every frame. One beam at a
  // time: the word panels and timings are the latest beam's.
  void Spawn(float x, float y, float angle);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 protected:
  bool Update(Sprite* beam, float ms) override;

 private:
  void DisposeWords();

  EnginePtr<PirelaSpRound> markers_;
  EnginePtr<Sprite> word1_;
  EnginePtr<Sprite> word2_;
  int32_t spawnTime_ = 0;
  int32_t markerIndex_ = 1;
  int32_t deleteTime_ = 0;
  bool deleting_ = false;
};

EnginePtr<PirelaDosOverlay> CreatePirelaDosOverlay();
EnginePtr<PirelaSpRound> CreatePirelaSpRound();
EnginePtr<PirelaWordBeam> CreatePirelaWordBeam();
