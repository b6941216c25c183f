// The particle simulation of one emitter: steps of particles per interval
// until the count is sent, each particle moving, growing, fading, spinning and
// falling by the emitter's rates until its lifetime has passed.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Symbols the engine's own tests and benchmarks reach directly in the library.
#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

// Angles turn counter-clockwise on the screen, as sprite angles do. A particle
// leaving in direction d at speed v moves by (sin d, cos d) * v: direction 0
// goes down the screen, pi/2 to the right. The emitter's angle turns the whole
// effect: it is added to every particle's direction and start rotation.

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
  float intensity = 100;   // percent, handed to each particle as it is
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

class TAVRENIX_INTERNAL_API ParticleSim {
 public:
  EmitterParams params;

  // Starts or stops sending; a stopped emitter sends nothing more. The first
  // step goes out on the first Advance after starting, then one step every
  // interval (an interval of 0 sends all that is left at once).
  void SetEmitting(bool on);
  bool Emitting() const { return emitting_; }

  // Advances by dt milliseconds: ages and moves the particles, drops those
  // whose age has reached their lifetime, then sends the steps that are due
  // (new particles start at age 0 at the emitter's position).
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
  bool stepDue_ = false;  // the next Advance sends a step at once
  std::vector<Particle> particles_;

  void SendStep(std::mt19937& rng);
};

}  // namespace tavrenix
