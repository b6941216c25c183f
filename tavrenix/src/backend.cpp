#include "backend.h"

#include <algorithm>
#include <thread>

namespace tavrenix {

namespace {

class HeadlessBackend final : public Backend {};

class PacedBackend final : public Backend {
 public:
  void Present(const Core&) override {
    using namespace std::chrono;
    constexpr auto kFrame = duration_cast<steady_clock::duration>(duration<double>(1.0 / 60));
    const auto now = steady_clock::now();
    if (next_ < now - kFrame) next_ = now;  // fell behind: do not race to catch up
    next_ += kFrame;
    if (next_ > now) std::this_thread::sleep_until(next_);
  }

 private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
std::unique_ptr<Backend> MakePacedBackend() { return std::make_unique<PacedBackend>(); }

FrameClock::FrameClock(int virtualStepMs) : stepMs_(virtualStepMs), start_(std::chrono::steady_clock::now()) {}

void FrameClock::Tick() {
  if (stepMs_ > 0) {
    nowMs_ += stepMs_;
    elapsedMs_ = stepMs_;
    return;
  }
  const auto since = std::chrono::steady_clock::now() - start_;
  const int now = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  nowMs_ = std::max(nowMs_, now);
  elapsedMs_ = std::clamp(nowMs_ - lastTickMs_, 0, kMaxElapsedMs);
  lastTickMs_ = nowMs_;
}

}  // namespace tavrenix
