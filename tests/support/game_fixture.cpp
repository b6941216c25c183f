/*
 * Supplies the scenario tests' harness around a headless engine: a temporary working directory and
 * scoped environment variables that their destructors undo, a reset of the game's globals,
 * byte-level reads and writes of the save file, and a check of missing resources against the
 * preload lists. GameTest ties these together: SetUp moves into a fresh directory, clears the
 * globals and starts the engine, whose begin-frame hook calls Dispatch. Tests queue per-frame
 * actions with AtFrame and EveryFrame and snapshots with SnapshotAt before running the game, and
 * RunGameUntil queues a quit at its frame. TearDown releases the engine before the queued actions
 * and the directory go.
 */
#include "support/game_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/loading.h"
#include "app/run_game.h"
#include "game/globals.h"
#include "game/number_text.h"
#include "menus/save_file.h"

namespace fs = std::filesystem;
namespace tt = tavrenix::testing;

namespace support {

// previous_ is read in the initializer, before the directory change, so the destructor can return
// there. mkdtemp rewrites the trailing XXXXXX in place, hence the string's own buffer; on failure
// it throws and the working directory stays unchanged.
TempWorkingDirectory::TempWorkingDirectory() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "brisvale2-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

// The error_code overloads keep the destructor from throwing; it leaves the directory before
// removing it.
TempWorkingDirectory::~TempWorkingDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

// Records each variable's earlier value, or nullopt when it was unset, before overwriting it.
ScopedEnvironment::ScopedEnvironment(const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    const char* old = std::getenv(name.c_str());
    previous_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    setenv(name.c_str(), value.c_str(), 1);
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto& [name, value] : previous_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

void ResetGameGlobals() {
  g_gameState = 0;
  g_gameOver = 0;
  g_stageStartBlocked = 0;
  g_selectedStage = 0;
  g_playerCharacter = 0;
  g_difficulty = 0;
  g_score = 0;
  g_maxCombo = 0;
  g_comboCount = 0;
  g_lastComboHitTime = 0;
  g_partnerPoints = 0;
  g_playerX = 0;
  g_playerY = 0;
  g_chapterItems = {};
  g_partnerItemFound = {};
  g_composerPartner = 0;
  g_conductorPartner = 0;
  g_equippedExShot = 0;
  g_levelHp = g_levelMp = g_levelShield = g_levelShot = g_levelCounter = g_levelCombo = 0;
  g_reinforceBought = g_recoverBought = g_dropUpBought = g_guidanceBought = 0;
  g_savedPartnerPoints = {};
  g_stageSaveState = {};
  g_specialScreenShake = 0;
  g_stageScreenShake = 0;
  g_stageClearRunning = 0;
  g_numberText[0] = '\0';
  g_points = 0;
  g_chapterStock = {};
  g_spShotObtained = {};
  g_exShotObtained = {};
  g_composeDex = 0;
  ResetSaveReports();
}

std::vector<unsigned char> ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
  // Truncating means a shorter write leaves no tail of the old file.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads a little-endian 32-bit field, shifting from byte 3 down: bytes 2C 01 00 00 give 300. An
// offset past the file, or a missing file, gives 0.
int32_t SavedField(int32_t offset) {
  const std::vector<unsigned char> bytes = ReadBytes(kSaveFileName);
  if (offset < 0 || static_cast<size_t>(offset) + 4 > bytes.size()) return 0;
  uint32_t raw = 0;
  for (int i = 3; i >= 0; --i) raw = raw << 8 | bytes[static_cast<size_t>(offset + i)];
  return static_cast<int32_t>(raw);
}

// Starts from size zero bytes and writes each value little-endian, dropping bytes past the end, so
// a field at size - 2 keeps only its low two bytes.
void WriteSave(const std::map<int32_t, int32_t>& fields, size_t size) {
  std::vector<unsigned char> bytes(size, 0);
  for (const auto& [offset, value] : fields) {
    const auto raw = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
      const size_t at = static_cast<size_t>(offset + i);
      if (at < bytes.size()) bytes[at] = static_cast<unsigned char>(raw >> (8 * i));
    }
  }
  WriteBytes(kSaveFileName, bytes);
}

// Keeps the keys the engine reported missing that no preload set names, searching the common and
// free-battle sets and the character and stage sets for codes 0 to 99.
std::vector<std::string> MissingOutsidePreloads() {
  auto preloaded = [](const std::string& key) {
    auto in = [&key](std::span<const PreloadEntry> set) {
      return std::any_of(set.begin(), set.end(), [&key](const PreloadEntry& entry) { return key == entry.image; });
    };
    if (in(CommonPreloads()) || in(FreeBattlePreloads())) return true;
    for (int32_t code = 0; code < 100; ++code) {
      if (in(CharacterPreloads(code)) || in(StagePreloads(code))) return true;
    }
    return false;
  };
  std::vector<std::string> missing;
  for (const std::string& key : tt::MissingResources()) {
    if (!preloaded(key)) missing.push_back(key);
  }
  return missing;
}

std::vector<tt::SpriteView> Snapshot::ByImage(const std::string& image) const {
  std::vector<tt::SpriteView> found;
  for (const tt::SpriteView& view : sprites) {
    if (view.image == image) found.push_back(view);
  }
  return found;
}

Snapshot TakeSnapshot() {
  Snapshot snapshot;
  snapshot.sprites = tt::Sprites();
  snapshot.paused = tt::Paused();
  snapshot.gameState = g_gameState;
  snapshot.gameOver = g_gameOver;
  snapshot.soundCount = tt::Sounds().size();
  return snapshot;
}

void GameTest::SetUp() {
  directory_ = std::make_unique<TempWorkingDirectory>();
  ResetGameGlobals();
  StartEngine();
}

void GameTest::TearDown() {
  ReleaseEngine();
  tt::Reset();
  actions_.clear();
  everyFrame_.clear();
  snapshots_.clear();
  directory_.reset();
}

void GameTest::StartEngine(const tt::Options& options) {
  // A new engine starts a new scenario: earlier actions and snapshots go.
  actions_.clear();
  everyFrame_.clear();
  snapshots_.clear();
  ReleaseEngine();
  engine_.Reset(tt::StartHeadless(options));
  g_engine = engine_.Get();
  // One dispatcher, however often the engine is started.
  tt::OnBeginFrame({});
  tt::OnBeginFrame([this](int frame) { Dispatch(frame); });
}

void GameTest::ReleaseEngine() {
  // Returns at once when no engine is held, so StartEngine and TearDown can call it either way.
  if (!engine_) return;
  // Game objects are released only by a scene clear, never by the engine's
  // last release. The title picture's pointer outlives RunGame; let it go
  // while its engine lives.
  engine_->ClearScene();
  g_titleSprite.Release();
  engine_.Release();
  g_engine = nullptr;
}

void GameTest::AtFrame(int frame, std::function<void()> action) { actions_.emplace(frame, std::move(action)); }

// The first call for a frame adds the snapshot and queues its capture; later calls return the same
// one without queueing again. The unique_ptr keeps the address fixed as the map grows, so the
// reference stays valid until the snapshots are cleared, and it holds defaults until the frame
// runs.
const Snapshot& GameTest::SnapshotAt(int frame) {
  auto [it, added] = snapshots_.try_emplace(frame, std::make_unique<Snapshot>());
  Snapshot* target = it->second.get();
  if (added) AtFrame(frame, [target] { *target = TakeSnapshot(); });
  return *target;
}

// Actions queued earlier for the same frame run before the quit request, since equal keys keep
// their insertion order.
void GameTest::RunGameUntil(int quitFrame) {
  AtFrame(quitFrame, [] { tt::RequestQuit(); });
  RunGame();
}

std::vector<tt::SoundEvent> GameTest::SoundsInFrame(int frame) {
  std::vector<tt::SoundEvent> found;
  for (const tt::SoundEvent& sound : tt::Sounds()) {
    if (sound.frame == frame) found.push_back(sound);
  }
  return found;
}

void GameTest::EveryFrame(std::function<void(int)> action) { everyFrame_.push_back(std::move(action)); }

// Every-frame actions run first, then this frame's queued actions in the order they were added;
// both stay queued.
void GameTest::Dispatch(int frame) {
  for (const auto& action : everyFrame_) action(frame);
  auto [first, last] = actions_.equal_range(frame);
  for (auto it = first; it != last; ++it) it->second();
}

}  // namespace support
