// Stage lirune's worst rooter wave: nine volleys of two columns, 1.2 s apart,
// as the stage sends them on standard; the third cat of each column fires
// one shot that branches twice (up to some 270 shots a firing cat). One
// iteration plays the whole wave headless until its last shot has gone.
// The counter vs_unbranched is its cost per frame over that of the same
// wave whose shots never branch, played in the same run just before (both
// count their shots every 25th frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/collision.h"
#include "game/globals.h"
#include "stages/lirune/lirune_enemies.h"
#include "stages/lirune/lirune_kinds.h"
#include "tavrenix/testing.h"

namespace {

constexpr int kVolleys = 9;
constexpr int kVolleyMs = 1216;
constexpr int kFrames = 1600;  // 25.6 s: the last shots have left

struct WaveRun {
  double frameSeconds = 0;
  size_t peakShots = 0;
};

// The wave from its first volley, every frame counted.
WaveRun PlayWave(const ShotRow& shots) {
  EnginePtr<SpriteEngine> engine;
  engine.Reset(tavrenix::testing::StartHeadless());
  g_engine = engine.Get();
  g_engine->SetResourceFile("db.qvt");
  SetCollisionPairs();
  g_playerX = 400;
  g_playerY = 550;
  WaveRun run;
  {
    EnginePtr<LiruneRooterCat> cats(new LiruneRooterCat(shots));
    const auto start = std::chrono::steady_clock::now();
    int volleys = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (volleys < kVolleys && frame * 16 >= volleys * kVolleyMs) {
        const float inset = 50 * static_cast<float>(volleys / 3);
        cats->Spawn(750 - inset, -80, 3);
        cats->Spawn(450 + inset, -80, 4);
        ++volleys;
      }
      g_engine->BeginFrame();
      g_engine->EndFrame();
      if (frame % 25 == 0) {
        run.peakShots = std::max(run.peakShots, tavrenix::testing::SpritesByImage("ammo").size());
      }
    }
    run.frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
  }
  g_engine->ClearScene();
  g_engine = nullptr;
  engine.Release();
  tavrenix::testing::Reset();
  return run;
}

void LiruneRooterWorstWave(benchmark::State& state) {
  ShotRow unbranched = kLiruneRooterShot;
  unbranched.branchMs = 0;
  const WaveRun reference = PlayWave(unbranched);
  WaveRun run;
  for (auto _ : state) run = PlayWave(kLiruneRooterShot);
  state.counters["frame_ms"] = run.frameSeconds * 1e3;
  state.counters["peak_shots"] = static_cast<double>(run.peakShots);
  state.counters["peak_shots_unbranched"] = static_cast<double>(reference.peakShots);
  state.counters["vs_unbranched"] = run.frameSeconds / reference.frameSeconds;
}

BENCHMARK(LiruneRooterWorstWave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
