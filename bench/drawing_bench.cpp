// Drawing a frame with SDL's software renderer (the headless picture): a
// scene of N sprites, or of emitters with N particles alive in all. One
// iteration is one frame (BeginFrame and EndFrame) of a headless engine that
// draws; the same frame without drawing is the baseline.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/tavrenix.h"
#include "tavrenix/testing.h"

namespace {

constexpr const char* kSpriteImages[] = {"explode", "part", "point_number", "test_plain", "test_corner"};

EnginePtr<SpriteEngine> StartEngine(bool drawing) {
  tavrenix::testing::Options options;
  options.drawing = drawing;
  EnginePtr<SpriteEngine> engine(tavrenix::testing::StartHeadless(options));
  g_engine = engine.Get();
  g_engine->SetResourceFile("db.qvt");
  return engine;
}

void RunFrames(benchmark::State& state) {
  for (auto _ : state) {
    g_engine->BeginFrame();
    g_engine->EndFrame();
  }
}

void Finish(EnginePtr<SpriteEngine>& engine) {
  engine->ClearScene();
  g_engine = nullptr;
  engine.Release();
  tavrenix::testing::Reset();
}

// Sprites of play: small pictures spread over the screen, a third of them
// turned, some half transparent, in a dozen layers.
void Sprites(benchmark::State& state, bool drawing) {
  EnginePtr<SpriteEngine> engine = StartEngine(drawing);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 800), y(0, 600), unit(0, 1);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite(kSpriteImages[i % 5], 35 + i % 12);
    sprite->SetX(x(rng));
    sprite->SetY(y(rng));
    sprite->SetScale(40 + 60 * unit(rng));
    if (i % 3 == 0) sprite->SetAngle(6.28f * unit(rng));
    if (i % 4 == 0) sprite->SetTransparency(50);
  }
  RunFrames(state);
  Finish(engine);
}

// Explosions as the game makes them, over and over: each emitter keeps
// about 60 particles alive.
void Particles(benchmark::State& state, bool drawing) {
  EnginePtr<SpriteEngine> engine = StartEngine(drawing);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 800), y(0, 600);
  const int emitters = static_cast<int>(state.range(0)) / 60;
  for (int i = 0; i < emitters; ++i) {
    EnginePtr<ParticleEmitter> emitter =
        g_engine->CreateParticleEmitter(i % 2 ? "explode_part" : "test_blend", i % 2 ? "part" : "explode", 15);
    emitter->SetX(x(rng));
    emitter->SetY(y(rng));
    emitter->SetParticlesPerEmit(2);
    emitter->SetEmitInterval(33);
    emitter->SetParticleCount(1000000);
    emitter->SetLifetime(1000);
    emitter->SetSizeRange(10, 20);
    emitter->SetGrowthRate(20);
    emitter->SetFadeRate(90);
    emitter->SetDirectionRange(-3.14f, 3.14f);
    emitter->SetSpeedRange(60, 90);
    emitter->SetSpinRate(3);
    emitter->SetEmitting(VARIANT_TRUE);
  }
  for (int i = 0; i < 70; ++i) {  // until as many particles die as are sent
    g_engine->BeginFrame();
    g_engine->EndFrame();
  }
  int alive = 0;
  for (const auto& view : tavrenix::testing::Emitters()) alive += view.alive;
  state.counters["particles"] = alive;
  RunFrames(state);
  Finish(engine);
}

void DrawSprites(benchmark::State& state) { Sprites(state, true); }
void SimulateSprites(benchmark::State& state) { Sprites(state, false); }
void DrawParticles(benchmark::State& state) { Particles(state, true); }
void SimulateParticles(benchmark::State& state) { Particles(state, false); }

BENCHMARK(DrawSprites)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SimulateSprites)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawParticles)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SimulateParticles)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
