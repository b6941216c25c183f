#include "menus/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/tavrenix.h"
#include "game/characters.h"
#include "platform/com.h"

int32_t g_points = 0;
std::array<int32_t, kChapterKindCount + 1> g_chapterStock = {};
std::array<int32_t, kPartnerCount + 1> g_spShotObtained = {};
std::array<int32_t, kExShotCount + 1> g_exShotObtained = {};
int32_t g_composeDex = 0;

namespace {

constexpr int32_t kMaxUpgradeLevel = 5;
constexpr int32_t kMaxComposeDex = 100;

bool g_saveReported = false;

// The box and the log line, the first time on this screen.
void ReportSaveProblem(const std::string& problem) {
  if (g_saveReported) return;
  g_saveReported = true;
  if (g_engine != nullptr) g_engine->Log(("save file: " + problem).c_str());
  MessageBoxA(nullptr, ("System Error: " + problem).c_str(), "exception", MB_OK);
}

// In stage-number order. The save slots (800..872) follow neither this order
// nor the opening order.
constexpr StageSaveInfo kStageSaveInfo[] = {
    {kStageZeltana, 800, 1800, {{{kStageTolvani, 0}, {kStageLirune, 0}}}, 2},
    {kStageSoveta, 804, 1804, {{{kStageUlmika, 0}}}, 1},
    {kStagePirela, 808, 1808, {{{kStageZeltana, kStageVexa}}}, 1},
    {kStageBrevalt, 812, 1812, {{{kStageQuilla, 0}}}, 1},
    {kStageLomira, 832, 0, {{{kStageDorvia, kStagePiskel}}}, 1},
    {kStageHessla, 828, 0, {{{kStagePirela, kStageVessa}, {kStageVexa, kStageVessa}}}, 2},
    {kStageLirune, 816, 1816, {{{kStageKorrin, kStageSarvel}}}, 1},
    {kStageVessa, 820, 1820, {{{kStagePirela, kStageHessla}, {kStageVexa, kStageHessla}}}, 2},
    {kStageKorrin, 824, 1824, {}, 0},
    {kStageUlmika, 852, 0, {{{kStageBrevalt, 0}, {kStageOrmo, 0}}}, 2},
    {kStageOrmo, 856, 0, {{{kStageLomira, 0}, {kStagePiskel, 0}}}, 2},
    {kStageQuilla, 872, 0, {}, 0},
    {kStagePiskel, 848, 0, {{{kStageDorvia, kStageLomira}}}, 1},
    {kStageDorvia, 860, 1828, {{{kStageVessa, 0}, {kStageHessla, 0}, {kStageDrovain, 0}}}, 3},
    {kStageDrovain, 844, 1836, {{{kStageKirrow, 0}}}, 1},
    {kStageVexa, 836, 0, {{{kStageZeltana, kStagePirela}}}, 1},
    {kStageKirrow, 840, 1832, {}, 0},
    {kStageTolvani, 864, 0, {{{kStageSarvel, 0}}}, 1},
    {kStageSarvel, 868, 0, {{{kStageKorrin, kStageLirune}}}, 1},
};
static_assert(std::size(kStageSaveInfo) == kStageCount);

// Index of a field in a block of consecutive fields, or -1.
int32_t IndexIn(int32_t offset, int32_t first, int32_t count) {
  if (offset < first || offset >= first + 4 * count || (offset - first) % 4 != 0) return -1;
  return (offset - first) / 4;
}

int32_t* StageMirrorAt(int32_t offset) {
  for (const StageSaveInfo& info : kStageSaveInfo) {
    if (info.stateOffset == offset) return &StageSaveState(info.stage);
  }
  return nullptr;
}

// Positional, so every access finds its field whatever came before. On
// failure errno holds the reason, or 0 for an end of file.
bool ReadAll(int fd, off_t offset, unsigned char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = 0;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, off_t offset, const unsigned char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void (*g_stepHook)(SaveStep) = nullptr;
// Raised at each commit: an opening made before it reopens the file, which
// the rename replaced.
uint64_t g_saveGeneration = 0;

void Step(SaveStep step) {
  if (g_stepHook != nullptr) g_stepHook(step);
}

void PutField(std::vector<unsigned char>& bytes, int32_t offset, int32_t value) {
  const uint32_t raw = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(offset + i)] = static_cast<unsigned char>(raw >> (8 * i));
}

// The whole file from its start; false with errno on a failure.
bool ReadWhole(int fd, std::vector<unsigned char>& bytes) {
  bytes.clear();
  unsigned char chunk[4096];
  for (;;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void SetSaveStepHook(void (*hook)(SaveStep)) { g_stepHook = hook; }

const StageSaveInfo* FindStageSaveInfo(int32_t stage) {
  if (!IsStageNumber(stage)) return nullptr;
  return &kStageSaveInfo[stage - kFirstStage];
}

int32_t StageStateOffset(int32_t stage) {
  const StageSaveInfo* info = FindStageSaveInfo(stage);
  return info != nullptr ? info->stateOffset : 0;
}

int32_t* SaveMirror(int32_t offset) {
  int32_t i;
  if ((i = IndexIn(offset, kSaveChapterStock, kChapterKindCount)) >= 0) return &g_chapterStock[i + 1];
  if (offset == kSavePoints) return &g_points;
  switch (offset) {
    case kSaveReinforce: return &g_reinforceBought;
    case kSaveRecover: return &g_recoverBought;
    case kSaveDropUp: return &g_dropUpBought;
    case kSaveGuidance: return &g_guidanceBought;
    case kSaveLevelHp: return &g_levelHp;
    case kSaveLevelMp: return &g_levelMp;
    case kSaveLevelShield: return &g_levelShield;
    case kSaveLevelShot: return &g_levelShot;
    case kSaveLevelCounter: return &g_levelCounter;
    case kSaveLevelCombo: return &g_levelCombo;
    case kSaveComposeDex: return &g_composeDex;
    case kSaveConductorPartner: return &g_conductorPartner;
    case kSaveComposerPartner: return &g_composerPartner;
    case kSaveEquippedExShot: return &g_equippedExShot;
    default: break;
  }
  if (int32_t* stage = StageMirrorAt(offset)) return stage;
  if ((i = IndexIn(offset, kSaveSpShot, kPartnerCount)) >= 0) return &g_spShotObtained[i + 1];
  if ((i = IndexIn(offset, kSavePartnerPoints, kPartnerCount)) >= 0) return &g_savedPartnerPoints[i + 1];
  if ((i = IndexIn(offset, kSavePartnerItem, kPartnerCount)) >= 0) return &g_partnerItemFound[i + 1];
  if ((i = IndexIn(offset, kSaveExShot, kExShotCount)) >= 0) return &g_exShotObtained[i + 1];
  return nullptr;
}

int32_t SafeSaveValue(int32_t offset, int32_t value) {
  if (offset >= kSaveLevelHp && offset <= kSaveLevelCombo) return std::clamp(value, 0, kMaxUpgradeLevel);
  if (offset == kSaveComposeDex) return std::min(value, kMaxComposeDex);
  if (offset == kSaveConductorPartner || offset == kSaveComposerPartner) {
    return value >= 0 && value <= kPartnerCount ? value : kPartnerNone;
  }
  if (offset == kSaveEquippedExShot) return value >= 0 && value <= kExShotCount ? value : 0;
  if (const int32_t i = IndexIn(offset, kSavePartnerPoints, kPartnerCount); i >= 0) {
    return std::clamp(value, 0, kPartnerPointCaps[i + 1]);
  }
  if (offset >= kSaveStageStates && offset <= kSaveStageStatesLast) {
    return value >= kStageStateClosed && value <= kStageStateClearedBoth ? value : kStageStateClosed;
  }
  return value;
}

void ResetSaveReports() { g_saveReported = false; }

SaveFile::SaveFile() : generation_(g_saveGeneration) {
  // Never truncates; a missing file is created.
  fd_ = ::open(kSaveFileName, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    ReportSaveProblem(std::string("cannot open ") + kSaveFileName + ": " + std::strerror(errno) +
                      ". Progress is neither loaded nor saved.");
    return;
  }
  // The replacement goes beside the file a link points to, not over the link.
  if (char* real = ::realpath(kSaveFileName, nullptr)) {
    path_ = real;
    std::free(real);
  } else {
    path_ = kSaveFileName;
  }
  // A missing or short file would fail every read and drop every write while
  // the screens report the gains: make it a whole save. Extending keeps the
  // bytes that are there and adds zeros.
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size < kSaveFileSize &&
      ::ftruncate(fd_, kSaveFileSize) != 0) {
    Fail("extend", errno);
  }
}

void SaveFile::Fail(const char* doing, int error) {
  failed_ = true;
  pending_.clear();
  ReportSaveProblem(std::string("cannot ") + doing + " " + kSaveFileName + ": " +
                    (error != 0 ? std::strerror(error) : "the file ends too early") +
                    (std::strcmp(doing, "read") == 0 ? "" : ". Progress is not saved."));
}

SaveFile::~SaveFile() {
  // Also when a failure ends the operation early: what came before it is
  // saved, the rest skipped. Reporting a failed commit may itself fail.
  try {
    Commit();
  } catch (...) {
  }
  if (fd_ >= 0) ::close(fd_);
}

// Another opening's commit replaced the file: read the new one.
bool SaveFile::Current() {
  if (fd_ < 0 || failed_) return false;
  if (generation_ == g_saveGeneration) return true;
  const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    Fail("open", errno);
    return false;
  }
  ::close(fd_);
  fd_ = fd;
  generation_ = g_saveGeneration;
  return true;
}

bool SaveFile::Read(int32_t offset, int32_t& value) {
  if (!Current()) return false;
  if (const auto it = pending_.find(offset); it != pending_.end()) {
    value = SafeSaveValue(offset, it->second);
    return true;
  }
  unsigned char bytes[4];
  if (!ReadAll(fd_, offset, bytes, sizeof bytes)) {
    Fail("read", errno);
    return false;
  }
  const uint32_t raw = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                       static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  value = SafeSaveValue(offset, static_cast<int32_t>(raw));
  return true;
}

bool SaveFile::Write(int32_t offset, int32_t value) {
  if (fd_ < 0 || failed_ || offset < 0) return false;
  Step(SaveStep::kWrite);
  pending_[offset] = value;
  return true;
}

bool SaveFile::Commit() {
  if (pending_.empty()) return fd_ >= 0 && !failed_;
  if (!Current()) return false;
  const std::map<int32_t, int32_t> pending = std::exchange(pending_, {});
  struct stat info {};
  bool written = ::fstat(fd_, &info) == 0;
  if (written && S_ISREG(info.st_mode)) {
    std::vector<unsigned char> bytes;
    written = ReadWhole(fd_, bytes);
    const size_t end = static_cast<size_t>(pending.rbegin()->first) + 4;
    bytes.resize(std::max({bytes.size(), end, static_cast<size_t>(kSaveFileSize)}), 0);
    for (const auto& [offset, value] : pending) PutField(bytes, offset, value);
    written = written && Replace(bytes, info.st_mode, pending);
  } else {
    // Only a plain file can be replaced; anything else (a device) takes the
    // fields where they are.
    written = written && WriteInPlace(pending);
  }
  if (!written) {
    Fail("write", errno);
    return false;
  }
  return true;
}

// The whole file to a temporary file of this operation's own, made under a
// new name beside the file (so no link or other game's file is written
// through), flushed, then renamed over the file: the rename is the one moment
// the save changes, and of two games saving at once the later rename wins.
bool SaveFile::Replace(const std::vector<unsigned char>& bytes, mode_t mode,
                       const std::map<int32_t, int32_t>& pending) {
  std::string temporary = path_ + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  // A folder that takes no new file (read-only, holding a writable save):
  // the fields go into the file where they are, as before there was a
  // temporary file.
  if (fd < 0) return WriteInPlace(pending);
  const auto abandon = [&] {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    errno = error;
    return false;
  };
  (void)::fchmod(fd, mode & 07777);
  if (!WriteAll(fd, 0, bytes.data(), bytes.size())) return abandon();
  if (::fsync(fd) != 0) return abandon();
  Step(SaveStep::kTemporaryWritten);
  if (::rename(temporary.c_str(), path_.c_str()) != 0) return abandon();
  // The file is the new one from here on, for this opening and the others.
  ::close(fd_);
  fd_ = fd;
  generation_ = ++g_saveGeneration;
  Step(SaveStep::kRenamed);
  if (const int folder = ::open(Folder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool SaveFile::WriteInPlace(const std::map<int32_t, int32_t>& pending) {
  std::vector<unsigned char> field(4);
  for (const auto& [offset, value] : pending) {
    PutField(field, 0, value);
    if (!WriteAll(fd_, offset, field.data(), field.size())) return false;
  }
  return true;
}

void SaveFile::Load(int32_t first, int32_t last) {
  for (int32_t offset = first; offset <= last; offset += 4) {
    if (int32_t* mirror = SaveMirror(offset)) Read(offset, *mirror);
  }
}

void SaveFile::Store(int32_t offset) {
  if (const int32_t* mirror = SaveMirror(offset)) Write(offset, *mirror);
}

void RecordStageClear(SaveFile& file, int32_t stage, int32_t difficulty) {
  const StageSaveInfo* info = FindStageSaveInfo(stage);
  if (info == nullptr) return;
  const bool easy = difficulty == kDifficultyEasy;
  int32_t& own = StageSaveState(stage);
  file.Read(info->stateOffset, own);
  if (own == kStageStateOpen) own = easy ? kStageStateClearedEasy : kStageStateClearedStandard;
  if ((own == kStageStateClearedEasy && !easy) || (own == kStageStateClearedStandard && easy)) {
    own = kStageStateClearedBoth;
  }
  file.Write(info->stateOffset, own);

  for (int i = 0; i < info->openCount; ++i) {
    const StageUnlock& unlock = info->opens[i];
    bool allowed = true;
    if (unlock.prerequisite != 0) {
      int32_t& prerequisite = StageSaveState(unlock.prerequisite);
      file.Read(StageStateOffset(unlock.prerequisite), prerequisite);
      allowed = prerequisite > kStageStateOpen;
    }
    int32_t& target = StageSaveState(unlock.target);
    file.Read(StageStateOffset(unlock.target), target);
    if (allowed && target == kStageStateClosed) target = kStageStateOpen;
    file.Write(StageStateOffset(unlock.target), target);
  }
}
