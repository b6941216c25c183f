/*
 * The headless backend keeps every do-nothing default of Backend. FrameClock advances by a fixed
 * step when one is given, otherwise by steady_clock time.
 */
#include "backend.h"

#include <algorithm>
#include <limits>

namespace tavrenix {

namespace {

class HeadlessBackend final : public Backend {};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

FrameClock::FrameClock(int virtualStepMs) : stepMs_(virtualStepMs), start_(std::chrono::steady_clock::now()) {}

void FrameClock::Tick() {
  if (stepMs_ > 0) {
    // For example, a 16 ms step reads 16, 32, 48 on successive ticks, whatever real time passes.
    nowMs_ += stepMs_;
    elapsedMs_ = stepMs_;
    return;
  }
  const auto since = std::chrono::steady_clock::now() - start_;
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // The max stops the count from going back after Skip has moved it past real time.
  nowMs_ = std::max(nowMs_, now);
  // For example, a 200 ms stall yields 50.
  elapsedMs_ = static_cast<int>(std::clamp<int64_t>(nowMs_ - lastTickMs_, 0, kMaxElapsedMs));
  lastTickMs_ = nowMs_;
}

void FrameClock::Skip(int64_t ms) {
  nowMs_ += ms;
  // The skipped span is never reported as a frame's elapsed time.
  lastTickMs_ = nowMs_;
}

int FrameClock::NowMs() const {
  // The count saturates at INT_MAX rather than wrapping.
  return static_cast<int>(std::min<int64_t>(nowMs_, std::numeric_limits<int>::max()));
}

}  // namespace tavrenix
