// The upgrade shop through the game's main loop: prices by level, what each
// purchase writes to the save file, the one-time purchases and their
// markers, the cursor, the repeat guard and an unopenable save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/globals.h"
#include "menus/advance_shop.h"
#include "menus/save_file.h"
#include "screen_scenario.h"

namespace menus_test {
namespace {

using support::SavedField;
using support::Snapshot;

struct LevelledRow {
  const char* marker;
  const char* cost;
  int32_t offset;
  int32_t unit;  // the price at level L is unit × (L + 1)
};
const LevelledRow kLevelled[] = {
    {"advance_lv_hp", "advance_hp_cost", 600, 30},
    {"advance_lv_mp", "advance_mp_cost", 604, 30},
    {"advance_lv_shield", "advance_shield_cost", 608, 20},
    {"advance_lv_shot", "advance_shot_cost", 612, 20},
    {"advance_lv_counter", "advance_counter_cost", 616, 10},
    {"advance_lv_combo", "advance_combo_cost", 620, 10},
};

struct OneTimeRow {
  const char* name;
  const char* marker;
  const char* cost;
  int32_t offset;
  int32_t price;
  int32_t purchaseMarker;
};
const OneTimeRow kOneTime[] = {
    {"reinforce", "advance_lv_reinforce", "advance_reinforce_cost", 480, 20, kReinforceMarker},
    {"recover", "advance_lv_recover", "advance_recover_cost", 484, 30, kRecoverMarker},
    {"dropup", "advance_lv_dropup", "advance_dropup_cost", 488, 100, kDropUpMarker},
    {"guidance", "advance_lv_guidance", "advance_guidance_cost", 492, 50, kGuidanceMarker},
};

// Z held on each upgrade in turn from level 0: each frame (400 ms) passes the
// guard, so it buys one level a frame until level 5, and the file holds the
// points and the level after each purchase.
TEST_F(ScreenTest, ShopRaisesEveryUpgradeThroughItsPricesToLevelFive) {
  constexpr int32_t kStart = 5000;
  support::WriteSave({{kSavePoints, kStart}});
  KeyPlan keys = Open(kShopRoute);
  std::vector<std::vector<std::pair<int32_t, int32_t>>> written(std::size(kLevelled));
  std::vector<int> holds;
  for (size_t row = 0; row < std::size(kLevelled); ++row) {
    if (row > 0) keys.Tap("down");
    const int first = keys.Next();
    holds.push_back(first);
    tt::PressKey("z", first);
    tt::ReleaseKey("z", first + 6);  // six frames: five purchases and one at level 5
    for (int k = 1; k <= 6; ++k) {
      AtFrame(first + k, [&written, row] {
        written[row].emplace_back(SavedField(kSavePoints), SavedField(kLevelled[row].offset));
      });
    }
    keys.At(first + 6);
  }
  const int end = keys.Next();
  const Snapshot& s = SnapshotAt(end);
  RunGameUntil(end + 1);

  int32_t points = kStart;
  for (size_t row = 0; row < std::size(kLevelled); ++row) {
    SCOPED_TRACE(kLevelled[row].marker);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t level = 0; level < 5; ++level) {
      points -= kLevelled[row].unit * (level + 1);
      expected.emplace_back(points, level + 1);
    }
    expected.emplace_back(points, 5);
    EXPECT_EQ(written[row], expected);
    int buys = 0;
    for (int frame = holds[row]; frame < holds[row] + 6; ++frame) buys += CountSounds(SoundsInFrame(frame), "buy_sound");
    EXPECT_EQ(buys, 5);
    // At level 5: the marker at the end of its track, no price.
    EXPECT_TRUE(Named(s, kLevelled[row].marker).visible);
    EXPECT_EQ(Named(s, kLevelled[row].marker).x, 388);
    EXPECT_FALSE(Named(s, kLevelled[row].cost).visible);
  }
  EXPECT_EQ(points, kStart - 2 * (450 + 300 + 150));
  EXPECT_EQ(g_points, points);
  EXPECT_EQ(Named(s, "point_num").text, std::to_string(points));
  EXPECT_TRUE(Named(s, "advance_status").visible);
  EXPECT_EQ(Named(s, "advance_status").frame, 1);  // combo: nothing left to buy
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

// ---- the price edges --------------------------------------------------------------

struct PriceCase {
  const char* name;
  int row;  // page 1, 1..6
  int32_t level;
  int32_t points;
  bool buys;
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class ShopPriceEdge : public ScreenTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPriceEdge, BuysWithExactlyThePriceAndNotWithOneLess) {
  const PriceCase& c = GetParam();
  const LevelledRow& item = kLevelled[c.row - 1];
  const int32_t price = item.unit * (c.level + 1);
  support::WriteSave({{kSavePoints, c.points}, {item.offset, c.level}});
  KeyPlan keys = Open(kShopRoute);
  for (int r = 1; r < c.row; ++r) keys.Tap("down");
  keys.Wait(1);  // a frame on the row before Z: the screen follows the cursor a frame late
  const int z = keys.Tap("z");
  const Snapshot& before = SnapshotAt(z);
  const Snapshot& after = SnapshotAt(z + 2);
  RunGameUntil(z + 3);

  EXPECT_EQ(Named(before, item.cost).text, std::to_string(price));
  EXPECT_EQ(Named(before, "advance_status").visible, !c.buys);
  if (!c.buys) {  // not enough points
    EXPECT_EQ(Named(before, "advance_status").frame, 0);
  }
  const int32_t points = c.buys ? c.points - price : c.points;
  const int32_t level = c.buys ? c.level + 1 : c.level;
  EXPECT_EQ(SavedField(kSavePoints), points);
  EXPECT_EQ(SavedField(item.offset), level);
  EXPECT_EQ(g_points, points);
  EXPECT_EQ(Named(after, "point_num").text, std::to_string(points));
  EXPECT_EQ(Named(after, item.cost).text, std::to_string(item.unit * (level + 1)));
  EXPECT_EQ(Named(after, item.cost).visible, level < 5);
  EXPECT_EQ(Named(after, item.marker).x, 256 + 33 * (level - 1));
  EXPECT_EQ(CountSounds(SoundsInFrame(z), "buy_sound"), c.buys ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopPriceEdge,
    ::testing::Values(PriceCase{"HpExactPrice", 1, 0, 30, true}, PriceCase{"HpOneShort", 1, 0, 29, false},
                      PriceCase{"ShieldLevel2Exact", 3, 2, 60, true}, PriceCase{"ShieldLevel2OneShort", 3, 2, 59, false},
                      PriceCase{"ComboLevel4ExactToLevel5", 6, 4, 50, true},
                      PriceCase{"ComboLevel4OneShort", 6, 4, 49, false}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

// ---- one-time purchases -------------------------------------------------------------

struct OneTimeCase {
  const char* name;
  int row;             // page 2, 1..4
  int32_t fieldBefore;  // as saved
  int32_t points;
  bool buys;
};

void PrintTo(const OneTimeCase& c, std::ostream* os) { *os << c.name; }

class ShopOneTime : public ScreenTest, public ::testing::WithParamInterface<OneTimeCase> {};

// Right to page 2, down to the row, Z twice: the first buys when the field
// does not hold the item's own marker, the second never does.
TEST_P(ShopOneTime, StoresItsOwnMarkerOnce) {
  const OneTimeCase& c = GetParam();
  const OneTimeRow& item = kOneTime[c.row - 1];
  support::WriteSave({{kSavePoints, c.points}, {item.offset, c.fieldBefore}});
  KeyPlan keys = Open(kShopRoute);
  keys.Tap("right");
  for (int r = 1; r < c.row; ++r) keys.Tap("down");
  keys.Wait(1);
  const int z = keys.Tap("z");
  const int again = keys.Tap("z");
  const Snapshot& before = SnapshotAt(z);
  const Snapshot& after = SnapshotAt(z + 2);
  const Snapshot& end = SnapshotAt(again + 2);
  RunGameUntil(again + 3);

  EXPECT_TRUE(Named(before, item.marker).visible);
  EXPECT_EQ(Named(before, item.marker).x, c.fieldBefore == item.purchaseMarker ? 256 : 386);
  // One look for the marker: only its column tells bought from not yet.
  for (const Snapshot* s : {&before, &after, &end}) {
    EXPECT_EQ(Named(*s, item.marker).frame, 0);
    EXPECT_EQ(Named(*s, item.marker).intensity, 100);
  }
  EXPECT_EQ(Named(before, item.cost).visible, c.fieldBefore != item.purchaseMarker);
  EXPECT_EQ(Named(before, item.cost).text, std::to_string(item.price));

  const int32_t points = c.buys ? c.points - item.price : c.points;
  const int32_t field = c.buys ? item.purchaseMarker : c.fieldBefore;
  EXPECT_EQ(SavedField(kSavePoints), points);
  EXPECT_EQ(SavedField(item.offset), field);
  EXPECT_EQ(CountSounds(SoundsInFrame(z), "buy_sound"), c.buys ? 1 : 0);
  EXPECT_EQ(CountSounds(SoundsInFrame(again), "buy_sound"), 0);
  for (const Snapshot* s : {&after, &end}) {
    EXPECT_EQ(Named(*s, "point_num").text, std::to_string(points));
    EXPECT_EQ(Named(*s, item.marker).x, field == item.purchaseMarker ? 256 : 386);
    EXPECT_EQ(Named(*s, item.cost).visible, field != item.purchaseMarker);
    EXPECT_TRUE(Named(*s, "advance_status").visible);
    EXPECT_EQ(Named(*s, "advance_status").frame, field == item.purchaseMarker ? 1 : 0);
  }
  // The other purchases are untouched.
  for (const OneTimeRow& other : kOneTime) {
    if (other.offset != item.offset) {
      EXPECT_EQ(SavedField(other.offset), 0) << other.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopOneTime,
    ::testing::Values(OneTimeCase{"ReinforceExactPrice", 1, 0, 20, true},
                      OneTimeCase{"RecoverOverAnotherItemsMarker", 2, kReinforceMarker, 45, true},
                      OneTimeCase{"DropUpOneShort", 3, 0, 99, false},
                      OneTimeCase{"DropUpOverAStrayValue", 3, 1, 100, true},
                      OneTimeCase{"GuidanceAlreadyBought", 4, kGuidanceMarker, 500, false}),
    [](const ::testing::TestParamInfo<OneTimeCase>& info) { return std::string(info.param.name); });

// ---- cursor and pages -----------------------------------------------------------------

// One key per frame; the page, the cursor and the sound after each.
TEST_F(ScreenTest, ShopCursorStopsAtTheEdgesWithoutASound) {
  support::WriteSave({});
  KeyPlan keys = Open(kShopRoute);
  struct Step {
    const char* key;
    int page;
    float cursorY;
    bool sound;
  };
  const Step steps[] = {
      {"up", 1, 120, false},    {"down", 1, 188, true},   {"down", 1, 256, true},  {"down", 1, 324, true},
      {"down", 1, 392, true},   {"down", 1, 460, true},   {"down", 1, 460, false}, {"left", 1, 120, false},
      {"down", 1, 188, true},   {"right", 2, 120, true},  {"down", 2, 222, true},  {"down", 2, 324, true},
      {"down", 2, 426, true},   {"down", 2, 426, false},  {"right", 2, 120, false}, {"up", 2, 120, false},
      {"down", 2, 222, true},   {"left", 1, 120, true},
  };
  std::vector<int> frames;
  std::vector<const Snapshot*> looks;
  for (const Step& step : steps) {
    frames.push_back(keys.Tap(step.key));
    looks.push_back(&SnapshotAt(frames.back() + 1));
  }
  RunGameUntil(keys.Next() + 2);

  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const Snapshot& s = *looks[i];
    EXPECT_EQ(Named(s, "advance_select").y, steps[i].cursorY);
    EXPECT_EQ(Named(s, "bg_advance1").visible, steps[i].page == 1);
    EXPECT_EQ(Named(s, "advance1_text").visible, steps[i].page == 1);
    EXPECT_EQ(Named(s, "bg_advance2").visible, steps[i].page == 2);
    EXPECT_EQ(Named(s, "advance2_text").visible, steps[i].page == 2);
    EXPECT_EQ(Named(s, "advance_lv_reinforce").visible, steps[i].page == 2);
    EXPECT_EQ(Named(s, "advance_hp_cost").visible, steps[i].page == 1);
    EXPECT_EQ(CountSounds(SoundsInFrame(frames[i]), "move_sound"), steps[i].sound ? 1 : 0);
  }
}

// At 100 ms a frame, Z held from the mode select on: it buys only once it has
// been held more than 300 ms past the shop's building.
struct EntryHold {
  const char* name;
  int heldFrames;  // frames of the shop (after the one that built it) with Z held
  bool buys;
};

void PrintTo(const EntryHold& c, std::ostream* os) { *os << c.name; }

class ShopEntryZ : public ScreenTest, public ::testing::WithParamInterface<EntryHold> {};

TEST_P(ShopEntryZ, BuysOnlyWhenHeldPastTheGuard) {
  const EntryHold& c = GetParam();
  UseFrameStep(100);
  support::WriteSave({{kSavePoints, 100}});
  Open(kShopRoute, c.heldFrames);
  RunGameUntil(built() + c.heldFrames + 3);

  EXPECT_EQ(SavedField(kSavePoints), c.buys ? 70 : 100);
  EXPECT_EQ(SavedField(kSaveLevelHp), c.buys ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopEntryZ,
                         ::testing::Values(EntryHold{"HeldFor300ms", 3, false}, EntryHold{"HeldFor400ms", 4, true}),
                         [](const ::testing::TestParamInfo<EntryHold>& info) { return std::string(info.param.name); });

// ---- the save file ------------------------------------------------------------------

// Purchases of one run are what the next run's shop shows.
TEST_F(ScreenTest, ShopPurchasesShowAfterARestart) {
  support::WriteSave({{kSavePoints, 200}});
  {
    KeyPlan keys = Open(kShopRoute);
    keys.Tap("z");  // hp to 1: 30
    keys.Tap("z");  // hp to 2: 60
    keys.Tap("right");
    keys.Tap("z");  // reinforce: 20
    RunGameUntil(keys.Next());
  }
  Restart();
  KeyPlan keys = Open(kShopRoute);
  const Snapshot& page1 = SnapshotAt(keys.Next());
  keys.Tap("right");
  const Snapshot& page2 = SnapshotAt(keys.Next());
  RunGameUntil(keys.Next() + 1);

  EXPECT_EQ(Named(page1, "point_num").text, "90");
  EXPECT_TRUE(Named(page1, "advance_lv_hp").visible);
  EXPECT_EQ(Named(page1, "advance_lv_hp").x, 289);
  EXPECT_EQ(Named(page1, "advance_hp_cost").text, "90");
  EXPECT_FALSE(Named(page1, "advance_lv_mp").visible);
  EXPECT_EQ(Named(page2, "advance_lv_reinforce").x, 256);
  EXPECT_FALSE(Named(page2, "advance_reinforce_cost").visible);
  EXPECT_EQ(Named(page2, "advance_lv_recover").x, 386);
  EXPECT_EQ(g_reinforceBought, kReinforceMarker);
}

// Points stored below 0 are shown as stored, minus sign included, and buy
// nothing on either page; the file keeps them.
TEST_F(ScreenTest, ShopShowsStoredNegativePointsAndSellsNothing) {
  for (const int32_t stored : {-50, INT32_MIN}) {
    SCOPED_TRACE(stored);
    support::WriteSave({{kSavePoints, stored}});
    KeyPlan keys = Open(kShopRoute);
    keys.Wait(1);
    const int levelled = keys.Tap("z");
    keys.Tap("right");
    keys.Wait(1);
    const int oneTime = keys.Tap("z");
    const Snapshot& page1 = SnapshotAt(levelled);
    const Snapshot& page2 = SnapshotAt(oneTime + 1);
    RunGameUntil(oneTime + 2);

    for (const Snapshot* s : {&page1, &page2}) {
      EXPECT_EQ(Named(*s, "point_num").text, std::to_string(stored));
      EXPECT_TRUE(Named(*s, "advance_status").visible);
      EXPECT_EQ(Named(*s, "advance_status").frame, 0);  // not enough points
    }
    EXPECT_EQ(CountSounds(SoundsInFrame(levelled), "buy_sound"), 0);
    EXPECT_EQ(CountSounds(SoundsInFrame(oneTime), "buy_sound"), 0);
    EXPECT_EQ(g_points, stored);
    EXPECT_EQ(SavedField(kSavePoints), stored);
    EXPECT_EQ(SavedField(kSaveLevelHp), 0);
    EXPECT_EQ(SavedField(kSaveReinforce), 0);
    Restart();
  }
}

// A save file that cannot be opened: the box once per screen (not again at a
// purchase); the purchase still holds for the rest of the run.
TEST_F(ScreenTest, ShopGoesOnWithoutItsSaveFile) {
  std::filesystem::create_directory(kSaveFileName);
  AtFrame(kEnterFrame, [] { g_points = 100; });
  KeyPlan keys = Open(kShopRoute);
  size_t boxesBuilt = 0;
  AtFrame(keys.Next(), [&boxesBuilt] { boxesBuilt = tt::MessageBoxes().size(); });
  const int z = keys.Tap("z");
  const Snapshot& after = SnapshotAt(z + 2);
  RunGameUntil(z + 3);

  const auto boxes = tt::MessageBoxes();
  ASSERT_EQ(boxesBuilt, 2u);  // the mode select's opening, then the shop's
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, support::kSaveDirectoryBox);
    EXPECT_EQ(box.caption, "exception");
  }
  EXPECT_EQ(g_points, 70);
  EXPECT_EQ(g_levelHp, 1);
  EXPECT_EQ(Named(after, "point_num").text, "70");
  EXPECT_TRUE(Named(after, "advance_lv_hp").visible);
  EXPECT_EQ(after.gameState, kStateShop);
  EXPECT_TRUE(std::filesystem::is_directory(kSaveFileName));
}

}  // namespace
}  // namespace menus_test
