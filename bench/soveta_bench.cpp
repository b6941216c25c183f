// Stage soveta as the game plays it headless, its background, waves, bullets
// and HUD drawn off screen every frame (as for a screenshot), against real
// time. The game runs as its own process from a fresh save with a scripted
// pilot; a short and a long run are timed, so start-up and the menus drop out
// of the difference, each run the quickest of a few. The scripted pilot is
// shot down about frame 2,650 (the headless seed is fixed), so the long run
// ends before that: every frame counted is play. Undrawn play costs
// microseconds a frame, too little to stand out of a process's start-up
// noise over so short a flight: stage_bench measures it in process, with a
// pilot that cannot be shot down.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShortRun = 400;
constexpr int kLongRun = 2500;
constexpr int kTries = 3;
constexpr double kRealFrameMs = 1000.0 / 60;

// Title, story, a heroine, the difficulty, the chart's first stage; then the
// pilot fires, moves and switches its shot.
constexpr const char* kScript =
    "5 tap enter\n30 tap z\n85 tap z\n135 tap z\n160 tap z\n"
    "200 press z\n400 press left\n600 release left\n700 press right\n900 release right\n1000 tap c\n"
    "1200 press up\n1300 release up\n1400 tap x\n1600 press left\n1900 release left\n";

// Seconds the game takes to run `frames` frames headless and drawn; a negative
// value when it could not run.
double RunGame(int frames) {
  const fs::path dir = bench::FreshDir("soveta_bench");
  std::ofstream(dir / "keys.txt") << kScript;
  const double seconds = bench::RunTimed(bench::BinDir() / "brisvale2", dir,
                                         {{"TAVRENIX_HEADLESS", "1"},
                                          {"TAVRENIX_FRAMES", std::to_string(frames)},
                                          {"TAVRENIX_INPUT", "keys.txt"},
                                          {"TAVRENIX_SCREENSHOT", "shot.png"}});
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  if (seconds < 0) std::fprintf(stderr, "%d frames: the game did not run\n", frames);
  return seconds;
}

// The quickest of kTries runs (negative when one could not run).
double QuickestRun(int frames) {
  double best = -1;
  for (int i = 0; i < kTries; ++i) {
    const double seconds = RunGame(frames);
    if (seconds < 0) return -1;
    best = best < 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

// Milliseconds per drawn frame of play, from a short and a long run.
double StageFrameMs() {
  const double shortRun = QuickestRun(kShortRun);
  const double longRun = QuickestRun(kLongRun);
  if (shortRun < 0 || longRun < 0 || longRun <= shortRun) return -1;
  return (longRun - shortRun) * 1e3 / (kLongRun - kShortRun);
}

void Soveta(benchmark::State& state) {
  double drawnMs = 0;
  for (auto _ : state) {
    const double drawn = StageFrameMs();
    if (drawn < 0) {
      state.SkipWithError("the game did not run (or its long run was no longer than its short one)");
      return;
    }
    drawnMs += drawn;
    state.SetIterationTime(drawn / 1e3);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["drawn_ms"] = drawnMs / n;
  state.counters["drawn_x_real_time"] = kRealFrameMs / (drawnMs / n);
}

BENCHMARK(Soveta)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
