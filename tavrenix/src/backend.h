// What the engine needs from a window and a sound device. The headless
// backend has neither; a windowed one brings SDL's window, renderer and mixer.
// The scene keeps the records the testing harness reads (sounds, log) itself,
// so every backend only shows and plays.
#pragma once

#include <chrono>
#include <memory>
#include <string>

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
};

// No window, no sound, no waiting.
std::unique_ptr<Backend> MakeHeadlessBackend();
// Until the window arrives: no picture, but frames paced to 60 per second.
std::unique_ptr<Backend> MakePacedBackend();

// The engine clock, read once per frame. Virtual: a fixed step per frame, for
// repeatable runs. Real time: milliseconds since start, the elapsed time of a
// frame capped so that a stall does not teleport objects.
class FrameClock {
 public:
  static constexpr int kMaxElapsedMs = 50;

  explicit FrameClock(int virtualStepMs);  // 0: real time
  void Tick();
  int NowMs() const { return nowMs_; }
  int ElapsedMs() const { return elapsedMs_; }

 private:
  int stepMs_;
  std::chrono::steady_clock::time_point start_;
  int nowMs_ = 0;
  int lastTickMs_ = 0;
  int elapsedMs_ = 0;
};

}  // namespace tavrenix
