// The save file "system.dat": opening, the layout and its mirrors, safe
// values, the chart rules and unlock table, and random files fed to every
// reader.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/game_over.h"
#include "game/characters.h"
#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "support/game_fixture.h"

namespace fs = std::filesystem;
namespace tt = tavrenix::testing;
using support::GameTest;
using support::ReadBytes;
using support::SavedField;
using support::WriteBytes;
using support::WriteSave;

namespace {

using SaveFileTest = GameTest;

// Stage number and its chart-state offset, as the save layout fixes them.
const std::map<int32_t, int32_t> kStateOffsets = {
    {31, 800}, {32, 804}, {33, 808}, {34, 812}, {35, 832}, {36, 828}, {37, 816}, {38, 820}, {39, 824}, {40, 852},
    {41, 856}, {42, 872}, {43, 848}, {44, 860}, {45, 844}, {46, 836}, {47, 840}, {48, 864}, {49, 868},
};

// Byte i holds i*7+3 cut to a byte, so the file starts 3, 10, 17. Because 7 is odd, no two bytes
// within any 256 in a row are equal, so a dropped, shifted or zeroed byte changes the comparison.
std::vector<unsigned char> Pattern(size_t size) {
  std::vector<unsigned char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  return bytes;
}

TEST_F(SaveFileTest, AMissingFileBecomesAFreshSaveWithoutABox) {
  // Set to non-zero first so that the zero checked below can only come from the load, not from a
  // leftover value.
  g_levelHp = 3;
  {
    SaveFile file;
    EXPECT_TRUE(file.IsOpen());
    // The range runs from the hp level to the combo level, the six upgrade fields at 600 to 620,
    // so g_levelHp is among the mirrors read.
    file.Load(kSaveLevelHp, kSaveLevelCombo);
  }
  // Checked after the scope closes, when the opening is over: a fresh save is 2012 zero bytes.
  EXPECT_EQ(ReadBytes(kSaveFileName), std::vector<unsigned char>(2012, 0));
  EXPECT_EQ(g_levelHp, 0) << "a fresh save reads as zero";
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

TEST_F(SaveFileTest, AShortFileIsExtendedWithZerosKeepingItsBytes) {
  // Sizes 0 and 1 are almost nothing, 446 cuts the points field at 444 after two bytes, and 2011
  // is one byte short of the full length.
  for (size_t size : {size_t{0}, size_t{1}, size_t{446}, size_t{2011}}) {
    SCOPED_TRACE(size);
    const std::vector<unsigned char> original = Pattern(size);
    WriteBytes(kSaveFileName, original);
    { SaveFile file; }
    std::vector<unsigned char> expected = original;
    expected.resize(2012, 0);
    EXPECT_EQ(ReadBytes(kSaveFileName), expected);
  }
}

TEST_F(SaveFileTest, ALongFileIsLeftAsItIs) {
  // 3000 bytes is longer than the 2012-byte layout. Neither the opening nor a full load may cut
  // the tail or rewrite the fields.
  const std::vector<unsigned char> original = Pattern(3000);
  WriteBytes(kSaveFileName, original);
  {
    SaveFile file;
    file.Load(kSaveChapterStock, kSaveEquippedExShot);
  }
  EXPECT_EQ(ReadBytes(kSaveFileName), original);
}

TEST_F(SaveFileTest, FieldsAreLittleEndianAtTheirOffsets) {
  WriteSave({});
  {
    SaveFile file;
    // 0x01020304 lands at 444 low byte first, as 4, 3, 2, 1.
    EXPECT_TRUE(file.Write(kSavePoints, 0x01020304));
    // -2 in two's complement is FE FF FF FF at 480.
    EXPECT_TRUE(file.Write(kSaveReinforce, -2));
  }
  const auto bytes = ReadBytes(kSaveFileName);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 444, bytes.begin() + 448),
            (std::vector<unsigned char>{4, 3, 2, 1}));
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 480, bytes.begin() + 484),
            (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF}));
  // All eight written bytes are non-zero, so exactly 2012 - 8 = 2004 zeros show that nothing else
  // was touched.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 2012 - 8);

  SaveFile file;
  int32_t value = 0;
  ASSERT_TRUE(file.Read(kSaveReinforce, value));
  EXPECT_EQ(value, -2) << "a purchase field is only compared: kept as it is";
}

