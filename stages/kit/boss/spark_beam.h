// The single-sprite beam: a thin harmless line hanging from its root that,
// once `harmfulFromMs` old, hurts and opens by the frame's elapsed
// milliseconds (in percent) to its open width; after its duration it narrows
// the same way and, below `goneWidth`, bursts into a column of spark
// emitters at its x and goes. It never moves and has no listener for hits:
// the player's own contacts do its damage. Each stage's beam is a row.
#pragma once

#include "engine/game_object.h"

struct SparkBeamKind {
  const char* startLog;
  const char* endLog;
  const char* image;
  int layer;
  int damage;
  int harmfulFromMs = 1000;
  int openUntilMs = 1500;  // it opens only while younger than this
  float openWidth = 80;
  float goneWidth = 5;
  // The spark column: `sparks` emitters `sparkStep` px apart from y 0 down.
  const char* sparkEffect = "beam_part";
  const char* sparkImage = "part";
  int sparkLayer = 15;
  int sparks = 30;
  float sparkStep = 20;
};

class SparkBeam : public GameObject<FrameListener, EmitterListener> {
 public:
  explicit SparkBeam(const SparkBeamKind& kind);
  ~SparkBeam() override;

  // One beam from (x, y) along the angle (0 down the screen); it starts to
  // narrow `duration` ms after this call.
  void Spawn(float x, float y, float angle, float duration);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  // False once the beam has burst.
  bool Update(Sprite* beam, float ms);
  void Burst(Sprite* beam);

  const SparkBeamKind& kind_;
  EnginePtr<SpriteList> sprites_;
};

EnginePtr<SparkBeam> CreateSparkBeam(const SparkBeamKind& kind);
