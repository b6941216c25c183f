// Every stage flown as the game plays it headless, through its waves and into
// its boss's spells: drawn every frame onto the off-screen picture (SDL's
// software renderer, as for a screenshot) and not drawn, each against real
// time. The game's own main loop runs in this process from a save where every
// stage is open, reaching the stage through free battle, with an untouchable
// pilot; the pilot's own time is left out of the figures. Time is the
// process's CPU time, so that other work on the machine does not count.
//
// Counters per stage: drawn_x_real_time and undrawn_x_real_time (seconds of
// play per second of work), worst_drawn_ms (the dearest drawn frame).
// One stage: --benchmark_filter=Stage/korrin
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "support/chart_stages.h"
#include "support/game_fixture.h"
#include "support/story_pilot.h"

namespace tt = tavrenix::testing;

namespace {

// The process's CPU time: the game runs on this thread alone.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return time_point(duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
  }
};

constexpr int kFrameMs = 16;
// Past the boss's coming, long enough for its spells to come round.
constexpr int kBossPlayMs = 30000;

struct Flight {
  double playMs = 0;   // of game time
  double workMs = 0;   // of wall time, the pilot's left out
  double worstMs = 0;  // the dearest frame
  bool flown = false;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Title, free battle, the first heroine, the stage and the standard
// difficulty, a key each kMenuKeyGap frames: play starts after the last.
int ScriptStart(int32_t stage) {
  std::vector<const char*> keys = {"enter", "right", "z", "z"};
  const std::vector<const char*> toStage = support::FreeBattleKeys(stage);
  keys.insert(keys.end(), toStage.begin(), toStage.end());
  keys.insert(keys.end(), {"z", "z"});
  int frame = 5;
  for (const char* key : keys) {
    tt::TapKey(key, frame);
    frame += support::kMenuKeyGap;
  }
  return frame;
}

Flight Fly(const support::ChartStage& stage, bool drawn) {
  support::TempWorkingDirectory directory;
  std::map<int32_t, int32_t> save;
  for (const support::ChartStage& s : support::ChartStages())
    save[StageStateOffset(s.stage)] = kStageStateClearedStandard;
  support::WriteSave(save);
  support::ResetGameGlobals();

  const int playFrames = (stage.bossMs + kBossPlayMs) / kFrameMs;
  tt::Options options;
  options.frameMs = kFrameMs;
  options.drawing = drawn;
  EnginePtr<SpriteEngine> engine(tt::StartHeadless(options));
  g_engine = engine.Get();
  ScriptStart(stage.stage);

  support::StoryPilot pilot(stage.bossImage, true, stage.spare);
  Flight flight;
  Clock::time_point last{};
  Clock::duration pilotTime{};
  tt::OnBeginFrame([&](int frame) {
    const Clock::time_point now = Clock::now();
    const bool playing = pilot.Report().started != 0;
    if (playing) {
      const double ms = Ms(now - last);
      flight.workMs += ms;
      flight.worstMs = std::max(flight.worstMs, ms);
      flight.playMs += kFrameMs;
    }
    pilot.Step(frame);
    if (pilot.Report().started != 0 && frame >= pilot.Report().started + playFrames) tt::RequestQuit();
    last = Clock::now();
  });
  RunGame();
  tt::OnBeginFrame({});
  flight.flown = pilot.Report().started != 0;

  engine->ClearScene();
  g_titleSprite.Release();
  engine.Release();
  g_engine = nullptr;
  tt::Reset();
  return flight;
}

void Stage(benchmark::State& state, const support::ChartStage* stage) {
  Flight drawn, plain;
  for (auto _ : state) {
    drawn = Fly(*stage, true);
    plain = Fly(*stage, false);
    if (!drawn.flown || !plain.flown) {
      state.SkipWithError("play never started");
      return;
    }
    state.SetIterationTime(drawn.workMs / 1e3);
  }
  state.counters["drawn_x_real_time"] = drawn.playMs / drawn.workMs;
  state.counters["undrawn_x_real_time"] = plain.playMs / plain.workMs;
  state.counters["worst_drawn_ms"] = drawn.worstMs;
  state.counters["play_s"] = drawn.playMs / 1e3;
}

const bool kRegistered = [] {
  for (const support::ChartStage& stage : support::ChartStages()) {
    benchmark::RegisterBenchmark((std::string("Stage/") + stage.name).c_str(), Stage, &stage)
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