TEST_F(SaveFileTest, AnUnopenableFileShowsTheBoxAndEveryAccessDoesNothing) {
  // A directory with the save's name cannot be opened as a file, which makes the opening fail.
  fs::create_directory(kSaveFileName);
  // Non-zero presets show that the failed Load leaves the mirrors alone.
  g_points = 77;
  g_levelShot = 2;
  {
    SaveFile file;
    EXPECT_FALSE(file.IsOpen());
    file.Load(kSavePoints, kSaveLevelCombo);
    EXPECT_FALSE(file.Write(kSavePoints, 5));
    file.Store(kSaveLevelShot);
  }
  EXPECT_EQ(g_points, 77);
  EXPECT_EQ(g_levelShot, 2);
  const auto boxes = tt::MessageBoxes();
  // One box for the whole opening, even though three accesses follow it.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, support::kSaveDirectoryBox);
  EXPECT_EQ(boxes[0].caption, "exception");
  EXPECT_TRUE(fs::is_directory(kSaveFileName));
}

TEST_F(SaveFileTest, APartialReadKeepsTheMirrorAndStopsTheOpening) {
  WriteSave({{kSavePoints, 500}, {kSaveChapterStock, 9}});
  g_points = 12;
  g_chapterStock[1] = 4;
  {
    SaveFile file;
    // The file shrinks under the opening: the field at 444 is cut after two bytes.
    ASSERT_EQ(::truncate(kSaveFileName, 446), 0);
    // The read fails and leaves g_points at 12 rather than half filled from the two bytes that
    // remain.
    EXPECT_FALSE(file.Read(kSavePoints, g_points));
    EXPECT_EQ(g_points, 12);
    EXPECT_TRUE(file.Failed());
    // Later accesses of the same opening do nothing, even within the file.
    EXPECT_FALSE(file.Read(kSaveChapterStock, g_chapterStock[1]));
    EXPECT_EQ(g_chapterStock[1], 4);
    EXPECT_FALSE(file.Write(kSaveChapterStock, 1));
  }
  // The refused write left the stored 9 in place.
  EXPECT_EQ(SavedField(kSaveChapterStock), 9);
  // The next opening starts afresh and mends the length.
  SaveFile again;
  EXPECT_TRUE(again.Read(kSaveChapterStock, g_chapterStock[1]));
  EXPECT_EQ(g_chapterStock[1], 9);
  // The new opening pads the file back from 446 bytes to the full length.
  EXPECT_EQ(fs::file_size(kSaveFileName), 2012u);
}

// One field: the raw value written at `offset`, and what its mirror must hold after loading.
struct SafeCase {
  int32_t offset;
  int32_t stored;
  int32_t loaded;
};

// Partner points sit at 1596 + 4·p, so 1600 is partner 1 (capped at 1200), 1604 is partner 2 (at
// 100) and 1636 is partner 10 (at 700). Levels are held to the nearer end (6 becomes 5), while
// out-of-range partners and stage states become 0.
const SafeCase kSafeCases[] = {
    // Upgrade levels: 0 to 5.
    {600, -1, 0}, {600, 6, 5}, {604, 3, 3}, {620, INT_MIN, 0}, {620, INT_MAX, 5}, {612, 5, 5},
    // Equipped partners: 0 to 10, anything else is none.
    {2000, 11, 0}, {2000, -1, 0}, {2000, 10, 10}, {2004, 1000, 0}, {2004, 7, 7},
    // EX shot: 0 to 11.
    {2008, 12, 0}, {2008, -3, 0}, {2008, 11, 11}, {2008, 0, 0},
    // Partner points: 0 to the partner's cap.
    {1600, 5000, 1200}, {1600, -5, 0}, {1600, 700, 700}, {1604, 101, 100}, {1616, 1600, 1600},
    {1636, 701, 700}, {1628, INT_MIN, 0},
    // Stage states: 0 to 4, anything else closed.
    {800, 5, 0}, {800, -1, 0}, {800, 4, 4}, {872, 99, 0}, {836, 2, 2},
    // Compose dexterity: 100 at most, below 0 as stored.
    {1596, 500, 100}, {1596, INT_MIN, INT_MIN}, {1596, -5, -5}, {1596, INT_MAX, 100}, {1596, 42, 42},
    // Points and chapter stock: as stored, below 0 too (their sums saturate).
    {444, -7, -7}, {444, INT_MAX, INT_MAX}, {320, -1, -1}, {332, INT_MIN, INT_MIN}, {328, INT_MAX, INT_MAX},
    // Everything else is only compared: as stored.
    {480, 12345, 12345}, {1000, 2, 2}, {1800, -9, -9}, {1960, 42, 42},
};

