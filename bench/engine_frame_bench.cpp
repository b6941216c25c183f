// The engine's frame with a scene of play against the same work on a plain
// array. In the engine a registered object moves every sprite through its
// sprite list, player shots meet enemy bullets and bodies, and the hits are
// reported to collision listeners; one frame is BeginFrame and EndFrame of a
// headless engine. The plain array holds the same sprites as bare structs,
// moves them the same way, runs the same collision search over them and
// counts the same hits.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "collision.h"
#include "engine/game_object.h"
#include "engine/tavrenix.h"
#include "tavrenix/testing.h"

namespace {

constexpr int kPlayerShot = 0x1001;
constexpr int kEnemyShot = 0x1004;
constexpr int kEnemyBody = 0x2004;
constexpr int kFrameMs = 16;
// The game's twelve pairs, as every stage enables them.
constexpr std::pair<int, int> kPairs[] = {{1, 4},     {9, 4},          {10, 0x1004}, {10, 0x2002},
                                          {9, 2},     {3, 4},          {6, 4},       {6, 2},
                                          {0x1005, 0x2004}, {8, 0x1004}, {9, 0x1010}, {9, 7}};

// A frame's move of a sprite by its velocity (hundredths of a pixel per second).
inline float Delta(int velocity, float dt) { return static_cast<float>(velocity) / 100.0f * dt; }
// A place past the field's edge comes back at the other.
inline float Wrap(float at, float size) { return at < 0 ? at + size : (at > size ? at - size : at); }
inline float Step(float at, int velocity, float dt, float size) { return Wrap(at + Delta(velocity, dt), size); }

// Moves the sprites of its list by their stored velocity (user values 1 and
// 2), as the game's movers do: one walk over the list, one step per sprite.
class Mover final : public GameObject<FrameListener> {
 public:
  Mover(float width, float height) : width_(width), height_(height) {}
  EnginePtr<SpriteList> sprites = g_engine->CreateSpriteList();

