#include "particles.h"

#include <algorithm>
#include <cmath>

namespace tavrenix {

namespace {

// A value from lo up to hi (hi may lie below lo). Drawn from the raw 32-bit
// output so runs repeat exactly for a given seed on every standard library.
float Draw(float lo, float hi, std::mt19937& rng) {
  const float u = static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f);
  return lo + (hi - lo) * u;
}

}  // namespace

void ParticleSim::SetEmitting(bool on) {
  if (on == emitting_) return;
  emitting_ = on;
  if (!on) return;
  if (!started_) {
    started_ = true;
    // Effects send a few hundred particles at most: one allocation up front.
    particles_.reserve(static_cast<size_t>(std::clamp(params.count, 0, 1024)));
  }
  stepDue_ = true;
  sinceStepMs_ = 0;
}

void ParticleSim::SendStep(std::mt19937& rng) {
  const int left = params.count - sent_;
  // With no interval the whole remainder goes in one step.
  const int n = params.intervalMs <= 0 ? left : std::min(params.perEmit, left);
  for (int i = 0; i < n; ++i) {
    Particle p;
    p.x = params.x;
    p.y = params.y;
    p.size = Draw(params.sizeMin, params.sizeMax, rng);
    const float direction = params.angle + Draw(params.directionMin, params.directionMax, rng);
    const float speed = Draw(params.speedMin, params.speedMax, rng);
    p.vx = std::sin(direction) * speed;
    p.vy = std::cos(direction) * speed;
    p.rotation = params.angle + Draw(params.rotationMin, params.rotationMax, rng);
    p.intensity = params.intensity;
    particles_.push_back(p);
  }
  if (n > 0) sent_ += n;
}

void ParticleSim::Advance(int dtMs, std::mt19937& rng) {
  const float dt = static_cast<float>(dtMs) * 0.001f;
  // Age, move and drop in one pass, keeping the order (older drawn first).
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.ageMs += dtMs;
    if (p.ageMs >= params.lifetimeMs) continue;
    // Constant pull: the exact path for any step length.
    p.x += p.vx * dt;
    p.y += p.vy * dt + 0.5f * params.gravity * dt * dt;
    p.vy += params.gravity * dt;
    p.size = std::max(0.0f, p.size + params.growth * dt);
    p.transparency = std::clamp(p.transparency + params.fade * dt, 0.0f, 100.0f);
    p.rotation += params.spin * dt;
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!emitting_ || sent_ >= params.count) return;
  if (stepDue_) {
    stepDue_ = false;
    SendStep(rng);
    return;
  }
  if (params.intervalMs <= 0) {
    SendStep(rng);
    return;
  }
  sinceStepMs_ += dtMs;
  while (sinceStepMs_ >= params.intervalMs && sent_ < params.count) {
    sinceStepMs_ -= params.intervalMs;
    SendStep(rng);
  }
}

bool ParticleSim::Finished() const {
  return started_ && (sent_ >= params.count || !emitting_) && particles_.empty();
}

}  // namespace tavrenix