TEST_F(SaveFileTest, UnsafeValuesAreHeldInRangeAsTheyLoad) {
  for (const SafeCase& c : kSafeCases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + ", stored " + std::to_string(c.stored));
    WriteSave({{c.offset, c.stored}});
    // Each tested offset must map to a mirror; a null here would mean the table names a non-field.
    int32_t* mirror = SaveMirror(c.offset);
    ASSERT_NE(mirror, nullptr);
    *mirror = 123456;
    SaveFile file;
    // A range of one offset loads just this field.
    file.Load(c.offset, c.offset);
    EXPECT_EQ(*mirror, c.loaded);
  }
}

TEST_F(SaveFileTest, EveryFieldLoadsIntoItsMirror) {
  std::map<int32_t, int32_t> fields;
  // Values that are safe for their fields and differ from each other.
  for (int k = 1; k <= 4; ++k) fields[316 + 4 * k] = 10 + k;
  fields[444] = 4444;
  fields[480] = kReinforceMarker;
  fields[484] = kRecoverMarker;
  fields[488] = kDropUpMarker;
  fields[492] = kGuidanceMarker;
  for (int i = 0; i < 6; ++i) fields[600 + 4 * i] = i;
  // stage % 5 stays within 0 to 4 and varies between stages, for example 31 gives 1 and 35 gives
  // 0.
  for (const auto& [stage, offset] : kStateOffsets) fields[offset] = stage % 5;
  for (int p = 1; p <= 10; ++p) {
    // The per-partner blocks: SP shot flags from 1000, points from 1600 (p·10 stays under every
    // cap) and item flags from 1800.
    fields[996 + 4 * p] = 1;
    fields[1596 + 4 * p] = p * 10;
    fields[1796 + 4 * p] = p % 2;
  }
  // Compose dexterity sits just before partner 1's points.
  fields[1596] = 64;
  for (int e = 1; e <= 11; ++e) fields[1916 + 4 * e] = e % 2;
  fields[2000] = 9;
  fields[2004] = 4;
  fields[2008] = 11;
  WriteSave(fields);
  {
    SaveFile file;
    // One load over the whole range, from chapter stock to the equipped EX shot.
    file.Load(kSaveChapterStock, kSaveEquippedExShot);
  }

  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g_chapterStock[k], 10 + k);
  EXPECT_EQ(g_points, 4444);
  EXPECT_EQ(g_reinforceBought, kReinforceMarker);
  EXPECT_EQ(g_recoverBought, kRecoverMarker);
  EXPECT_EQ(g_dropUpBought, kDropUpMarker);
  EXPECT_EQ(g_guidanceBought, kGuidanceMarker);
  EXPECT_EQ(g_levelHp, 0);
  EXPECT_EQ(g_levelMp, 1);
  EXPECT_EQ(g_levelShield, 2);
  EXPECT_EQ(g_levelShot, 3);
  EXPECT_EQ(g_levelCounter, 4);
  EXPECT_EQ(g_levelCombo, 5);
  for (const auto& [stage, offset] : kStateOffsets) EXPECT_EQ(StageSaveState(stage), stage % 5) << stage;
  for (int p = 1; p <= 10; ++p) {
    EXPECT_EQ(g_spShotObtained[p], 1) << p;
    EXPECT_EQ(g_savedPartnerPoints[p], p * 10) << p;
    EXPECT_EQ(g_partnerItemFound[p], p % 2) << p;
  }
  EXPECT_EQ(g_composeDex, 64);
  for (int e = 1; e <= 11; ++e) EXPECT_EQ(g_exShotObtained[e], e % 2) << e;
  EXPECT_EQ(g_conductorPartner, 9);
  EXPECT_EQ(g_composerPartner, 4);
  EXPECT_EQ(g_equippedExShot, 11);
  // Slot 0 of the per-number mirrors is never a field.
  EXPECT_EQ(g_chapterStock[0], 0);
  EXPECT_EQ(g_spShotObtained[0], 0);
  EXPECT_EQ(g_exShotObtained[0], 0);
  // Offsets between the fields hold nothing.
  for (int32_t offset : {316, 336, 440, 448, 496, 596, 624, 796, 876, 996, 1040, 1592, 1640, 1840, 1964, 2012}) {
    EXPECT_EQ(SaveMirror(offset), nullptr) << offset;
  }
}

