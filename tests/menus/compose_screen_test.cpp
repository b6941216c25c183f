// The compose screen's top page and galleries through the game's main loop,
// the Z that opened it, an unopenable save file, and a composed shot that the
// equip screen takes and the next run still shows.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compose_scenario.h"
#include "game/globals.h"
#include "menus/compose_screen.h"
#include "menus/save_file.h"

namespace menus_test {
namespace {

using support::SavedField;
using support::Snapshot;

std::string Lock(const char* kind, int n) {
  return std::string("cannot_gallery_") + kind + (n < 10 ? "0" : "") + std::to_string(n);
}

using Recipe4 = std::optional<std::array<int, 4>>;  // frames of the recipe row, or hidden

Recipe4 RecipeShown(const Snapshot& s) {
  std::array<int, 4> frames{};
  bool shown = false;
  for (int i = 0; i < 4; ++i) {
    const tt::SpriteView view = Named(s, "gallery_chapter_0" + std::to_string(i + 1));
    frames[i] = view.frame;
    shown = shown || view.visible;
    EXPECT_EQ(view.visible, Named(s, "gallery_chapter_01").visible) << "all four or none";
  }
  return shown ? Recipe4(frames) : std::nullopt;
}

// Locks stand on the rows not yet open; the recipe row shows the four
// chapters of the row under the cursor once it is open (an SP row once its
// partner's item is found). Entering a gallery page reads its flags afresh.
TEST_F(ScreenTest, GalleriesShowOpenRowsWithTheirRecipes) {
  std::map<int32_t, int32_t> fields = {{ExShotOffset(1), 1},  {ExShotOffset(3), 1},        {ExShotOffset(5), 2},
                                       {ExShotOffset(7), -1}, {ExShotOffset(11), 1},       {PartnerItemOffset(2), 1},
                                       {PartnerItemOffset(10), 1}, {SpShotOffset(4), 1}};
  support::WriteSave(fields);
  KeyPlan keys = Open(kComposeRoute);
  enum Page { kTop, kEx, kSp };
  struct Step {
    const char* key;
    Page page;
    int row;
    Recipe4 recipe;
    bool sound;
  };
  const Recipe4 none;
  const std::vector<Step> steps = {
      {"right", kEx, 1, std::array{3, 0, 2, 3}, true},  // 4134
      {"up", kEx, 1, std::array{3, 0, 2, 3}, false},
      {"down", kEx, 2, none, true},
      {"down", kEx, 3, std::array{4, 4, 4, 4}, true},  // a chance shot
      {"down", kEx, 4, none, true},
      {"down", kEx, 5, none, true},  // flag 2
      {"down", kEx, 6, none, true},
      {"down", kEx, 7, none, true},  // flag -1
      {"down", kEx, 8, none, true},
      {"down", kEx, 9, none, true},
      {"down", kEx, 10, none, true},
      {"down", kEx, 11, std::array{0, 3, 2, 2}, true},  // 1433
      {"down", kEx, 11, std::array{0, 3, 2, 2}, false},
      {"right", kSp, 1, none, true},
      {"down", kSp, 2, std::array{2, 1, 0, 3}, true},  // 3214, item found, shot never composed
      {"down", kSp, 3, none, true},
      {"down", kSp, 4, none, true},  // shot obtained, item not found
      {"down", kSp, 5, none, true},
      {"down", kSp, 6, none, true},
      {"down", kSp, 7, none, true},
      {"down", kSp, 8, none, true},
      {"down", kSp, 9, none, true},
      {"down", kSp, 10, std::array{0, 0, 3, 3}, true},  // 1144
      {"down", kSp, 10, std::array{0, 0, 3, 3}, false},
      {"left", kEx, 1, std::array{3, 0, 2, 3}, true},  // EX 2 was composed meanwhile
      {"down", kEx, 2, std::array{1, 2, 3, 0}, true},  // 2341
      {"left", kTop, 0, none, true},
  };
  std::vector<int> frames;
  std::vector<const Snapshot*> looks;
  for (const Step& step : steps) {
    // Going left the page changes a frame late (the EX page's turn comes
    // before the SP page's in a frame): look two frames on.
    frames.push_back(keys.Tap(step.key));
    looks.push_back(&SnapshotAt(frames.back() + 2));
    keys.Wait(1);
  }
  // A shot composed while the SP page is up: the file alone knows it.
  AtFrame(frames[24], [] {
    std::vector<unsigned char> bytes = support::ReadBytes(kSaveFileName);
    bytes[ExShotOffset(2)] = 1;
    support::WriteBytes(kSaveFileName, bytes);
  });
  const Snapshot& top = *looks.back();
  RunGameUntil(frames.back() + 3);

  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(std::to_string(i) + " " + step.key);
    const Snapshot& s = *looks[i];
    EXPECT_EQ(CountSounds(SoundsInFrame(frames[i]), "move_sound"), step.sound ? 1 : 0);
    if (step.page == kTop) continue;  // looked at below
    EXPECT_TRUE(Named(s, "gallery_select").visible);
    EXPECT_EQ(Named(s, "gallery_select").y, 133 + 34 * (step.row - 1));
    EXPECT_EQ(Named(s, "bg_compose2").visible, step.page == kEx);
    EXPECT_EQ(Named(s, "bg_compose3").visible, step.page == kSp);
    EXPECT_EQ(RecipeShown(s), step.recipe);
    // The page's own locks on the rows not open; none of the other page's.
    const bool exTwoComposed = i >= 24;
    for (int e = 1; e <= kExShotCount; ++e) {
      const bool open = fields.count(ExShotOffset(e)) != 0 ? fields[ExShotOffset(e)] == 1 : (e == 2 && exTwoComposed);
      EXPECT_EQ(Named(s, Lock("ex", e)).visible, step.page == kEx && !open) << e;
    }
    for (int k = 1; k <= kPartnerCount; ++k) {
      const bool found = k == 2 || k == 10;
      EXPECT_EQ(Named(s, Lock("sp", k)).visible, step.page == kSp && !found) << k;
    }
  }
  // Back on the top page: no gallery picture is left.
  EXPECT_EQ(Named(top, "compose_tips").frame, kTipsTop);
  for (const char* name : {"gallery_select", "bg_compose2", "bg_compose3", "gallery_chapter_01", "cannot_gallery_ex04",
                           "cannot_gallery_sp01"}) {
    EXPECT_FALSE(Named(top, name).visible) << name;
  }
  EXPECT_TRUE(Named(top, "bg_compose1").visible);
}

// ---- the Z that opened the screen ---------------------------------------------------------

struct EntryHold {
  const char* name;
  int heldFrames;  // frames of the screen (after the one that built it) with Z held
  bool starts;
};

void PrintTo(const EntryHold& c, std::ostream* os) { *os << c.name; }

class ComposeEntryZ : public ScreenTest, public ::testing::WithParamInterface<EntryHold> {};

// At 100 ms a frame: a composition starts only when Z is still held more
// than 200 ms after the screen was built.
TEST_P(ComposeEntryZ, StartsOnlyWhenHeldPastTheGuard) {
  const EntryHold& c = GetParam();
  UseFrameStep(100);
  support::WriteSave({});
  Open(kComposeRoute, c.heldFrames);
  const Snapshot& s = SnapshotAt(built() + c.heldFrames + 2);
  RunGameUntil(built() + c.heldFrames + 3);

  EXPECT_EQ(Named(s, "compose_tips").frame, c.starts ? kTipsPicking : kTipsTop);
  EXPECT_EQ(Named(s, "compose_select_border").visible, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeEntryZ,
                         ::testing::Values(EntryHold{"HeldFor200ms", 2, false}, EntryHold{"HeldFor300ms", 3, true}),
                         [](const ::testing::TestParamInfo<EntryHold>& info) { return std::string(info.param.name); });

// ---- the save file ----------------------------------------------------------------------------

// Unopenable: the box at the building (its own opening and three loads), at
// each gallery entry and at the confirmation; the screen works on what is in
// memory, and the bar still runs.
// Values stored below 0: the stock numbers show them with their minus sign
// and such a kind cannot be picked; the dexterity's bar takes it as its
// scale, and a value so low that the scale's product would overflow stops
// at the lowest the product can hold. Reading changes nothing in the file.
TEST_F(ComposeTest, StoredNegativesAreShownAsStored) {
  struct Case {
    int32_t dexterity;
    float barScale;
  };
  for (const Case& c : {Case{-20, -20.0f}, Case{-30000000, -21474836.0f}, Case{INT32_MIN, -21474836.0f}}) {
    SCOPED_TRACE(c.dexterity);
    support::WriteSave({{kSaveComposeDex, c.dexterity},
                        {ChapterStockOffset(1), -3},
                        {ChapterStockOffset(2), 5},
                        {ChapterStockOffset(4), INT32_MIN},
                        {kSavePoints, -77}});
    KeyPlan keys = Open(kComposeRoute);
    const Snapshot& first = SnapshotAt(keys.Next());
    keys.Tap("z");
    const int pick = keys.Tap("z");  // the border starts on kind 1
    const Snapshot& refused = SnapshotAt(pick + 1);
    RunGameUntil(pick + 2);

    EXPECT_EQ(first.gameState, kStateCompose);
    EXPECT_EQ(g_composeDex, c.dexterity);
    EXPECT_EQ(Named(first, "composer_dex_bar").scaleX, c.barScale);
    EXPECT_EQ(Named(first, "chapter_01_num").text, "-3");
    EXPECT_EQ(Named(first, "chapter_02_num").text, "5");
    EXPECT_EQ(Named(first, "chapter_03_num").text, "0");
    EXPECT_EQ(Named(first, "chapter_04_num").text, "-2147483648");
    EXPECT_EQ(CountSounds(SoundsInFrame(pick), "buy_sound"), 1);
    EXPECT_EQ(Named(refused, "compose_tips").frame, kTipsPicking);
    EXPECT_TRUE(Named(refused, "compose_no_chapter").visible);
    EXPECT_EQ(Named(refused, "chapter_01_num").text, "-3");
    EXPECT_EQ(SavedField(kSaveComposeDex), c.dexterity);
    EXPECT_EQ(SavedField(ChapterStockOffset(1)), -3);
    EXPECT_EQ(SavedField(ChapterStockOffset(4)), INT32_MIN);
    EXPECT_EQ(SavedField(kSavePoints), -77);
    Restart();
  }
}

TEST_F(ComposeTest, ComposeGoesOnWithoutItsSaveFile) {
  std::filesystem::create_directory(kSaveFileName);
  AtFrame(kEnterFrame, [] { g_chapterStock = {0, 4, 0, 1, 0}; });
  KeyPlan keys = Open(kComposeRoute);
  size_t boxesBuilt = 0;
  AtFrame(keys.Next(), [&boxesBuilt] { boxesBuilt = tt::MessageBoxes().size(); });
  const Snapshot& first = SnapshotAt(keys.Next());
  keys.Tap("right");
  keys.Tap("left");
  const int fourth = PickRecipe(keys, 1113);
  const int confirm = keys.Tap("z");
  const Snapshot& running = SnapshotAt(confirm + 1);
  RunGameUntil(confirm + 2);

  EXPECT_EQ(boxesBuilt, 2u);  // the mode select's, then the screen's: once per screen
  const auto boxes = tt::MessageBoxes();
  EXPECT_EQ(boxes.size(), 2u);  // not again at the EX gallery's load or the stock's save
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, support::kSaveDirectoryBox);
    EXPECT_EQ(box.caption, "exception");
  }
  EXPECT_EQ(first.gameState, kStateCompose);
  EXPECT_EQ(Named(first, "chapter_01_num").text, "4");
  EXPECT_EQ(Named(first, "chapter_03_num").text, "1");
  EXPECT_GT(fourth, 0);
  EXPECT_EQ(Named(running, "compose_tips").frame, kTipsRunning);
  EXPECT_TRUE(Named(running, "composing_bar").visible);
  EXPECT_EQ(g_chapterStock[1], 1);
  EXPECT_EQ(g_chapterStock[3], 0);
  EXPECT_TRUE(std::filesystem::is_directory(kSaveFileName));
}

