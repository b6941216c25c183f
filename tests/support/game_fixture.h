// Shared set-up of the game's scenario tests: a temporary working directory,
// a headless engine in g_engine, the game's globals back at their start
// values, actions by frame, and RunGame until a chosen frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tavrenix.h"
#include "tavrenix/testing.h"

namespace support {

// Under the sanitizers a frame costs many times as much: the longest runs of
// play fly a sample there and everything in the plain build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// A fresh directory that is the working directory while the object lives.
class TempWorkingDirectory {
 public:
  TempWorkingDirectory();
  ~TempWorkingDirectory();
  TempWorkingDirectory(const TempWorkingDirectory&) = delete;
  TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Environment variables set while the object lives, then as they were.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::map<std::string, std::string>& values);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::map<std::string, std::optional<std::string>> previous_;
};

// The box of a "system.dat" that is a directory.
inline constexpr const char* kSaveDirectoryBox =
    "System Error: cannot open system.dat: Is a directory. Progress is neither loaded nor saved.";

// Every global of the game and every save mirror back to its start value.
void ResetGameGlobals();

// The bytes of a file in the working directory (empty when missing).
std::vector<unsigned char> ReadBytes(const std::string& name);
void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes);
// The little-endian int32 at offset of "system.dat" (0 when out of the file).
int32_t SavedField(int32_t offset);
// A save of `size` zero bytes with the given fields set.
void WriteSave(const std::map<int32_t, int32_t>& fields, size_t size = 2012);

// Resource keys the engine missed, leaving out the pictures that the loading
// screens preload for players, stages and the free-battle select (those
// screens bring them into the database).
std::vector<std::string> MissingOutsidePreloads();

// The scene and the game's main globals at one moment.
struct Snapshot {
  std::vector<tavrenix::testing::SpriteView> sprites;
  bool paused = false;
  int32_t gameState = 0;
  uint8_t gameOver = 0;
  size_t soundCount = 0;

  std::vector<tavrenix::testing::SpriteView> ByImage(const std::string& image) const;
};
Snapshot TakeSnapshot();

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the headless engine (SetUp starts one with default options; call
  // again for other options or a new scenario: the frame actions and
  // snapshots of the previous engine are dropped).
  void StartEngine(const tavrenix::testing::Options& options = {});

  // Runs `action` at the start of frame `frame`: after the engine has taken
  // that frame's input, before the main loop's key tests.
  void AtFrame(int frame, std::function<void()> action);
  // Runs `action` at the start of every frame, before that frame's AtFrame
  // actions: for scripts that decide as they go.
  void EveryFrame(std::function<void(int frame)> action);
  // Takes a snapshot at the start of frame `frame` (what the passes before it left).
  const Snapshot& SnapshotAt(int frame);

  // Runs the game's main routine; the engine asks it to quit at quitFrame.
  void RunGameUntil(int quitFrame);

  // Sounds played in a frame.
  static std::vector<tavrenix::testing::SoundEvent> SoundsInFrame(int frame);

 private:
  void Dispatch(int frame);
  void ReleaseEngine();

  std::unique_ptr<TempWorkingDirectory> directory_;
  EnginePtr<SpriteEngine> engine_;
  std::multimap<int, std::function<void()>> actions_;
  std::vector<std::function<void(int)>> everyFrame_;
  std::map<int, std::unique_ptr<Snapshot>> snapshots_;
};

}  // namespace support