TEST_F(SaveFileTest, StoreWritesTheMirrorOfTheField) {
  WriteSave({});
  g_conductorPartner = 6;
  g_equippedExShot = 3;
  StageSaveState(kStageLomira) = 2;
  {
    SaveFile file;
    file.Store(kSaveConductorPartner);
    file.Store(kSaveEquippedExShot);
    // The check at 832 shows that this stage's state offset is 832.
    file.Store(StageStateOffset(kStageLomira));
  }
  EXPECT_EQ(SavedField(2000), 6);
  EXPECT_EQ(SavedField(2008), 3);
  EXPECT_EQ(SavedField(832), 2);
  // The composer field was never stored, so it stays at the zero WriteSave gave it.
  EXPECT_EQ(SavedField(2004), 0);
}

TEST_F(SaveFileTest, ThePurchaseMarkersAreFourDistinctNonZeroValues) {
  const std::set<int32_t> markers = {kReinforceMarker, kRecoverMarker, kDropUpMarker, kGuidanceMarker};
  // Four members in the set means no two markers are equal, and none is 0.
  EXPECT_EQ(markers.size(), 4u);
  EXPECT_EQ(markers.count(0), 0u);
}

struct ChartCase {
  int32_t before;
  int32_t difficulty;
  int32_t after;
};

// State 1 is open. An easy clear makes it 2 and a standard clear makes it 3, while holding both
// makes 4 (2 with standard, 3 with easy). A closed stage (0) and a full one (4) do not change, and
// repeating a difficulty already held changes nothing.
const ChartCase kChartCases[] = {
    {1, kDifficultyEasy, 2},     {1, kDifficultyStandard, 3}, {2, kDifficultyStandard, 4},
    {3, kDifficultyEasy, 4},     {2, kDifficultyEasy, 2},     {3, kDifficultyStandard, 3},
    {0, kDifficultyStandard, 0}, {0, kDifficultyEasy, 0},     {4, kDifficultyEasy, 4},
    {4, kDifficultyStandard, 4},
};

TEST_F(SaveFileTest, AClearRaisesTheStagesOwnState) {
  for (const ChartCase& c : kChartCases) {
    SCOPED_TRACE("state " + std::to_string(c.before) + ", difficulty " + std::to_string(c.difficulty));
    WriteSave({{828, c.before}});
    {
      SaveFile file;
      // This stage's state lives at 828.
      RecordStageClear(file, kStageHessla, c.difficulty);
    }
    EXPECT_EQ(SavedField(828), c.after);
    // The clear updates the memory mirror as well as the file.
    EXPECT_EQ(StageSaveState(kStageHessla), c.after);
  }
}

TEST_F(SaveFileTest, EasyThenStandardClearsGiveBoth) {
  WriteSave({{804, 1}});
  for (int32_t difficulty : {kDifficultyEasy, kDifficultyStandard}) {
    SaveFile file;
    // Each clear has its own opening: 804 goes 1 to 2 with easy, then 2 to 4 with standard.
    RecordStageClear(file, kStageSoveta, difficulty);
  }
  EXPECT_EQ(SavedField(804), 4);
}

struct Opens {
  int32_t stage;
  std::vector<int32_t> targets;
  // Stage whose clear is recorded, the stages it may open, and the stage whose state must show a
  // clear first.
  int32_t prerequisite;  // 0: none
};

// What a clear of each stage opens, and on which other stage it waits.
const Opens kUnlockTable[] = {
    {31, {48, 37}, 0},     {32, {40}, 0},     {33, {31}, 46},    {34, {42}, 0},     {35, {44}, 43},
    {36, {33, 46}, 38},    {37, {39}, 49},    {38, {33, 46}, 36}, {39, {}, 0},      {40, {34, 41}, 0},
    {41, {35, 43}, 0},     {42, {}, 0},       {43, {44}, 35},    {44, {38, 36, 45}, 0}, {45, {47}, 0},
    {46, {31}, 33},        {47, {}, 0},       {48, {49}, 0},     {49, {39}, 37},
};

