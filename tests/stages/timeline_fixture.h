// Shared set-up of the timeline tests: a stage's flow run frame by frame,
// noting which of its timers restarted in each frame.
#pragma once

#include <vector>

#include "stages/stage_fixture.h"

namespace stage_test {

// A row of a timeline: which timer it restarts, its window, its first
// firing and the spacing of its firings in stage time (ms, in 16 ms frames),
// on standard and on easy.
struct TimelineRow {
  const char* name;
  StageTimer timer;
  int from, to;
  int firstStandard, spacingStandard;
  int firstEasy, spacingEasy;
};

template <class Flow, EnginePtr<Flow> (*Create)()>
class TimelineTest : public ClearTest<Flow, Create> {
 protected:
  // Frames until the stage time reaches t, failing on a game over on the way.
  void RunUntil(int t) {
    for (int guard = (t - this->flow_->StageTime()) / 16 + 2; this->flow_->StageTime() < t; --guard) {
      ASSERT_GT(guard, 0);
      StageTest::Step();
      ASSERT_EQ(g_gameOver, 0) << "at " << this->flow_->StageTime();
    }
  }

  // Runs one frame and notes which timers restarted in it; `before_` keeps
  // their stamps from before it.
  void StepAndWatch() {
    for (int k = 0; k < kStageTimerCount; ++k) before_[k] = this->flow_->TimerStamp(static_cast<StageTimer>(k));
    StageTest::Step();
    for (int k = 0; k < kStageTimerCount; ++k) {
      if (this->flow_->TimerStamp(static_cast<StageTimer>(k)) != before_[k]) {
        fired_[k].push_back(this->flow_->StageTime());
      }
    }
  }

  // Firings of a row: those of its timer inside its window.
  std::vector<int> FiringsOf(const TimelineRow& row) const { return FiringsOf(row.timer, row.from, row.to); }

  // The row's firings on the difficulty: the first on its time, then one a
  // spacing apart until its window closes.
  void ExpectRowPace(const TimelineRow& row, bool easy) const {
    SCOPED_TRACE(row.name);
    ExpectRowPace(FiringsOf(row), easy ? row.firstEasy : row.firstStandard,
                  easy ? row.spacingEasy : row.spacingStandard, row.to);
  }

  // The restarts of `timer` with from < t < to.
  std::vector<int> FiringsOf(StageTimer timer, int from, int to) const {
    std::vector<int> found;
    for (int t : fired_[timer]) {
      if (from < t && t < to) found.push_back(t);
    }
    return found;
  }

  // A row's firings: the first at `first`, then one every `spacing` until
  // its window closes at `to`.
  static void ExpectRowPace(const std::vector<int>& firings, int first, int spacing, int to) {
    ASSERT_GE(firings.size(), 2u);
    EXPECT_EQ(firings.front(), first);
    for (size_t i = 1; i < firings.size(); ++i) EXPECT_EQ(firings[i] - firings[i - 1], spacing) << "firing " << i;
    EXPECT_GE(firings.back() + spacing, to);
  }

  std::vector<int> fired_[kStageTimerCount];
  int32_t before_[kStageTimerCount] = {};
};

}  // namespace stage_test
