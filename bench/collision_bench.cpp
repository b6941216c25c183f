// Cost of one frame's collision detection against the number of shapes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "collision.h"

namespace {

using tavrenix::CollisionShape;
using tavrenix::CollisionWorld;

// The game's twelve pairs, as every stage enables them.
void EnableGamePairs(CollisionWorld& world) {
  const int pairs[][2] = {{1, 4}, {9, 4}, {10, 0x1004}, {10, 0x2002}, {9, 2},      {3, 4},
                          {6, 4}, {6, 2}, {0x1005, 0x2004}, {8, 0x1004}, {9, 0x1010}, {9, 7}};
  for (const auto& p : pairs) world.EnablePair(p[0], p[1]);
}

struct Mix {
  float fieldW, fieldH;  // the field the shapes are spread over, centred on the screen
  bool everythingGrows;  // else only the enemy bullets grow in number
};

// A shooter's frame: the player's core, graze area, shield and radar, then
// enemy bullets, player shots, enemies and items. Some shapes lie off the screen.
std::vector<CollisionShape> Frame(int n, const Mix& mix) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> u(0, 1);
  const float x0 = 400 - mix.fieldW / 2, y0 = 300 - mix.fieldH / 2;
  std::vector<CollisionShape> shapes;
  shapes.reserve(n);
  auto add = [&](int kind, bool circle, float hw, float hh, float angle) {
    CollisionShape s;
    s.id = static_cast<uint32_t>(shapes.size() + 1);
    s.kind = kind;
    s.circle = circle;
    s.cx = x0 + u(rng) * mix.fieldW;
    s.cy = y0 + u(rng) * mix.fieldH;
    s.halfWidth = hw;
    s.halfHeight = hh;
    s.Turn(angle);
    shapes.push_back(s);
  };
  auto shot = [&] { add(0x1001, false, 4, 12, (u(rng) - 0.5f) * 0.6f); };
  auto enemy = [&] { add(0x2004, false, 16 + 16 * u(rng), 16 + 16 * u(rng), 0); };
  auto item = [&] { add(0x1010, true, 8, 8, 0); };
  auto bullet = [&] { add(0x1004, true, 4 + 4 * u(rng), 4 + 4 * u(rng), 0); };
  add(0x2009, true, 4, 4, 0);       // core
  add(0x200A, true, 28, 28, 0);     // graze area
  add(0x2008, true, 48, 48, 0);     // shield
  add(0x1005, false, 200, 300, 0);  // radar area: large, tested directly
  if (!mix.everythingGrows) {
    for (int i = 0; i < 150; ++i) shot();
    for (int i = 0; i < 40; ++i) enemy();
    for (int i = 0; i < 20; ++i) item();
  }
  while (static_cast<int>(shapes.size()) < n) {
    const float r = mix.everythingGrows ? u(rng) : 0;
    if (r < 0.82f) bullet();
    else if (r < 0.92f) shot();
    else if (r < 0.97f) enemy();
    else item();
  }
  return shapes;
}

void RunDetect(benchmark::State& state, const Mix& mix) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<CollisionShape> shapes = Frame(n, mix);
  CollisionWorld world;
  EnableGamePairs(world);
  std::vector<std::pair<uint32_t, uint32_t>> contacts;
  for (auto _ : state) {
    world.Detect(shapes, contacts);
    benchmark::DoNotOptimize(contacts.data());
  }
  state.counters["contacts"] = static_cast<double>(contacts.size());
  state.counters["ns_per_shape"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(n);
}

// A bullet curtain: the enemy bullets grow in number on and just around the
// screen, the player's side and the enemies stay as many as in play.
void BM_DetectBulletCurtain(benchmark::State& state) { RunDetect(state, {1000, 800, false}); }

// Every kind grows, at the density of 2000 shapes on the screen: the field
// grows with the count.
void BM_DetectSteadyDensity(benchmark::State& state) {
  const float scale = std::sqrt(static_cast<float>(state.range(0)) / 2000.0f);
  RunDetect(state, {800 * scale, 600 * scale, true});
}

// Every kind grows on and just around the screen: the touching pairs
// themselves grow with the square of the crowd, and the cost with them.
void BM_DetectCrowdedScreen(benchmark::State& state) { RunDetect(state, {1000, 800, true}); }

#define SIZES Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Complexity()
BENCHMARK(BM_DetectBulletCurtain)->SIZES;
BENCHMARK(BM_DetectSteadyDensity)->SIZES;
BENCHMARK(BM_DetectCrowdedScreen)->SIZES;

}  // namespace

BENCHMARK_MAIN();
