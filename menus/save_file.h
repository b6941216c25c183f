// The save file "system.dat" in the working directory: a flat array of signed
// 32-bit little-endian integers, field k at byte offset 4 × k. Every screen
// and stage reaches it through SaveFile, one opening per use.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/codes.h"
#include "game/globals.h"

constexpr const char* kSaveFileName = "system.dat";
// The highest field ends here; a fresh save is this many zero bytes.
constexpr int32_t kSaveFileSize = 2012;

// ---- field offsets in bytes ---------------------------------------------------

constexpr int32_t kSaveChapterStock = 320;  // chapter kinds 1..4
constexpr int32_t kSavePoints = 444;
constexpr int32_t kSaveReinforce = 480;
constexpr int32_t kSaveRecover = 484;
constexpr int32_t kSaveDropUp = 488;
constexpr int32_t kSaveGuidance = 492;
constexpr int32_t kSaveLevelHp = 600;
constexpr int32_t kSaveLevelMp = 604;
constexpr int32_t kSaveLevelShield = 608;
constexpr int32_t kSaveLevelShot = 612;
constexpr int32_t kSaveLevelCounter = 616;
constexpr int32_t kSaveLevelCombo = 620;
constexpr int32_t kSaveStageStates = 800;  // 19 fields in save-slot order (StageStateOffset)
constexpr int32_t kSaveStageStatesLast = 872;
constexpr int32_t kSaveSpShot = 1000;  // partners 1..10
constexpr int32_t kSaveComposeDex = 1596;
constexpr int32_t kSavePartnerPoints = 1600;  // partners 1..10
constexpr int32_t kSavePartnerItem = 1800;    // partners 1..10
constexpr int32_t kSaveExShot = 1920;         // EX shots 1..11
constexpr int32_t kSaveConductorPartner = 2000;
constexpr int32_t kSaveComposerPartner = 2004;
constexpr int32_t kSaveEquippedExShot = 2008;

constexpr int32_t ChapterStockOffset(int32_t kind) { return kSaveChapterStock + 4 * (kind - 1); }
constexpr int32_t SpShotOffset(int32_t partner) { return kSaveSpShot + 4 * (partner - 1); }
constexpr int32_t PartnerPointsOffset(int32_t partner) { return kSavePartnerPoints + 4 * (partner - 1); }
constexpr int32_t PartnerItemOffset(int32_t partner) { return kSavePartnerItem + 4 * (partner - 1); }
constexpr int32_t ExShotOffset(int32_t exShot) { return kSaveExShot + 4 * (exShot - 1); }

// ---- stage chart ----------------------------------------------------------------

constexpr int32_t kStageStateClosed = 0;
constexpr int32_t kStageStateOpen = 1;
constexpr int32_t kStageStateClearedEasy = 2;
constexpr int32_t kStageStateClearedStandard = 3;
constexpr int32_t kStageStateClearedBoth = 4;

// A stage that a clear opens, once the prerequisite (0: none) is above 1.
struct StageUnlock {
  int32_t target;
  int32_t prerequisite;
};

struct StageSaveInfo {
  int32_t stage;
  int32_t stateOffset;
  int32_t partnerItemOffset;  // 0: the stage drops no partner item
  std::array<StageUnlock, 3> opens;
  int openCount;
};

// The save facts of a stage number, or null outside 31..49.
const StageSaveInfo* FindStageSaveInfo(int32_t stage);
// The offset of a stage's chart state, or 0 outside 31..49.
int32_t StageStateOffset(int32_t stage);

// ---- mirrors that only the save file has ------------------------------------
// (the others are shared globals; every per-number array is indexed by the
// number, slot 0 unused)

extern int32_t g_points;
extern std::array<int32_t, kChapterKindCount + 1> g_chapterStock;
extern std::array<int32_t, kPartnerCount + 1> g_spShotObtained;
extern std::array<int32_t, kExShotCount + 1> g_exShotObtained;
extern int32_t g_composeDex;

// The mirror global of the field at offset, or null for an offset that holds
// no field.
int32_t* SaveMirror(int32_t offset);

// The value as play may use it: upgrade levels held to 0..5, partner points to
// 0..the partner's cap, the compose dexterity to 100 at most; partner numbers
// outside 0..10, EX shot numbers outside 0..11 and stage states outside 0..4
// count as 0. The other fields pass unchanged: points and chapter stock below
// 0 too, as their sums saturate.
int32_t SafeSaveValue(int32_t offset, int32_t value);

// A save file that cannot be opened, read or written is reported in the
// "System Error" box (naming the file and the system's reason) and in the
// engine's log, once per screen: the main loop calls this for each new one.
void ResetSaveReports();

// ---- access -----------------------------------------------------------------------

// One opening of the save file, and one operation on it. The constructor
// opens it for reading and writing without truncating; a missing file is
// created as a fresh save and a short one is extended with zeros (existing
// bytes stay). When it cannot be opened, that is reported and every access
// does nothing. Writes are gathered and reach the file together when the
// opening ends (or at Commit): the whole file goes to a temporary file of its
// own beside it, is flushed and renamed over it, so a kill leaves the file as
// it was before the operation or after it, never between. Where the folder
// refuses a new file, the fields are written into the file in place. A
// failure that ends an operation early (an exception) saves what it wrote
// before. As with a stream, the first failed access makes every later one of
// the same opening do nothing; a failed write is reported too, so no gain
// passes for saved.
class SaveFile {
 public:
  SaveFile();
  // Commits what was gathered.
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return failed_; }

  // Reads the field at offset into value, made safe (SafeSaveValue); a field
  // written in this opening reads as written. A failed or short read leaves
  // value unchanged and returns false.
  bool Read(int32_t offset, int32_t& value);
  // Gathers four bytes for offset; false when the opening has failed.
  bool Write(int32_t offset, int32_t value);
  // Makes the gathered writes reach the file as one; false when they could
  // not (reported).
  bool Commit();

  // Reads the fields from first to last offset, in offset order, into their
  // mirrors.
  void Load(int32_t first, int32_t last);
  // Writes the mirror of the field at offset.
  void Store(int32_t offset);

 private:
  void Fail(const char* doing, int error);
  bool Current();
  bool Replace(const std::vector<unsigned char>& bytes, mode_t mode, const std::map<int32_t, int32_t>& pending);
  bool WriteInPlace(const std::map<int32_t, int32_t>& pending);

  int fd_ = -1;
  bool failed_ = false;
  std::string path_;  // the file itself, past any symbolic link
  std::map<int32_t, int32_t> pending_;
  uint64_t generation_ = 0;
};

enum class SaveStep {
  kWrite,             // before each write of an opening
  kTemporaryWritten,  // the temporary file written and flushed, before its rename
  kRenamed,           // the rename done
};

// Called at each step of a save: tests stop or hold the process there to
// check that a save operation reaches the file whole or not at all, also
// while another game saves. Null for none.
void SetSaveStepHook(void (*hook)(SaveStep));

// The chart after a clear of the stage on the difficulty: its own state
// (read into its mirror, raised, written), then every stage it opens (the
// prerequisite and the target read, the target written, changed or not).
void RecordStageClear(SaveFile& file, int32_t stage, int32_t difficulty);