// Every other stage's state after a clear of `stage` on a save where the
// stage is open and the prerequisite holds `prerequisiteState`.
std::map<int32_t, int32_t> StatesAfterClear(const Opens& row, int32_t prerequisiteState) {
  // The cleared stage starts open (1). WriteSave leaves every other field at 0 unless set here.
  std::map<int32_t, int32_t> fields = {{kStateOffsets.at(row.stage), 1}};
  if (row.prerequisite != 0) fields[kStateOffsets.at(row.prerequisite)] = prerequisiteState;
  WriteSave(fields);
  {
    SaveFile file;
    RecordStageClear(file, row.stage, kDifficultyStandard);
  }
  std::map<int32_t, int32_t> states;
  for (const auto& [stage, offset] : kStateOffsets) {
    // The cleared stage and its prerequisite are left out; what is left shows which stages the
    // clear opened.
    if (stage != row.stage && stage != row.prerequisite) states[stage] = SavedField(offset);
  }
  return states;
}

TEST_F(SaveFileTest, EachClearOpensItsTargetsOnceItsPrerequisiteIsCleared) {
  for (const Opens& row : kUnlockTable) {
    SCOPED_TRACE("stage " + std::to_string(row.stage));
    for (int32_t prerequisiteState : {1, 2, 3, 4}) {
      // A prerequisite at 1 is only open, so it holds the targets back; 2, 3 and 4 each hold a
      // clear.
      const bool opens = row.prerequisite == 0 || prerequisiteState > 1;
      const auto states = StatesAfterClear(row, prerequisiteState);
      for (const auto& [stage, state] : states) {
        const bool isTarget = std::count(row.targets.begin(), row.targets.end(), stage) > 0;
        EXPECT_EQ(state, isTarget && opens ? 1 : 0) << "stage " << stage << ", prerequisite " << prerequisiteState;
      }
    }
    // This reads the save from the last round, a standard clear from 1, which gives 3.
    EXPECT_EQ(SavedField(kStateOffsets.at(row.stage)), 3);
  }
}

TEST_F(SaveFileTest, VessaAndHesslaTogetherOpenPirelaAndVexa) {
  // 820 and 828 are open. 808, one of the shared targets, already holds 3.
  WriteSave({{820, 1}, {828, 1}, {808, 3}});
  {
    SaveFile file;
    RecordStageClear(file, kStageVessa, kDifficultyEasy);
  }
  EXPECT_EQ(SavedField(820), 2);
  // The first clear finds 828 still at 1, so 836 stays closed.
  EXPECT_EQ(SavedField(836), 0) << "hessla is only open";
  EXPECT_EQ(SavedField(808), 3);
  {
    SaveFile file;
    RecordStageClear(file, kStageHessla, kDifficultyStandard);
  }
  EXPECT_EQ(SavedField(828), 3);
  // Now 820 holds 2, so the second clear opens 836 from 0.
  EXPECT_EQ(SavedField(836), 1);
  EXPECT_EQ(SavedField(808), 3) << "a target above 0 keeps its state";
  EXPECT_EQ(StageSaveState(kStageVexa), 1);
}

TEST_F(SaveFileTest, AClearWithAnUnopenableFileChangesOnlyMemory) {
  fs::create_directory(kSaveFileName);
  StageSaveState(kStageTolvani) = 1;
  {
    SaveFile file;
    // The file cannot be opened, but the clear still runs on the in-memory states.
    RecordStageClear(file, kStageTolvani, kDifficultyEasy);
  }
  EXPECT_EQ(StageSaveState(kStageTolvani), 2);
  // The target is opened in memory even though nothing reaches the file.
  EXPECT_EQ(StageSaveState(kStageSarvel), 1);
  EXPECT_EQ(tt::MessageBoxes().size(), 1u);
}

TEST_F(SaveFileTest, TheStageTableCoversEveryStageOnce) {
  std::set<int32_t> offsets;
  for (const auto& [stage, offset] : kStateOffsets) {
    EXPECT_EQ(StageStateOffset(stage), offset) << stage;
    offsets.insert(StageStateOffset(stage));
  }
  // 19 stages, 31 to 49, have 19 distinct offsets; 30 and 50 fall outside and give 0.
  EXPECT_EQ(offsets.size(), 19u);
  EXPECT_EQ(StageStateOffset(30), 0);
  EXPECT_EQ(StageStateOffset(50), 0);
  // 1828 is 1796 + 4·8, the item flag of partner 8; the next two are partners 9 and 10.
  EXPECT_EQ(FindStageSaveInfo(kStageDorvia)->partnerItemOffset, 1828);
  EXPECT_EQ(FindStageSaveInfo(kStageKirrow)->partnerItemOffset, 1832);
  EXPECT_EQ(FindStageSaveInfo(kStageDrovain)->partnerItemOffset, 1836);
  EXPECT_EQ(FindStageSaveInfo(kStageHessla)->partnerItemOffset, 0);
}

