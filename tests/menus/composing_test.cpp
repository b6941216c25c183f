// Composing through the game's main loop: the chapter picks, the question, a
// refused SP recipe, the timing bar's window, and what a composition writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "compose_scenario.h"
#include "game/globals.h"
#include "menus/compose_screen.h"
#include "menus/composing.h"
#include "menus/save_file.h"

namespace menus_test {
namespace {

using support::SavedField;
using support::Snapshot;

std::array<std::string, 4> StockShown(const Snapshot& s) {
  return {Named(s, "chapter_01_num").text, Named(s, "chapter_02_num").text, Named(s, "chapter_03_num").text,
          Named(s, "chapter_04_num").text};
}

std::array<int32_t, 4> StockSaved() {
  return {SavedField(ChapterStockOffset(1)), SavedField(ChapterStockOffset(2)), SavedField(ChapterStockOffset(3)),
          SavedField(ChapterStockOffset(4))};
}

// ---- picks and the question -----------------------------------------------------------

// Each key and what the screen shows two frames later. Picks lower the stock
// in memory only; "no" on the question puts it back from the file.
TEST_F(ComposeTest, PicksTakeFromTheStockAndNoGivesItBack) {
  WriteStock({{ChapterStockOffset(1), 2}, {ChapterStockOffset(2), 1}, {ChapterStockOffset(3), 0},
              {ChapterStockOffset(4), 3}});
  const std::vector<unsigned char> saved = support::ReadBytes(kSaveFileName);
  KeyPlan keys = Open(kComposeRoute);
  const Snapshot& top = SnapshotAt(keys.Next());
  struct Step {
    const char* key;
    std::array<std::string, 4> stock;
    int border;      // chapter row under the border; 0 hidden
    int slots;       // compose slots shown
    bool noChapter;  // "compose_no_chapter" shown
    int tips;
    int arrowY;  // 0 hidden
    const char* sound;
  };
  const Step steps[] = {
      {"z", {"2", "1", "0", "3"}, 1, 0, true, kTipsPicking, 0, "click_sound"},
      {"z", {"1", "1", "0", "3"}, 1, 1, false, kTipsPicking, 0, "click_sound"},
      {"up", {"1", "1", "0", "3"}, 1, 1, false, kTipsPicking, 0, nullptr},
      {"down", {"1", "1", "0", "3"}, 2, 1, false, kTipsPicking, 0, "move_sound"},
      {"down", {"1", "1", "0", "3"}, 3, 1, false, kTipsPicking, 0, "move_sound"},
      {"z", {"1", "1", "0", "3"}, 3, 1, true, kTipsPicking, 0, "buy_sound"},  // kind 3 is out
      {"up", {"1", "1", "0", "3"}, 2, 1, true, kTipsPicking, 0, "move_sound"},
      {"z", {"1", "0", "0", "3"}, 2, 2, false, kTipsPicking, 0, "click_sound"},
      {"down", {"1", "0", "0", "3"}, 3, 2, false, kTipsPicking, 0, "move_sound"},
      {"down", {"1", "0", "0", "3"}, 4, 2, false, kTipsPicking, 0, "move_sound"},
      {"down", {"1", "0", "0", "3"}, 4, 2, false, kTipsPicking, 0, nullptr},
      {"z", {"1", "0", "0", "2"}, 4, 3, false, kTipsPicking, 0, "click_sound"},
      {"z", {"1", "0", "0", "1"}, 0, 4, false, kTipsQuestion, 540, "click_sound"},
      {"down", {"1", "0", "0", "1"}, 0, 4, false, kTipsQuestion, 560, "move_sound"},
      {"down", {"1", "0", "0", "1"}, 0, 4, false, kTipsQuestion, 560, nullptr},
      {"up", {"1", "0", "0", "1"}, 0, 4, false, kTipsQuestion, 540, "move_sound"},
      {"up", {"1", "0", "0", "1"}, 0, 4, false, kTipsQuestion, 540, nullptr},
      {"down", {"1", "0", "0", "1"}, 0, 4, false, kTipsQuestion, 560, "move_sound"},
      {"z", {"2", "1", "0", "3"}, 0, 0, false, kTipsTop, 0, "click_sound"},
  };
  std::vector<int> frames;
  std::vector<const Snapshot*> looks;
  for (const Step& step : steps) {
    frames.push_back(keys.Tap(step.key));
    looks.push_back(&SnapshotAt(frames.back() + 2));
  }
  std::vector<std::vector<unsigned char>> files;
  AtFrame(frames.back(), [&files] { files.push_back(support::ReadBytes(kSaveFileName)); });
  RunGameUntil(keys.Next());

  EXPECT_EQ(top.gameState, kStateCompose);
  EXPECT_TRUE(Named(top, "compose_no_chapter").visible);  // no pick yet
  EXPECT_EQ(Named(top, "compose_tips").frame, kTipsTop);
  EXPECT_EQ(StockShown(top), (std::array<std::string, 4>{"2", "1", "0", "3"}));
  const int kinds[] = {1, 2, 4, 4};  // what the four slots hold
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(std::to_string(i) + " " + steps[i].key);
    const Snapshot& s = *looks[i];
    const Step& step = steps[i];
    EXPECT_EQ(StockShown(s), step.stock);
    EXPECT_EQ(Named(s, "compose_select_border").visible, step.border != 0);
    if (step.border != 0) {
      EXPECT_EQ(Named(s, "compose_select_border").y, 293 + 68 * (step.border - 1));
    }
    for (int slot = 0; slot < 4; ++slot) {
      const tt::SpriteView view = Named(s, "compose_chapter_0" + std::to_string(slot + 1));
      EXPECT_EQ(view.visible, slot < step.slots) << slot;
      if (slot < step.slots) {
        EXPECT_EQ(view.frame, kinds[slot] - 1) << slot;
      }
    }
    EXPECT_EQ(Named(s, "compose_no_chapter").visible, step.noChapter);
    EXPECT_EQ(Named(s, "compose_tips").frame, step.tips);
    EXPECT_EQ(Named(s, "compose_confirm_arrow").visible, step.arrowY != 0);
    if (step.arrowY != 0) {
      EXPECT_EQ(Named(s, "compose_confirm_arrow").y, step.arrowY);
    }
    const auto sounds = SoundsInFrame(frames[i]);
    EXPECT_EQ(sounds.size(), step.sound != nullptr ? 1u : 0u);
    if (step.sound != nullptr && !sounds.empty()) {
      EXPECT_EQ(sounds[0].key, step.sound);
    }
  }
  // Nothing reached the file: not the picks, not their return.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], saved);
  EXPECT_EQ(support::ReadBytes(kSaveFileName), saved);
}

// ---- the confirmation ------------------------------------------------------------------

struct ConfirmCase {
  const char* name;
  int32_t itemFound;  // partner 1's item, as saved
  bool refused;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class ComposeConfirm : public ComposeTest, public ::testing::WithParamInterface<ConfirmCase> {};

// Zeltana's SP recipe (2121): refused without her item, nothing written and
// the picks given back on Z; with it the four chapters are spent in the file
// at the confirmation and the bar runs.
TEST_P(ComposeConfirm, AnSpRecipeNeedsItsPartnersItem) {
  const ConfirmCase& c = GetParam();
  WriteStock({{PartnerItemOffset(1), c.itemFound}});
  const std::vector<unsigned char> saved = support::ReadBytes(kSaveFileName);
  KeyPlan keys = Open(kComposeRoute);
  PickRecipe(keys, 2121);
  const int confirm = keys.Tap("z");
  const Snapshot& confirmed = SnapshotAt(confirm + 1);
  std::vector<unsigned char> atConfirm;
  AtFrame(confirm + 1, [&atConfirm] { atConfirm = support::ReadBytes(kSaveFileName); });
  // Z again 205 ms on: it leaves the refused page, or misses the 400 ms bar's window.
  const int back = keys.Tap("z");
  const Snapshot& after = SnapshotAt(back + 2);
  RunGameUntil(back + 3);

  EXPECT_EQ(CountSounds(SoundsInFrame(confirm), "click_sound"), 1);
  if (c.refused) {
    EXPECT_EQ(Named(confirmed, "compose_tips").frame, kTipsRefused);
    EXPECT_FALSE(Named(confirmed, "composing_bar").visible);
    EXPECT_FALSE(Named(confirmed, "compose_confirm_arrow").visible);
    EXPECT_EQ(atConfirm, saved);
    EXPECT_EQ(Named(after, "compose_tips").frame, kTipsTop);
    EXPECT_EQ(StockShown(after), (std::array<std::string, 4>{"10", "10", "10", "10"}));
    EXPECT_EQ(support::ReadBytes(kSaveFileName), saved);
  } else {
    EXPECT_EQ(Named(confirmed, "compose_tips").frame, kTipsRunning);
    EXPECT_TRUE(Named(confirmed, "composing_bar").visible);
    EXPECT_TRUE(Named(confirmed, "composing_bar2").visible);
    EXPECT_EQ(StockSaved(), (std::array<int32_t, 4>{8, 8, 10, 10}));
    // Z at 205 ms of a 400 ms bar: outside its window.
    EXPECT_EQ(Named(after, "compose_tips").frame, kTipsFailed);
    EXPECT_EQ(SavedField(SpShotOffset(1)), 0);
    EXPECT_EQ(SavedField(kSaveComposeDex), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeConfirm,
                         ::testing::Values(ConfirmCase{"ItemMissing", 0, true}, ConfirmCase{"ItemFound", 1, false},
                                           ConfirmCase{"AnyNonZeroItemValue", 7, false}),
                         [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// ---- the timing bar -------------------------------------------------------------------------

struct WindowCase {
  const char* name;
  int32_t code;
  int32_t dexterity;  // as saved
  int frameMs;
  int pressMs;  // after the confirmation; -1: no press
  int barMs;    // the bar's length
  bool hits;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ComposeWindow : public ComposeTest, public ::testing::WithParamInterface<WindowCase> {};

// The window lies strictly between 90 % and 95 % of the bar; a press outside
// it, or none before the bar ends, fails. The bar starts at the confirmation.
TEST_P(ComposeWindow, OnlyAPressInsideTheWindowComposes) {
  const WindowCase& c = GetParam();
  if (c.frameMs != kFrameMs) UseFrameStep(c.frameMs);
  const Recipe* recipe = FindRecipe(c.code);
  std::map<int32_t, int32_t> fields = {{kSaveComposeDex, c.dexterity}};
  if (recipe != nullptr && recipe->kind == ShotKind::kSp) fields[PartnerItemOffset(recipe->shot)] = 1;
  WriteStock(fields);
  KeyPlan keys = Open(kComposeRoute);
  PickRecipe(keys, c.code);
  const int confirm = keys.Tap("z");
  const int end = After(confirm, c.barMs);  // the bar's last frame
  int press = -1;
  if (c.pressMs >= 0) {
    press = After(confirm, c.pressMs);
    tt::TapKey("z", press);
  }
  const Snapshot& running = SnapshotAt(confirm + 1);
  const Snapshot& lastFrame = SnapshotAt(press >= 0 ? std::min(press, end) : end);
  const Snapshot& result = SnapshotAt((c.hits ? press : std::max(press, end)) + 2);
  RunGameUntil(std::max(press, end) + 3);

  const int32_t dexterity = std::min(c.dexterity, 100);
  const int32_t resultOffset = recipe != nullptr ? ShotOffset(recipe->kind, recipe->shot) : 0;
  EXPECT_EQ(Named(running, "compose_tips").frame, kTipsRunning);
  EXPECT_EQ(Named(lastFrame, "compose_tips").frame, kTipsRunning);
  EXPECT_EQ(Named(result, "compose_tips").frame, c.hits ? kTipsSucceeded : kTipsFailed);
  EXPECT_TRUE(Named(result, "composing_bar").visible);
  EXPECT_EQ(SavedField(kSaveComposeDex), c.hits ? std::min(dexterity + 1, 100) : c.dexterity);
  if (resultOffset != 0) {
    EXPECT_EQ(SavedField(resultOffset), c.hits ? 1 : 0);
  }
  if (press >= 0) {
    const bool taken = press > confirm + kComposeRepeatMs / c.frameMs;
    EXPECT_EQ(CountSounds(SoundsInFrame(press), "click_sound"), taken ? 1 : 0);
  }
  // The chapters were spent at the confirmation, whatever came after.
  std::array<int32_t, 4> spent = {10, 10, 10, 10};
  for (int place = 0; place < 4; ++place) --spent[RecipeDigit(c.code, place) - 1];
  EXPECT_EQ(StockSaved(), spent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeWindow,
    ::testing::Values(
        // 1331 at dexterity 0: 3000 ms, window 2700 < t < 2850.
        WindowCase{"AtTheWindowsStart", 1331, 0, 5, 2700, 3000, false},
        WindowCase{"JustInside", 1331, 0, 5, 2705, 3000, true},
        WindowCase{"LastFrameInside", 1331, 0, 5, 2845, 3000, true},
        WindowCase{"AtTheWindowsEnd", 1331, 0, 5, 2850, 3000, false},
        WindowCase{"EarlyPress", 1331, 0, 5, 1000, 3000, false},
        WindowCase{"NoPress", 1331, 0, 5, -1, 3000, false},
        // At dexterity 100: 3500 ms (capped), window 3150 < t < 3325.
        WindowCase{"Dexterity100AtTheWindowsStart", 1331, 100, 5, 3150, 3500, false},
        WindowCase{"Dexterity100Inside", 1331, 100, 5, 3320, 3500, true},
        WindowCase{"Dexterity100AtTheWindowsEnd", 1331, 100, 5, 3325, 3500, false},
        WindowCase{"Dexterity100NoPress", 1331, 100, 5, -1, 3500, false},
        // Soveta's SP shot (3214) at dexterity 100: 2500 ms, window 2250 < t < 2375.
        WindowCase{"SpRecipeDexterity100Inside", 3214, 100, 5, 2370, 2500, true},
        // A code that names no shot lasts 3000 ms whatever the dexterity.
        WindowCase{"UnknownCodeIgnoresDexterity", 4444, 100, 5, -1, 3000, false},
        // 2212 at dexterity 0: 200 ms, window 180 < t < 190, all inside the
        // guard the confirming Z started: a press there is not taken.
        WindowCase{"ShortBarInsideTheGuard", 2212, 0, 5, 185, 200, false},
        // At dexterity 3: 215 ms, window 193.5 < t < 204.25: just after the guard.
        WindowCase{"ShortBarJustAfterTheGuard", 2212, 3, 1, 201, 215, true},
        // A dexterity stored below 0 shortens the bar: 3000 - 500 ms.
        WindowCase{"NegativeDexterityNoPress", 1331, -100, 5, -1, 2500, false},
        // So far below 0 that its product would overflow: the shortest bar.
        WindowCase{"LowestDexterityShortestBar", 1331, INT32_MIN, 5, -1, 200, false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// ---- results ----------------------------------------------------------------------------------

struct ResultCase {
  const char* name;
  int32_t code;
  int32_t dexterity;  // as saved
  int pressMs;        // inside the window
  const char* nameSprite;
  int frame;
  int32_t dexterityAfter;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ComposeResult : public ComposeTest, public ::testing::WithParamInterface<ResultCase> {};

// A hit writes the raised dexterity and 1 at the shot's field, and nothing
// else but the spent chapters; the shot's name shows until the top page.
TEST_P(ComposeResult, AHitSavesTheShotAndTheDexterity) {
  const ResultCase& c = GetParam();
  const Recipe* recipe = FindRecipe(c.code);
  ASSERT_NE(recipe, nullptr);
  std::map<int32_t, int32_t> fields = {{kSaveComposeDex, c.dexterity}};
  for (int p = 1; p <= kPartnerCount; ++p) fields[PartnerItemOffset(p)] = 1;
  WriteStock(fields);
  std::vector<unsigned char> expected = support::ReadBytes(kSaveFileName);
  auto put = [&expected](int32_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) expected[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
  };
  KeyPlan keys = Open(kComposeRoute);
  PickRecipe(keys, c.code);
  const int confirm = keys.Tap("z");
  keys.At(After(confirm, c.pressMs));
  const int press = keys.Tap("z");
  const Snapshot& hit = SnapshotAt(press + 1);
  const int back = keys.Tap("z");
  const Snapshot& top = SnapshotAt(back + 2);
  RunGameUntil(back + 3);

  std::array<int32_t, 5> stock = {0, 10, 10, 10, 10};
  for (int place = 0; place < 4; ++place) --stock[RecipeDigit(c.code, place)];
  for (int kind = 1; kind <= 4; ++kind) put(ChapterStockOffset(kind), stock[kind]);
  put(kSaveComposeDex, c.dexterityAfter);
  put(ShotOffset(recipe->kind, recipe->shot), 1);
  EXPECT_EQ(support::ReadBytes(kSaveFileName), expected);
  EXPECT_EQ(g_composeDex, c.dexterityAfter);

  EXPECT_EQ(Named(hit, "compose_tips").frame, kTipsSucceeded);
  EXPECT_TRUE(Named(hit, c.nameSprite).visible);
  EXPECT_EQ(Named(hit, c.nameSprite).frame, c.frame);
  EXPECT_FALSE(Named(hit, std::string(c.nameSprite) == "exshot_name" ? "spshot_name" : "exshot_name").visible);
  EXPECT_EQ(Named(top, "compose_tips").frame, kTipsTop);
  EXPECT_FALSE(Named(top, c.nameSprite).visible);
  EXPECT_FALSE(Named(top, "composing_bar").visible);
  EXPECT_EQ(Named(top, "composer_dex_bar").scaleX, c.dexterityAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeResult,
    ::testing::Values(
        // 400 ms at dexterity 0: window 360 < t < 380.
        ResultCase{"ZeltanaSpShot", 2121, 0, 370, "spshot_name", 0, 1},
        // 800 + 250 ms: window 945 < t < 997.5.
        ResultCase{"DrovainSpShot", 1144, 50, 970, "spshot_name", 9, 51},
        // 800 + 495 ms: window 1165.5 < t < 1230.25.
        ResultCase{"FirstExShotToDexterity100", 4134, 99, 1200, "exshot_name", 1, 100},
        // A dexterity of 150 in the file counts as 100: 2000 ms, window 1800 < t < 1900.
        ResultCase{"LastExShotAtFullDexterity", 1433, 150, 1850, "exshot_name", 11, 100},
        // Stored below 0: 1500 - 100 ms, window 1260 < t < 1330; it rises by one.
        ResultCase{"ExShotFromANegativeDexterity", 2122, -20, 1300, "exshot_name", 6, -19}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// ---- a code that names no shot ------------------------------------------------------------------

TEST(ComposingChance, TheDrawPicksTheExShotByItsThresholds) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 3},  {59, 3}, {60, 8}, {75, 8},
                                               {89, 8}, {90, 4}, {99, 4}};
  for (const auto& [r, shot] : cases) EXPECT_EQ(ChanceExShot(r), shot) << r;
}

// A hit on 4444 writes exactly one of the three chance shots and names it.
TEST_F(ComposeTest, AnUnknownCodeGivesOneOfTheChanceShots) {
  WriteStock({{kSaveComposeDex, 40}});
  KeyPlan keys = Open(kComposeRoute);
  PickRecipe(keys, 4444);
  const int confirm = keys.Tap("z");
  const int press = After(confirm, 2780);  // 3000 ms: window 2700 < t < 2850
  tt::TapKey("z", press);
  const Snapshot& hit = SnapshotAt(press + 1);
  RunGameUntil(press + 2);

  const int chance[] = {3, 8, 4};
  int written = 0;
  for (int shot : chance) {
    if (SavedField(ExShotOffset(shot)) == 1) {
      ++written;
      EXPECT_EQ(Named(hit, "exshot_name").frame, shot);
    }
  }
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(Named(hit, "exshot_name").visible);
  EXPECT_EQ(SavedField(kSaveComposeDex), 41);
  for (int e = 1; e <= kExShotCount; ++e) {
    if (e != 3 && e != 8 && e != 4) {
      EXPECT_EQ(SavedField(ExShotOffset(e)), 0) << e;
    }
  }
}

}  // namespace
}  // namespace menus_test
