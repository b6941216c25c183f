// The game's start as a player sees it: build/bin/brisvale2 started as its
// own process until its first frame, the title, is presented (the run ends
// there), against bare_window, a bare SDL program that opens the same window
// and renderer and presents one frame, started the same way in the same run.
// Headless the frame is drawn off screen and written as a screenshot, by both.
// Each figure is the quickest of several runs by the wall clock. The first
// frame is the whole title (a test checks its picture).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "child_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTries = 7;

using Env = std::vector<std::pair<std::string, std::string>>;

// The quickest of kTries runs of the game and of the bare program, taken in
// turns so that a busy moment weighs on both; false when one did not run or
// the game drew nothing.
bool QuickestStarts(const Env& env, bool headless, double& game, double& bare) {
  const fs::path dir = bench::FreshDir("startup_bench");
  game = bare = 1e9;
  bool ok = true;
  for (int i = 0; i < kTries && ok; ++i) {
    std::error_code missing;
    fs::remove(dir / "title.png", missing);
    const double g = bench::RunTimed(bench::BinDir() / "brisvale2", dir, env);
    const auto drawn = fs::file_size(dir / "title.png", missing);
    ok = g > 0 && (!headless || (!missing && drawn > 0));
    const double b = bench::RunTimed(bench::BinDir() / "bare_window", dir, env);
    ok = ok && b > 0;
    game = std::min(game, g);
    bare = std::min(bare, b);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return ok;
}

// Times the game's start against the bare program's in `env`.
void Measure(benchmark::State& state, const Env& env, bool headless) {
  for (auto _ : state) {
    double game = 0, bare = 0;
    if (!QuickestStarts(env, headless, game, bare)) {
      state.SkipWithError("the game or the bare program did not run, or the game drew no title");
      return;
    }
    state.SetIterationTime(game);
    state.counters["game_ms"] = game * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["game_vs_bare"] = game / bare;
  }
}

void Headless(benchmark::State& state) {
  Measure(state,
          {{"TAVRENIX_HEADLESS", "1"}, {"TAVRENIX_FRAMES", "1"}, {"TAVRENIX_SCREENSHOT", "title.png"},
           {"TAVRENIX_INPUT", ""}},
          true);
}

void Window(benchmark::State& state) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == 0) && (wayland == nullptr || *wayland == 0)) {
    state.SkipWithError("no display (DISPLAY or WAYLAND_DISPLAY; e.g. run under xvfb-run)");
    return;
  }
  Measure(state,
          {{"TAVRENIX_HEADLESS", ""}, {"TAVRENIX_FRAMES", "1"}, {"TAVRENIX_SCREENSHOT", ""}, {"TAVRENIX_INPUT", ""}},
          false);
}

BENCHMARK(Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
