// The particle simulation of one emitter: steps of particles per interval
// until the count is sent, each particle moving, growing, fading, spinning and
// falling by the emitter's rates until its lifetime has passed.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace tavrenix {

struct EmitterParams {
  float x = 0, y = 0;
  float angle = 0;
  int perEmit = 1;
  int intervalMs = 0;
  int count = 1;
  int lifetimeMs = 1000;
  float sizeMin = 8, sizeMax = 8;
  float growth = 0;        // pixels of size per second
  float fade = 0;          // percent transparency per second
  float intensity = 100;   // percent
  float directionMin = 0, directionMax = 0;  // radians; 0 points down the screen
  float speedMin = 0, speedMax = 0;          // pixels per second
  float rotationMin = 0, rotationMax = 0;    // radians
  float spin = 0;          // radians per second
  float gravity = 0;       // downward pull, pixels per second squared
  int tint = 0xFFFFFF;
  bool flag = false;
  float value = 0;
  float rangeA = 0, rangeB = 0;
};

struct Particle {
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  float size = 0;          // pixels
  float rotation = 0;      // radians
  float transparency = 0;  // percent, 0 fully drawn
  float intensity = 100;
  int ageMs = 0;
};

class ParticleSim {
 public:
  EmitterParams params;

  // Starts or stops sending; a stopped emitter sends nothing more.
  void SetEmitting(bool on);
  bool Emitting() const { return emitting_; }

  // Advances by dt milliseconds: sends due steps, ages and moves particles,
  // drops those past their lifetime.
  void Advance(int dtMs, std::mt19937& rng);

  // Sent its count (or was stopped after starting) and no particle is left.
  bool Finished() const;

  int Sent() const { return sent_; }
  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  bool emitting_ = false;
  bool started_ = false;
  int sent_ = 0;
  int sinceStepMs_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace tavrenix
