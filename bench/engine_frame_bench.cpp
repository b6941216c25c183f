// The engine's frame with a scene of play: a registered object moves every
// sprite through its sprite list, player shots meet enemy bullets and bodies,
// and the hits are reported to collision listeners. One iteration is one
// frame (BeginFrame and EndFrame) of a headless engine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/game_object.h"
#include "engine/tavrenix.h"
#include "tavrenix/testing.h"

namespace {

constexpr int kPlayerShot = 0x1001;
constexpr int kEnemyShot = 0x1004;
constexpr int kEnemyBody = 0x2004;

// Moves the sprites of its list by their stored velocity (hundredths of a
// pixel per second in user values 1 and 2), wrapping at the screen's edges.
class Mover final : public GameObject<FrameListener> {
 public:
  EnginePtr<SpriteList> sprites = g_engine->CreateSpriteList();

  HRESULT OnFrame(FrameEvent* event, int* result) override {
    return RunListenerBody(result, [&] {
      const float dt = static_cast<float>(event->GetElapsedMs()) / 1000.0f;
      sprites->Rewind();
      while (sprites->MoveNext()) {
        EnginePtr<Sprite> sprite = sprites->GetCurrent();
        float x = sprite->GetX() + static_cast<float>(sprite->GetUserValue(1)) / 100.0f * dt;
        float y = sprite->GetY() + static_cast<float>(sprite->GetUserValue(2)) / 100.0f * dt;
        sprite->SetX(x < 0 ? x + 800 : (x > 800 ? x - 800 : x));
        sprite->SetY(y < 0 ? y + 600 : (y > 600 ? y - 600 : y));
      }
    });
  }
};

class HitCounter final : public GameObject<CollisionListener> {
 public:
  long hits = 0;
  HRESULT OnHit(Sprite*, Sprite*) override {
    ++hits;
    return S_OK;
  }
};

// `density`: sizes shrink as the count grows so that each sprite meets about
// as many others at every count (the frame's own cost); without it the
// screen fills up and contacts grow with the square of the count.
void RunFrames(benchmark::State& state, bool density) {
  const int count = static_cast<int>(state.range(0));
  const float shrink = density ? std::sqrt(1000.0f / static_cast<float>(count)) : 1.0f;
  EnginePtr<SpriteEngine> engine(tavrenix::testing::StartHeadless());
  g_engine = engine.Get();
  for (int i = 0; i < 12; ++i) {
    static constexpr std::pair<int, int> kPairs[] = {{1, 4}, {9, 4}, {10, 0x1004}, {10, 0x2002}, {9, 2}, {3, 4},
                                                     {6, 4}, {6, 2}, {0x1005, 0x2004}, {8, 0x1004}, {9, 0x1010},
                                                     {9, 7}};
    g_engine->EnableCollision(kPairs[i].first, kPairs[i].second);
  }
  EnginePtr<Mover> mover(new Mover());
  EnginePtr<HitCounter> counter(new HitCounter());
  g_engine->GetListenerRegistry()->Add(AsListenerPointer(mover->Identity()));

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; i < count; ++i) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite("bench_sprite", 40);
    const int role = i % 10;  // 1 in 10 a player shot, 1 in 10 an enemy, the rest bullets
    sprite->SetCollisionKind(role == 0 ? kPlayerShot : role == 1 ? kEnemyBody : kEnemyShot);
    sprite->SetScale((role == 1 ? 100 : 25) * shrink);  // enemies 32 pixels, shots and bullets 8
    sprite->SetX(unit(rng) * 800);
    sprite->SetY(unit(rng) * 600);
    const float angle = unit(rng) * 6.28f;
    const float speed = 100 + unit(rng) * 200;
    sprite->SetUserValue(1, static_cast<int>(std::cos(angle) * speed * 100));
    sprite->SetUserValue(2, static_cast<int>(std::sin(angle) * speed * 100));
    if (role <= 1) sprite->SetListener(AsListenerPointer(counter->Identity()));
    mover->sprites->Add(sprite.Get());
  }
  mover.Release();  // held by the engine, as the game's objects are

  g_engine->BeginFrame();
  g_engine->EndFrame();
  for (auto _ : state) {
    g_engine->BeginFrame();
    g_engine->EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  state.counters["hits/frame"] =
      benchmark::Counter(static_cast<double>(counter->hits) / static_cast<double>(state.iterations() + 1));

  g_engine->ClearScene();
  g_engine = nullptr;
}

void EngineFrame(benchmark::State& state) { RunFrames(state, true); }
void EngineFrameCrowded(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(EngineFrame)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(EngineFrameCrowded)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
