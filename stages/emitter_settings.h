// One particle emitter's whole set-up as data: the stage classes start many
// short effects that differ only in their numbers.
#pragma once

#include "engine/tavrenix.h"

struct EmitterSettings {
  const char* effect;
  const char* image;
  int layer;
  int perEmit = 1;
  int interval = 40;  // ms between emission steps
  int count = 1;
  float growth = 0;
  float intensity = 100;
  float fade = 0;
  int lifetime = 1000;  // ms; some lifetimes mark an emitter for its finish
  float sizeMin = 10, sizeMax = 10;
  int colour = -1;  // 0xRRGGBB; -1 leaves the effect's own colour
  float angle = 0;
  float spin = 0;
  float dirMin = 0, dirMax = 0;
  float speedMin = 0, speedMax = 0;
  bool rotation = false;  // sets the rotation range below
  float rotMin = 0, rotMax = 0;
  float value = 0;  // SetEmitterValue, when not 0
};

// Creates the emitter at (x, y) with `listener`, sets it up completely and
// starts it last.
EnginePtr<ParticleEmitter> StartEmitter(const EmitterSettings& settings, float x, float y, IUnknown* listener);
