/*
 * Tests ParticleSim by setting its params, switching it on with SetEmitting(true) and driving it
 * with Advance(dt, rng) in fixed or uneven frames. They check when steps send particles (Sent),
 * when the sim counts as Finished, and how one particle's position, size, transparency and
 * rotation follow the rates. Each test seeds its own mt19937, so every run draws the same values.
 * In each test the first Advance after switching on sends the first step at time 0, so frame times
 * here count from that call.
 */
#include "particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tavrenix {
namespace {

// Runs 10 ms frames after the frame at nowMs until the simulation finishes;
// returns the time of the finishing frame, or -1 after ten seconds.
int RunUntilFinished(ParticleSim& sim, std::mt19937& rng, int nowMs) {
  // t is the time at the end of each frame; at most a thousand frames run. From nowMs 0 with a
  // lifetime of 200, it returns 200 on the twentieth call.
  for (int t = nowMs + 10; t <= nowMs + 10000; t += 10) {
    sim.Advance(10, rng);
    if (sim.Finished()) return t;
  }
  // Never finishing gives -1, which no expected time matches.
  return -1;
}

TEST(ParticleSim, CountOfOneStepSendsAtOnceAndFinishesAfterOneLifetime) {
  std::mt19937 rng(1);
  ParticleSim sim;
  sim.params.perEmit = 5;
  sim.params.intervalMs = 40;
  sim.params.count = 5;
  sim.params.lifetimeMs = 200;
  // Before SetEmitting(true), Advance sends nothing.
  sim.Advance(10, rng);
  EXPECT_EQ(sim.Sent(), 0);
  EXPECT_FALSE(sim.Finished()) << "an emitter never started is not finished";

  sim.SetEmitting(true);
  sim.Advance(10, rng);  // time 0: the whole count in the first step
  EXPECT_EQ(sim.Sent(), 5);
  EXPECT_EQ(sim.Particles().size(), 5u);
  // Particles sent at time 0 with a lifetime of 200 are gone by the frame ending at 200.
  EXPECT_EQ(RunUntilFinished(sim, rng, 0), 200);
  EXPECT_EQ(sim.Sent(), 5);
}

// With no interval, the whole count of 36 goes out in one frame, not just perEmit 6.
TEST(ParticleSim, NoIntervalSendsTheWholeCountInOneStep) {
  std::mt19937 rng(1);
  ParticleSim sim;
  sim.params.perEmit = 6;
  sim.params.intervalMs = 0;
  sim.params.count = 36;
  sim.SetEmitting(true);
  sim.Advance(16, rng);
  EXPECT_EQ(sim.Sent(), 36);
  EXPECT_EQ(sim.Particles().size(), 36u);
}

TEST(ParticleSim, FourEveryHundredMsOfOneHundredTwentySendsForThreeSeconds) {
  std::mt19937 rng(2);
  ParticleSim sim;
  sim.params.perEmit = 4;
  sim.params.intervalMs = 100;
  sim.params.count = 120;
  sim.params.lifetimeMs = 500;
  sim.SetEmitting(true);
  // Holds the start time of the last frame in which Sent rose.
  int lastSendTime = -1;
  for (int t = 0; t < 4000; t += 10) {
    const int before = sim.Sent();
    sim.Advance(10, rng);
    if (sim.Sent() != before) lastSendTime = t;
    // One step of 4 every 100 ms, the first at t 0: 4 at 0 to 90, 8 at 100, and so on, reaching
    // 120 with the thirtieth step at 2900.
    ASSERT_EQ(sim.Sent(), std::min(120, 4 * (t / 100 + 1))) << "at " << t << " ms";
    if (sim.Finished()) {
      // 30 steps: the last at 2900 ms, its particles gone a lifetime later
      EXPECT_EQ(lastSendTime, 2900);
      // Here t is the frame's start time, so the last step at 2900 plus a lifetime of 500 gives
      // 3400.
      EXPECT_EQ(t, 2900 + 500);
      return;
    }
  }
  FAIL() << "never finished";
}

TEST(ParticleSim, SwitchedOffSendsNoMoreAndFinishesWhenItsParticlesAreGone) {
  std::mt19937 rng(3);
  ParticleSim sim;
  sim.params.perEmit = 2;
  sim.params.intervalMs = 50;
  sim.params.count = 100;
  sim.params.lifetimeMs = 300;
  sim.SetEmitting(true);
  // Twelve frames, t from 0 to 110; 2 particles per step make 6.
  for (int t = 0; t <= 110; t += 10) sim.Advance(10, rng);  // steps at 0, 50 and 100 ms
  ASSERT_EQ(sim.Sent(), 6);
  sim.SetEmitting(false);
  EXPECT_FALSE(sim.Emitting());
  // Switched off but with live particles, it is not yet finished.
  EXPECT_FALSE(sim.Finished());
  // Frames counted from 110 end when the particles of the step at 100 reach their lifetime of 300,
  // at 400.
  const int finishedAt = RunUntilFinished(sim, rng, 110);
  EXPECT_EQ(sim.Sent(), 6);
  EXPECT_EQ(finishedAt, 100 + 300) << "a lifetime after the last step";
}

struct Expected {
  float x, y, size, transparency, rotation;
};
struct MotionCase {
  const char* name;
  EmitterParams params;
  int elapsedMs;
  Expected at;
};

// The base case: emitter at 100,200, one particle of size 30, living 5000 ms, longer than any case
// runs. Only a lambda without captures converts to this function pointer, which is how the cases
// pass set.
EmitterParams Params(void (*set)(EmitterParams&)) {
  EmitterParams p;
  p.x = 100;
  p.y = 200;
  p.count = 1;
  p.lifetimeMs = 5000;
  p.sizeMin = p.sizeMax = 30;
  set(p);
  return p;
}

TEST(ParticleSim, ParticlesMoveGrowFadeAndSpinByTheRates) {
  const float pi = static_cast<float>(M_PI);
  // The rates read as per second: growth 500 over 100 ms gives 30 + 50 = 80 and fade 200 gives 20.
  // At 600 ms the size is 330, and a fade of 120 stops at 100. A growth of -100 over 400 ms would
  // give -10, so the size stops at 0.
  const MotionCase cases[] = {
      {"grows and fades", Params([](EmitterParams& p) { p.growth = 500, p.fade = 200; }), 100,
       {100, 200, 80, 20, 0}},
      {"fade stops at fully transparent", Params([](EmitterParams& p) { p.growth = 500, p.fade = 200; }), 600,
       {100, 200, 330, 100, 0}},
      {"shrinking stops at nothing", Params([](EmitterParams& p) { p.growth = -100; }), 400, {100, 200, 0, 0, 0}},
      {"brightening stops at fully drawn", Params([](EmitterParams& p) { p.fade = -50; }), 400, {100, 200, 30, 0, 0}},
      {"direction 0 goes down", Params([](EmitterParams& p) { p.speedMin = p.speedMax = 100; }), 500,
       {100, 250, 30, 0, 0}},
      {"a quarter turn goes right",
       Params([](EmitterParams& p) {
         p.speedMin = p.speedMax = 100;
         // With speed 100 for 500 ms, direction 0 moves y by +50 and a quarter turn moves x by +50
         // instead.
         p.directionMin = p.directionMax = static_cast<float>(M_PI / 2);
       }),
       500, {150, 200, 30, 0, 0}},
      {"the emitter's angle turns the effect",
       Params([](EmitterParams& p) {
         p.speedMin = p.speedMax = 100;
         // An emitter angle of a quarter turn back sends the particle to x 100 - 50 = 50 and
         // lowers its rotation of 1 by pi / 2.
         p.angle = static_cast<float>(-M_PI / 2);
         p.rotationMin = p.rotationMax = 1;
       }),
       500, {50, 200, 30, 0, 1 - pi / 2}},
      {"gravity pulls down", Params([](EmitterParams& p) { p.gravity = 50; }), 1000, {100, 225, 30, 0, 0}},
      {"gravity against a rising particle",
       Params([](EmitterParams& p) {
         p.gravity = 50;
         p.speedMin = p.speedMax = 50;
         // Gravity 50 alone gives y 200 + 50 * 1 * 1 / 2 = 225 after a second. Here a direction of
         // pi starts the particle rising at 50, so after 2 s it is back at 200: -50 * 2 + 50 * 4 /
         // 2 = 0.
         p.directionMin = p.directionMax = static_cast<float>(M_PI);
       }),
       2000, {100, 200, 30, 0, 0}},
      {"spin turns from the start rotation",
       Params([](EmitterParams& p) {
         // Spin 2 for 0.3 s from 0.5 gives 1.1.
         p.spin = 2;
         p.rotationMin = p.rotationMax = 0.5f;
       }),
       300, {100, 200, 30, 0, 1.1f}},
  };
  for (const MotionCase& c : cases) {
    std::mt19937 rng(4);
    ParticleSim sim;
    sim.params = c.params;
    sim.SetEmitting(true);
    sim.Advance(16, rng);  // sent at age 0, not yet moved
    ASSERT_EQ(sim.Particles().size(), 1u) << c.name;
    // uneven frames must add up to the same path
    for (int left = c.elapsedMs; left > 0;) {
      // Frames of 7 to 29 ms: with 100 left the frame is 7 + 8 = 15, then 7 + 16 = 23 with 85
      // left.
      const int dt = std::min(left, 7 + left % 23);
      sim.Advance(dt, rng);
      left -= dt;
    }
    ASSERT_EQ(sim.Particles().size(), 1u) << c.name;
    const Particle& p = sim.Particles()[0];
    EXPECT_NEAR(p.x, c.at.x, 0.01f) << c.name;
    EXPECT_NEAR(p.y, c.at.y, 0.01f) << c.name;
    EXPECT_NEAR(p.size, c.at.size, 0.01f) << c.name;
    EXPECT_NEAR(p.transparency, c.at.transparency, 0.01f) << c.name;
    EXPECT_NEAR(p.rotation, c.at.rotation, 0.001f) << c.name;
    // The 16 ms frame that sent the particle adds no age, so the age equals the frames run after
    // it.
    EXPECT_EQ(p.ageMs, c.elapsedMs) << c.name;
  }
}

TEST(ParticleSim, StartValuesAreDrawnFromTheRanges) {
  std::mt19937 rng(5);
  ParticleSim sim;
  // perEmit equals the count, so one frame sends all 200.
  sim.params.perEmit = 200;
  sim.params.intervalMs = 10;
  sim.params.count = 200;
  sim.params.sizeMin = 10, sim.params.sizeMax = 20;
  sim.params.speedMin = 60, sim.params.speedMax = 90;
  sim.params.directionMin = -3.14f, sim.params.directionMax = 3.14f;
  sim.params.rotationMin = 1, sim.params.rotationMax = 2;
  sim.params.intensity = 70;
  sim.SetEmitting(true);
  sim.Advance(16, rng);
  ASSERT_EQ(sim.Particles().size(), 200u);
  float minSize = 1e9f, maxSize = -1e9f;
  int left = 0, right = 0;
  for (const Particle& p : sim.Particles()) {
    EXPECT_GE(p.size, 10);
    EXPECT_LE(p.size, 20);
    // Speed is found from the velocity components and must lie in the speed range, within
    // rounding.
    const float speed = std::hypot(p.vx, p.vy);
    EXPECT_GE(speed, 60 - 0.01f);
    EXPECT_LE(speed, 90 + 0.01f);
    EXPECT_GE(p.rotation, 1);
    EXPECT_LE(p.rotation, 2);
    EXPECT_EQ(p.intensity, 70);
    minSize = std::min(minSize, p.size);
    maxSize = std::max(maxSize, p.size);
    (p.vx < 0 ? left : right) += 1;
  }
  EXPECT_GT(maxSize - minSize, 5) << "sizes spread over the range";
  EXPECT_GT(left, 50);
  EXPECT_GT(right, 50);
}

}  // namespace
}  // namespace tavrenix
