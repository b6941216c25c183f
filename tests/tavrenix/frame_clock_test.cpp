// The engine clock over the point where a 32-bit count of milliseconds would
// overflow: the game's time stops at its largest value, the count goes on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "backend.h"

namespace {

using tavrenix::FrameClock;

TEST(FrameClock, TheGameTimeStopsAtItsLargestValueWhereItWouldOverflow) {
  struct Case {
    int stepMs;
    int64_t ticks;
  };
  // 100 s a frame passes the largest value at frame 21,475 (16 ms: after 24.8 days).
  for (const Case& c : {Case{100000, 30000}, Case{1 << 30, 5}, Case{INT_MAX, 3}}) {
    SCOPED_TRACE(c.stepMs);
    FrameClock clock(c.stepMs);
    int last = 0;
    for (int64_t tick = 1; tick <= c.ticks; ++tick) {
      clock.Tick();
      const int64_t exact = tick * c.stepMs;
      if (clock.NowMs() != (exact < INT_MAX ? exact : INT_MAX) || clock.TotalMs() != exact) {
        FAIL() << "tick " << tick << ": " << clock.NowMs() << ", total " << clock.TotalMs();
      }
      ASSERT_GE(clock.NowMs(), last);
      last = clock.NowMs();
      ASSERT_EQ(clock.ElapsedMs(), c.stepMs) << "the frame's step goes on";
    }
    EXPECT_EQ(clock.NowMs(), INT_MAX);
  }
}

// Normal runs read the times they always did.
TEST(FrameClock, AVirtualClockAdvancesItsStepEachFrame) {
  FrameClock clock(16);
  for (int tick = 1; tick <= 100; ++tick) {
    clock.Tick();
    EXPECT_EQ(clock.NowMs(), 16 * tick);
    EXPECT_EQ(clock.ElapsedMs(), 16);
  }
}

// A skip moves the time on without a long frame: the frames after it step as
// before, up to the stop.
TEST(FrameClock, ASkipMovesTheTimeOnWithoutALongFrame) {
  FrameClock clock(16);
  clock.Tick();
  clock.Skip(int64_t{INT_MAX} - 16 - 40);
  for (const int expected : {INT_MAX - 24, INT_MAX - 8, INT_MAX, INT_MAX}) {
    clock.Tick();
    EXPECT_EQ(clock.NowMs(), expected);
    EXPECT_EQ(clock.ElapsedMs(), 16);
  }
}

}  // namespace