  HRESULT OnFrame(FrameEvent* event, int* result) override {
    return RunListenerBody(result, [&] {
      const float dt = static_cast<float>(event->GetElapsedMs()) / 1000.0f;
      sprites->Rewind();
      while (EnginePtr<Sprite> sprite = sprites->Next()) {
        const SpritePoint at =
            sprite->MoveBy(Delta(sprite->GetUserValue(1), dt), Delta(sprite->GetUserValue(2), dt));
        if (const float x = Wrap(at.x, width_); x != at.x) sprite->SetX(x);
        if (const float y = Wrap(at.y, height_); y != at.y) sprite->SetY(y);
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
  kField,   // the field grows with the count: the density stays
  kCrowd,   // the screen fills up: contacts grow with the square of the count
};

// The same sprites as bare structs, taken from an engine scene, with the same
// movement, collision search and hit count as the engine's frame.
class PlainScene {
 public:
  PlainScene(SpriteList* sprites, float width, float height) : width_(width), height_(height) {
    for (const auto& [a, b] : kPairs) world_.EnablePair(a, b);
    sprites->Rewind();
    while (sprites->MoveNext()) {
      EnginePtr<Sprite> sprite = sprites->GetCurrent();
      bodies_.push_back(Body{sprite->GetX(), sprite->GetY(), sprite->GetUserValue(1), sprite->GetUserValue(2),
                             sprite->GetCollisionKind(), sprite->GetWidth() / 2, sprite->GetHeight() / 2,
                             sprite->GetCollisionKind() != kEnemyShot});
    }
  }

  void Frame() {
    const float dt = static_cast<float>(kFrameMs) / 1000.0f;
    for (Body& body : bodies_) {
      body.x = Step(body.x, body.vx, dt, width_);
      body.y = Step(body.y, body.vy, dt, height_);
    }
    shapes_.clear();
    for (const Body& body : bodies_) {
      tavrenix::CollisionShape& shape = shapes_.emplace_back();
      shape.id = static_cast<uint32_t>(shapes_.size());
      shape.kind = body.kind;
      shape.cx = body.x;
      shape.cy = body.y;
      shape.halfWidth = body.halfWidth;
      shape.halfHeight = body.halfHeight;
    }
    world_.DetectIndices(shapes_, contacts_);
    for (const auto& [a, b] : contacts_) hits_ += bodies_[a].listener + bodies_[b].listener;
  }
  long Hits() const { return hits_; }

 private:
  struct Body {
    float x, y;
    int vx, vy;
    int kind;
    float halfWidth, halfHeight;
    bool listener;
  };
  float width_, height_;
  std::vector<Body> bodies_;
  std::vector<tavrenix::CollisionShape> shapes_;
  std::vector<std::pair<uint32_t, uint32_t>> contacts_;
  tavrenix::CollisionWorld world_;
  long hits_ = 0;
};

// A headless engine with `count` moving sprites: 1 in 10 a player shot, 1 in
// 10 an enemy, the rest bullets, the shots and enemies with a listener.
// Only one scene lives at a time: the engine is the process's current one.
class Scene {
 public:
  Scene(int count, Growth growth) : count_(count) {
    const float field = growth == Growth::kField ? std::sqrt(static_cast<float>(count) / 1000) : 1.0f;
    width_ = 800 * field;
    height_ = 600 * field;
    tavrenix::testing::Options options;
    options.frameMs = kFrameMs;
    engine_.Reset(tavrenix::testing::StartHeadless(options));
    g_engine = engine_.Get();
    for (const auto& [a, b] : kPairs) g_engine->EnableCollision(a, b);
    EnginePtr<Mover> mover(new Mover(width_, height_));
    counter_ = EnginePtr<HitCounter>(new HitCounter());
    g_engine->GetListenerRegistry()->Add(AsListenerPointer(mover->Identity()));

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
      EnginePtr<Sprite> sprite = g_engine->CreateSprite("bench_sprite", 40);
      const int role = i % 10;
      sprite->SetCollisionKind(role == 0 ? kPlayerShot : role == 1 ? kEnemyBody : kEnemyShot);
      sprite->SetScale(role == 1 ? 100 : 25);  // enemies 32 pixels, shots and bullets 8
      sprite->SetX(unit(rng) * width_);
      sprite->SetY(unit(rng) * height_);
      const float angle = unit(rng) * 6.28f;
      const float speed = 100 + unit(rng) * 200;
      sprite->SetUserValue(1, static_cast<int>(std::cos(angle) * speed * 100));
      sprite->SetUserValue(2, static_cast<int>(std::sin(angle) * speed * 100));
      if (role <= 1) sprite->SetListener(AsListenerPointer(counter_->Identity()));
      mover->sprites->Add(sprite.Get());
    }
    sprites_ = mover->sprites;
    mover.Release();  // held by the engine, as the game's objects are
    Frame();
  }
  ~Scene() {
    sprites_.Release();
    g_engine->ClearScene();
    g_engine = nullptr;
    engine_.Release();
    tavrenix::testing::Reset();
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static void Frame() {
    g_engine->BeginFrame();
    g_engine->EndFrame();
  }
  // The plain array of the scene as it stands now.
  PlainScene Plain() const { return PlainScene(sprites_.Get(), width_, height_); }
  long Hits() const { return counter_->hits; }
  int Count() const { return count_; }

 private:
  int count_;
  float width_ = 0, height_ = 0;
  EnginePtr<SpriteEngine> engine_;
  EnginePtr<HitCounter> counter_;
  EnginePtr<SpriteList> sprites_;
};

// The thread's CPU time: the machine is shared, and time spent waiting for a
// core is nobody's cost.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class F>
double SecondsPerFrame(int frames, F frame) {
  const double start = CpuSeconds();
  for (int i = 0; i < frames; ++i) frame();
  return (CpuSeconds() - start) / frames;
}

double Median(std::vector<double> values) {
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

constexpr int kRounds = 15;
// Frames per timed batch: some 20,000 sprite-frames, at least three.
int BatchFrames(int count) { return std::max(3, 20000 / count); }

// One iteration is one engine frame of `count` sprites. vs_plain_array: the
// engine's frame over the plain array's, the median of rounds that time a
// batch of each in turn; the two must count the same hits.
void RunVsPlainArray(benchmark::State& state, Growth growth) {
  const int count = static_cast<int>(state.range(0));
  Scene scene(count, growth);
  PlainScene plain = scene.Plain();
  const long hitsBefore = scene.Hits();
  const int batch = BatchFrames(count);
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    const double engine = SecondsPerFrame(batch, Scene::Frame);
    ratios.push_back(engine / SecondsPerFrame(batch, [&] { plain.Frame(); }));
  }
  if (scene.Hits() - hitsBefore != plain.Hits()) state.SkipWithError("the engine and the plain array differ in hits");
  for (auto _ : state) Scene::Frame();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["hits/frame"] = static_cast<double>(plain.Hits()) / (kRounds * batch);
  state.counters["vs_plain_array"] = Median(ratios);
}

// The cost per sprite of a frame of 20,000 sprites over that of 1,000, at the
// same density, for the engine and for the plain array; rounds time a batch
// of each of the four in turn. Engines are made one at a time, so each size's
// plain array is taken first and the engine frames run in separate phases.
void PerSpriteGrowth(benchmark::State& state) {
  constexpr int kSmall = 1000, kLarge = 20000;
  for (auto _ : state) {
    std::vector<double> engineGrowth, plainGrowth;
    for (int round = 0; round < kRounds; ++round) {
      double engine[2], plain[2];
      int i = 0;
      for (const int count : {kSmall, kLarge}) {
        Scene scene(count, Growth::kField);
        PlainScene array = scene.Plain();
        const int batch = BatchFrames(count);
        SecondsPerFrame(5, Scene::Frame);
        engine[i] = SecondsPerFrame(batch, Scene::Frame) / count;
        SecondsPerFrame(5, [&] { array.Frame(); });
        plain[i] = SecondsPerFrame(batch, [&] { array.Frame(); }) / count;
        ++i;
      }
      engineGrowth.push_back(engine[1] / engine[0]);
      plainGrowth.push_back(plain[1] / plain[0]);
    }
    state.counters["engine_growth_1k_20k"] = Median(engineGrowth);
    state.counters["plain_growth_1k_20k"] = Median(plainGrowth);
  }
}

void EngineFrameVsPlainArray(benchmark::State& state) { RunVsPlainArray(state, Growth::kField); }
void EngineFrameCrowdedVsPlainArray(benchmark::State& state) { RunVsPlainArray(state, Growth::kCrowd); }

BENCHMARK(EngineFrameVsPlainArray)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameCrowdedVsPlainArray)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PerSpriteGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
