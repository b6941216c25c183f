// Particle effects are made in one long call sequence: create, then one
// setting after another, each in the order its effect gives them.
// EmitterSetup names the settings and keeps that order visible; effects that
// differ only in their numbers describe them as EmitterSettings instead.
#pragma once

#include "engine/tavrenix.h"

class EmitterSetup {
 public:
  EmitterSetup(const char* effect, const char* image, int layer)
      : emitter_(g_engine->CreateParticleEmitter(effect, image, layer)) {}

  EmitterSetup& At(float x, float y) {
    emitter_->SetX(x);
    emitter_->SetY(y);
    return *this;
  }
  EmitterSetup& Angle(float radians) {
    emitter_->SetAngle(radians);
    return *this;
  }
  EmitterSetup& Value(float value) {
    emitter_->SetEmitterValue(value);
    return *this;
  }
  EmitterSetup& Listener(IUnknown* listener) {
    emitter_->SetListener(listener);
    return *this;
  }
  EmitterSetup& Tint(int rgb) {
    emitter_->GetColor()->SetColor(rgb);
    return *this;
  }
  EmitterSetup& Gravity(float value) {
    emitter_->SetGravity(value);
    return *this;
  }
  EmitterSetup& PerEmit(int count) {
    emitter_->SetParticlesPerEmit(count);
    return *this;
  }
  EmitterSetup& Interval(int ms) {
    emitter_->SetEmitInterval(ms);
    return *this;
  }
  EmitterSetup& Count(int count) {
    emitter_->SetParticleCount(count);
    return *this;
  }
  EmitterSetup& Growth(float rate) {
    emitter_->SetGrowthRate(rate);
    return *this;
  }
  EmitterSetup& Spin(float rate) {
    emitter_->SetSpinRate(rate);
    return *this;
  }
  EmitterSetup& Intensity(float percent) {
    emitter_->SetIntensity(percent);
    return *this;
  }
  EmitterSetup& Fade(float rate) {
    emitter_->SetFadeRate(rate);
    return *this;
  }
  EmitterSetup& Lifetime(int ms) {
    emitter_->SetLifetime(ms);
    return *this;
  }
  EmitterSetup& Flag(bool flag) {
    emitter_->SetEmitterFlag(flag ? VARIANT_TRUE : VARIANT_FALSE);
    return *this;
  }
  EmitterSetup& Directions(float min, float max) {
    emitter_->SetDirectionRange(min, max);
    return *this;
  }
  EmitterSetup& Sizes(float min, float max) {
    emitter_->SetSizeRange(min, max);
    return *this;
  }
  EmitterSetup& Speeds(float min, float max) {
    emitter_->SetSpeedRange(min, max);
    return *this;
  }
  EmitterSetup& Rotations(float min, float max) {
    emitter_->SetRotationRange(min, max);
    return *this;
  }
  EmitterSetup& Range(float a, float b) {
    emitter_->SetEmitterRange(a, b);
    return *this;
  }
  EmitterSetup& Emitting(bool on = true) {
    emitter_->SetEmitting(on ? VARIANT_TRUE : VARIANT_FALSE);
    return *this;
  }

  const EnginePtr<ParticleEmitter>& Emitter() const { return emitter_; }

 private:
  EnginePtr<ParticleEmitter> emitter_;
};

// One particle emitter's whole set-up as data.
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