// Composed, taken back to the mode select with X, equipped on the equip
// screen: the next run shows the spent chapters, the dexterity, the gallery
// row and the equipped shot.
TEST_F(ComposeTest, AComposedShotCanBeEquippedAndBothLastPastARestart) {
  WriteStock({});
  KeyPlan keys = Open(kComposeRoute);
  PickRecipe(keys, 1331);  // EX 05, 3000 ms at dexterity 0
  const int confirm = keys.Tap("z");
  keys.At(After(confirm, 2775));
  keys.Tap("z");
  const int x = keys.Tap("x");
  KeyPlan equip = OpenFrom(x, kEquipRoute);
  equip.Tap("right");
  for (int row = 1; row < 5; ++row) equip.Tap("down");
  equip.Wait(1);
  equip.Tap("z");
  RunGameUntil(equip.Next() + 1);
  EXPECT_EQ(SavedField(ExShotOffset(5)), 1);
  EXPECT_EQ(SavedField(kSaveEquippedExShot), 5);

  Restart();
  KeyPlan again = Open(kComposeRoute);
  const Snapshot& top = SnapshotAt(again.Next());
  again.Tap("right");
  for (int row = 1; row < 5; ++row) again.Tap("down");
  const Snapshot& gallery = SnapshotAt(again.Next());
  const int back = again.Tap("x");
  KeyPlan equipAgain = OpenFrom(back, kEquipRoute);
  const Snapshot& equipped = SnapshotAt(equipAgain.Next());
  RunGameUntil(equipAgain.Next() + 1);

  EXPECT_EQ(Named(top, "chapter_01_num").text, "8");
  EXPECT_EQ(Named(top, "chapter_02_num").text, "10");
  EXPECT_EQ(Named(top, "chapter_03_num").text, "8");
  EXPECT_EQ(Named(top, "chapter_04_num").text, "10");
  EXPECT_EQ(Named(top, "composer_dex_bar").scaleX, 1);
  EXPECT_FALSE(Named(gallery, "cannot_gallery_ex05").visible);
  EXPECT_TRUE(Named(gallery, "cannot_gallery_ex04").visible);
  EXPECT_EQ(Named(gallery, "gallery_select").y, 133 + 34 * 4);
  EXPECT_EQ(RecipeShown(gallery), Recipe4(std::array{0, 2, 2, 0}));
  EXPECT_EQ(Named(equipped, "exshot_name").frame, 5);
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

}  // namespace
}  // namespace menus_test
