// What the engine needs from a window and a sound device. The headless
// backend has neither; a windowed one brings SDL's window, renderer and mixer.
// The scene keeps the records the testing harness reads (sounds, log) itself,
// so every backend only shows and plays.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

class Core;
class Input;
class ResourceDb;

class Backend {
 public:
  virtual ~Backend() = default;

  // At every BeginFrame: window and keyboard events since the last frame
  // (presses, releases, close) go into `input`.
  virtual void PollInput(Input& input) {}
  // At the end of every EndFrame: shows the scene as it stands.
  virtual void Present(const Core& core) {}

  virtual void SetTitle(const std::string& title) {}
  // The database pictures and sounds come from (null: none).
  virtual void SetResources(ResourceDb* db) {}
  // Volume 0 to 100, pan -100 (left) to 100 (right), as last set on the channel.
  virtual void PlaySound(const std::string& key, int channel, int volume, int pan) {}
  virtual void SetChannel(int channel, int volume, int pan) {}
  virtual void BlastEffect(int strength) {}

  // The picture of the last frame presented: 0xRRGGBB at (x, y) of the
  // 800 x 600 screen; false when this backend keeps none.
  virtual bool ReadPixel(int x, int y, uint32_t& rgb) const { return false; }
  // Writes that picture as PNG; false with the reason when there is none or
  // the write failed.
  virtual bool SaveScreenshot(const std::string& path, std::string& reason) const {
    reason = "no picture is kept";
    return false;
  }
  // Notes for the engine's log since the last call (a missing sound device, ...).
  virtual std::vector<std::string> TakeNotes() { return {}; }
};

// No window, no sound, no waiting.
std::unique_ptr<Backend> MakeHeadlessBackend();

// The engine clock, read once per frame. Virtual: a fixed step per frame, for
// repeatable runs. Real time: milliseconds since start, the elapsed time of a
// frame capped so that a stall does not teleport objects. The count is 64-bit;
// the game reads it as an int that stops at its largest value (after 24.8
// days), so that no time the game reads or subtracts ever overflows.
class TAVRENIX_INTERNAL_API FrameClock {
 public:
  static constexpr int kMaxElapsedMs = 50;

  explicit FrameClock(int virtualStepMs);  // 0: real time
  void Tick();
  // Moves the count on by `ms` between two ticks, without a frame's elapsed
  // time (the testing harness's way to the far end of the clock).
  void Skip(int64_t ms);
  int NowMs() const;
  int ElapsedMs() const { return elapsedMs_; }
  int64_t TotalMs() const { return nowMs_; }

 private:
  int stepMs_;
  std::chrono::steady_clock::time_point start_;
  int64_t nowMs_ = 0;
  int64_t lastTickMs_ = 0;
  int elapsedMs_ = 0;
};

}  // namespace tavrenix
