// The engine's frame with a scene of play: a registered object moves every
// sprite through its sprite list, player shots meet enemy bullets and bodies,
// and the hits are reported to collision listeners. One iteration is one
// frame (BeginFrame and EndFrame) of a headless engine.
#include <benchmark/benchmark.h>

#include <chrono>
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
// pixel per second in user values 1 and 2), wrapping at the field's edges.
class Mover final : public GameObject<FrameListener> {
 public:
  Mover(float width, float height) : width_(width), height_(height) {}
  EnginePtr<SpriteList> sprites = g_engine->CreateSpriteList();

  HRESULT OnFrame(FrameEvent* event, int* result) override {
    return RunListenerBody(result, [&] {
      const float dt = static_cast<float>(event->GetElapsedMs()) / 1000.0f;
      sprites->Rewind();
      while (sprites->MoveNext()) {
        EnginePtr<Sprite> sprite = sprites->GetCurrent();
        float x = sprite->GetX() + static_cast<float>(sprite->GetUserValue(1)) / 100.0f * dt;
        float y = sprite->GetY() + static_cast<float>(sprite->GetUserValue(2)) / 100.0f * dt;
        sprite->SetX(x < 0 ? x + width_ : (x > width_ ? x - width_ : x));
        sprite->SetY(y < 0 ? y + height_ : (y > height_ ? y - height_ : y));
      }
    });
  }

 private:
  float width_, height_;
};

class HitCounter final : public GameObject<CollisionListener> {
 public:
  long hits = 0;
  HRESULT OnHit(Sprite*, Sprite*) override {
    ++hits;
    return S_OK;
  }
};

// How the scene grows with the count.
enum class Growth {
  kField,     // the field grows with the count: the density stays
  kShrink,    // the sprites shrink as the count grows, on the screen: as many neighbours each
  kCrowd,     // the screen fills up: contacts grow with the square of the count
};

// A headless engine with `count` moving sprites: 1 in 10 a player shot, 1 in
// 10 an enemy, the rest bullets, the shots and enemies with a listener.
class Scene {
 public:
  Scene(int count, Growth growth) : count_(count) {
    const float k = std::sqrt(static_cast<float>(count) / kBase);
    const float field = growth == Growth::kField ? k : 1.0f;
    const float shrink = growth == Growth::kShrink ? 1.0f / k : 1.0f;
    engine_.Reset(tavrenix::testing::StartHeadless());
    g_engine = engine_.Get();
    static constexpr std::pair<int, int> kPairs[] = {{1, 4}, {9, 4}, {10, 0x1004}, {10, 0x2002}, {9, 2}, {3, 4},
                                                     {6, 4}, {6, 2}, {0x1005, 0x2004}, {8, 0x1004}, {9, 0x1010},
                                                     {9, 7}};
    for (const auto& [a, b] : kPairs) g_engine->EnableCollision(a, b);
    EnginePtr<Mover> mover(new Mover(800 * field, 600 * field));
    counter_ = EnginePtr<HitCounter>(new HitCounter());
    g_engine->GetListenerRegistry()->Add(AsListenerPointer(mover->Identity()));

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
      EnginePtr<Sprite> sprite = g_engine->CreateSprite("bench_sprite", 40);
      const int role = i % 10;
      sprite->SetCollisionKind(role == 0 ? kPlayerShot : role == 1 ? kEnemyBody : kEnemyShot);
      sprite->SetScale((role == 1 ? 100 : 25) * shrink);  // enemies 32 pixels, shots and bullets 8
      sprite->SetX(unit(rng) * 800 * field);
      sprite->SetY(unit(rng) * 600 * field);
      const float angle = unit(rng) * 6.28f;
      const float speed = 100 + unit(rng) * 200;
      sprite->SetUserValue(1, static_cast<int>(std::cos(angle) * speed * 100));
      sprite->SetUserValue(2, static_cast<int>(std::sin(angle) * speed * 100));
      if (role <= 1) sprite->SetListener(AsListenerPointer(counter_->Identity()));
      mover->sprites->Add(sprite.Get());
    }
    mover.Release();  // held by the engine, as the game's objects are
    Frame();
  }
  ~Scene() {
    g_engine->ClearScene();
    g_engine = nullptr;
    engine_.Release();
    tavrenix::testing::Reset();
  }

  static void Frame() {
    g_engine->BeginFrame();
    g_engine->EndFrame();
  }
  // Seconds per sprite of a frame, over `frames` frames.
  double SecondsPerSprite(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames / count_;
  }
  long Hits() const { return counter_->hits; }

  static constexpr int kBase = 1000;

 private:
  int count_;
  EnginePtr<SpriteEngine> engine_;
  EnginePtr<HitCounter> counter_;
};

// One iteration is one frame of `count` sprites. The counter per_sprite_vs_1000
// is the cost per sprite over that of the same scene at 1,000 sprites, timed
// in the same run just before.
void RunFrames(benchmark::State& state, Growth growth) {
  const int count = static_cast<int>(state.range(0));
  double base = 0;
  {
    Scene scene(Scene::kBase, growth);
    scene.SecondsPerSprite(50);
    base = scene.SecondsPerSprite(400);
  }
  Scene scene(count, growth);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) Scene::Frame();
  const double perSprite = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations()) / count;
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
  state.counters["hits/frame"] =
      benchmark::Counter(static_cast<double>(scene.Hits()) / static_cast<double>(state.iterations() + 1));
  state.counters["per_sprite_vs_1000"] = perSprite / base;
}

void EngineFrameSteadyDensity(benchmark::State& state) { RunFrames(state, Growth::kField); }
void EngineFrameShrinking(benchmark::State& state) { RunFrames(state, Growth::kShrink); }
void EngineFrameCrowded(benchmark::State& state) { RunFrames(state, Growth::kCrowd); }

#define SIZES Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond)
BENCHMARK(EngineFrameSteadyDensity)->SIZES->Complexity(benchmark::oN);
BENCHMARK(EngineFrameShrinking)->SIZES->Complexity(benchmark::oN);
BENCHMARK(EngineFrameCrowded)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