// ---- random files against every reader ----------------------------------------

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Only the fields the loader holds in range are checked. Points, chapter stock and compose
// dexterity may keep any stored value.
void ExpectMirrorsSafe() {
  for (int32_t level : {g_levelHp, g_levelMp, g_levelShield, g_levelShot, g_levelCounter, g_levelCombo}) {
    EXPECT_TRUE(InRange(level, 0, 5)) << level;
  }
  EXPECT_TRUE(InRange(g_conductorPartner, 0, 10));
  EXPECT_TRUE(InRange(g_composerPartner, 0, 10));
  EXPECT_TRUE(InRange(g_equippedExShot, 0, 11));
  for (int p = 1; p <= 10; ++p) EXPECT_TRUE(InRange(g_savedPartnerPoints[p], 0, kPartnerPointCaps[p]));
  for (int32_t state : g_stageSaveState) EXPECT_TRUE(InRange(state, 0, 4)) << state;
}

TEST_F(SaveFileTest, RandomFilesNeverCrashAnyReader) {
  // A fixed seed makes a failing round repeat.
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Mostly near the real size, sometimes empty, tiny or large; sometimes
    // bytes that are all 0xFF or all zero.
    const size_t sizes[] = {0, 1, 3, 444, 446, 800, 2011, 2012, 2013, 4096};
    // One round in three takes a listed edge size; the rest pick any size below 2600.
    size_t size = random() % 3 == 0 ? sizes[random() % std::size(sizes)] : random() % 2600;
    std::vector<unsigned char> bytes(size);
    // 0 fills with 0xFF, 1 with zeros, 2 and 3 with random bytes.
    const int fill = static_cast<int>(random() % 4);
    for (auto& byte : bytes) {
      byte = fill == 0 ? 0xFF : fill == 1 ? 0 : static_cast<unsigned char>(random());
    }
    // About one round in twenty starts with no file at all.
    const bool missing = random() % 20 == 0;
    if (missing) {
      fs::remove(kSaveFileName);
    } else {
      WriteBytes(kSaveFileName, bytes);
    }

    {
      SaveFile file;
      file.Load(kSaveChapterStock, kSaveEquippedExShot);
    }
    ExpectMirrorsSafe();

    // Any stage in the table, cleared on difficulty 0 or 1.
    const int32_t stage = kFirstStage + static_cast<int32_t>(random() % kStageCount);
    const int32_t difficulty = static_cast<int32_t>(random() % 2);
    {
      SaveFile file;
      RecordStageClear(file, stage, difficulty);
    }
    ExpectMirrorsSafe();

    g_score = static_cast<int32_t>(random());
    g_difficulty = static_cast<int32_t>(random() % 2);
    // The game-over screen runs its own save reads and writes with a random score; the scene is
    // cleared afterwards for the next round.
    ShowGameOver();
    g_engine->ClearScene();

    // The file is whole, and only the written fields may have changed.
    const std::vector<unsigned char> after = ReadBytes(kSaveFileName);
    // A missing file comes back at 2012 bytes, a short one is padded to 2012, and a long one keeps
    // its size.
    ASSERT_EQ(after.size(), missing ? 2012u : std::max<size_t>(size, 2012));
    for (size_t i = 0; i < after.size(); ++i) {
      // Only points (444 to 447) and the stage states (800 to 875) may have been written in this
      // round.
      const bool written = (i >= 444 && i < 448) || (i >= 800 && i < 876);
      if (written) continue;
      // Past the original size, and for a file that was missing, each byte must be zero padding.
      const unsigned char expected = !missing && i < size ? bytes[i] : 0;
      ASSERT_EQ(after[i], expected) << "byte " << i;
    }
  }
  // Across all 400 rounds, odd content never shows the box meant for an unopenable file.
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

}  // namespace
