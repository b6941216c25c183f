// The equip screen through the game's main loop: which entries can be chosen,
// the composer's full-bar rule, the heroine arrow, and the writes at 2000,
// 2004 and 2008.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/globals.h"
#include "menus/equip_screen.h"
#include "menus/save_file.h"
#include "screen_scenario.h"

namespace menus_test {
namespace {

using support::SavedField;
using support::Snapshot;

std::string Mark(const char* kind, int n) {
  return std::string("cannot_equip_") + kind + (n < 10 ? "0" : "") + std::to_string(n);
}

// ---- what can be chosen --------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  int page;  // 1 partners, 2 EX shots
  int row;
  int32_t flag;  // the obtained flag as saved
  bool chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class EquipChoice : public ScreenTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Z on the row: a partner goes to the arrow, and Z again gives it to the
// conductor; an EX shot is equipped at once. Only a flag of 1 lets it.
TEST_P(EquipChoice, OnlyAnObtainedEntryCanBeChosen) {
  const ChoiceCase& c = GetParam();
  const int32_t flagOffset = c.page == 1 ? SpShotOffset(c.row) : ExShotOffset(c.row);
  support::WriteSave({{flagOffset, c.flag}});
  KeyPlan keys = Open(kEquipRoute);
  if (c.page == 2) keys.Tap("right");
  for (int r = 1; r < c.row; ++r) keys.Tap("down");
  keys.Wait(1);
  const int pick = keys.Tap("z");
  const Snapshot& before = SnapshotAt(pick);
  const Snapshot& picked = SnapshotAt(pick + 2);
  const int confirm = keys.Tap("z");
  const Snapshot& end = SnapshotAt(confirm + 2);
  RunGameUntil(confirm + 3);

  EXPECT_EQ(Named(before, Mark(c.page == 1 ? "sp" : "ex", c.row)).visible, c.flag != 1);
  EXPECT_EQ(Named(before, "equip_select").y, 133 + 34 * (c.row - 1));
  EXPECT_EQ(CountSounds(SoundsInFrame(pick), "click_sound"), c.chosen ? 1 : 0);
  if (c.page == 1) {
    EXPECT_EQ(Named(picked, "equip_select_arrow").visible, c.chosen);
    EXPECT_EQ(Named(picked, "equip_select_arrow").y, 186);
    EXPECT_EQ(CountSounds(SoundsInFrame(confirm), "click_sound"), c.chosen ? 1 : 0);
    EXPECT_EQ(SavedField(kSaveConductorPartner), c.chosen ? c.row : 0);
    EXPECT_EQ(Named(end, "conductor_spshot_name").frame, c.chosen ? c.row - 1 : 10);
    EXPECT_FALSE(Named(end, "equip_select_arrow").visible);
    EXPECT_EQ(SavedField(kSaveEquippedExShot), 0);
  } else {
    EXPECT_EQ(SavedField(kSaveEquippedExShot), c.chosen ? c.row : 0);
    EXPECT_EQ(g_equippedExShot, c.chosen ? c.row : 0);
    EXPECT_EQ(Named(end, "exshot_name").frame, c.chosen ? c.row : 0);
    EXPECT_EQ(SavedField(kSaveConductorPartner), 0);
  }
  EXPECT_EQ(SavedField(kSaveComposerPartner), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquipChoice,
    ::testing::Values(ChoiceCase{"PartnerWithItsSpShot", 1, 3, 1, true},
                      ChoiceCase{"PartnerWithoutItsSpShot", 1, 3, 0, false},
                      ChoiceCase{"PartnerWithAStrayFlag", 1, 10, 2, false},
                      ChoiceCase{"LastPartnerWithItsSpShot", 1, 10, 1, true},
                      ChoiceCase{"ExShotObtained", 2, 11, 1, true}, ChoiceCase{"ExShotNotObtained", 2, 5, 0, false},
                      ChoiceCase{"ExShotWithANegativeFlag", 2, 1, -1, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// ---- the composer's rule -----------------------------------------------------------------

struct ComposerCase {
  const char* name;
  int32_t partner;
  int32_t points;  // saved partner points
  float bar;       // the bar's scale on the partner's row
  bool takes;
};

void PrintTo(const ComposerCase& c, std::ostream* os) { *os << c.name; }

class EquipComposer : public ScreenTest, public ::testing::WithParamInterface<ComposerCase> {};

// Z on the partner, down to the composer, Z; then up back to the conductor.
TEST_P(EquipComposer, TakesAPartnerOnlyWithAFullBar) {
  const ComposerCase& c = GetParam();
  support::WriteSave({{SpShotOffset(c.partner), 1}, {PartnerPointsOffset(c.partner), c.points}});
  KeyPlan keys = Open(kEquipRoute);
  for (int r = 1; r < c.partner; ++r) keys.Tap("down");
  keys.Wait(1);
  const int pick = keys.Tap("z");
  const Snapshot& onRow = SnapshotAt(pick);
  const int down = keys.Tap("down");
  const Snapshot& atComposer = SnapshotAt(down + 1);
  const int z = keys.Tap("z");
  const Snapshot& afterZ = SnapshotAt(z + 2);
  const int up = keys.Tap("up");
  const Snapshot& back = SnapshotAt(up + 2);
  RunGameUntil(up + 3);

  EXPECT_EQ(Named(onRow, "dex_bar").scaleX, c.bar);
  EXPECT_EQ(Named(atComposer, "equip_select_arrow").y, 357);
  EXPECT_EQ(Named(atComposer, "equip_note").visible, !c.takes);
  EXPECT_EQ(CountSounds(SoundsInFrame(down), "move_sound"), 1);
  EXPECT_EQ(CountSounds(SoundsInFrame(z), "click_sound"), c.takes ? 1 : 0);
  EXPECT_EQ(SavedField(kSaveComposerPartner), c.takes ? c.partner : 0);
  EXPECT_EQ(g_composerPartner, c.takes ? c.partner : 0);
  EXPECT_EQ(Named(afterZ, "composer_spshot_name").frame, c.takes ? c.partner - 1 : 10);
  EXPECT_EQ(Named(afterZ, "equip_select_arrow").visible, !c.takes);
  if (c.takes) {
    // Back on the list: up moves the cursor, not an arrow.
    EXPECT_FALSE(Named(back, "equip_select_arrow").visible);
    EXPECT_EQ(Named(back, "equip_select").y, 133 + 34 * (c.partner - 2));
  } else {
    EXPECT_EQ(Named(back, "equip_select_arrow").y, 186);
    EXPECT_FALSE(Named(back, "equip_note").visible);
    EXPECT_EQ(Named(back, "equip_select").y, 133 + 34 * (c.partner - 1));
  }
  EXPECT_EQ(SavedField(kSaveConductorPartner), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquipComposer,
    ::testing::Values(ComposerCase{"PointsAtTheCap", 2, 100, 100, true},
                      ComposerCase{"OnePointShort", 2, 99, 99, false},
                      ComposerCase{"PointsAboveTheCapCountAsFull", 8, 5000, 100, true},
                      ComposerCase{"HalfFull", 5, 800, 50, false}),
    [](const ::testing::TestParamInfo<ComposerCase>& info) { return std::string(info.param.name); });

// While the arrow is up, left and right do nothing and down and up move only
// the arrow; the list, the page and the bar stay.
TEST_F(ScreenTest, EquipArrowHoldsTheListStill) {
  support::WriteSave({{SpShotOffset(4), 1}, {PartnerPointsOffset(4), 50}});
  KeyPlan keys = Open(kEquipRoute);
  for (int r = 1; r < 4; ++r) keys.Tap("down");
  keys.Wait(1);
  keys.Tap("z");
  struct Step {
    const char* key;
    float arrowY;
    bool sound;
  };
  const Step steps[] = {{"right", 186, false}, {"down", 357, true}, {"down", 357, false},
                        {"left", 357, false},  {"up", 186, true},   {"up", 186, false}};
  std::vector<int> frames;
  std::vector<const Snapshot*> looks;
  for (const Step& step : steps) {
    // The arrow follows a step up a frame late: look two frames on.
    frames.push_back(keys.Tap(step.key));
    looks.push_back(&SnapshotAt(frames.back() + 2));
    keys.Wait(1);
  }
  RunGameUntil(keys.Next() + 2);

  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].key + std::to_string(i));
    const Snapshot& s = *looks[i];
    EXPECT_TRUE(Named(s, "equip_select_arrow").visible);
    EXPECT_EQ(Named(s, "equip_select_arrow").y, steps[i].arrowY);
    EXPECT_EQ(Named(s, "equip_select").y, 133 + 34 * 3);
    EXPECT_TRUE(Named(s, "bg_equip1").visible);
    EXPECT_TRUE(Named(s, "dex_bar").visible);
    EXPECT_EQ(Named(s, "dex_bar").scaleX, 50);
    EXPECT_EQ(CountSounds(SoundsInFrame(frames[i]), "move_sound"), steps[i].sound ? 1 : 0);
  }
}

// The list's own keys: pages, edges and sounds.
TEST_F(ScreenTest, EquipListStopsAtItsEdgesWithoutASound) {
  support::WriteSave({});
  KeyPlan keys = Open(kEquipRoute);
  struct Step {
    const char* key;
    int page;
    float cursorY;
    bool sound;
  };
  std::vector<Step> steps = {{"left", 1, 133, false}, {"up", 1, 133, false}};
  for (int r = 2; r <= 10; ++r) steps.push_back({"down", 1, 133.f + 34 * (r - 1), true});
  steps.push_back({"down", 1, 439, false});
  steps.push_back({"right", 2, 133, true});
  for (int r = 2; r <= 11; ++r) steps.push_back({"down", 2, 133.f + 34 * (r - 1), true});
  steps.push_back({"down", 2, 473, false});
  steps.push_back({"right", 2, 133, false});
  steps.push_back({"left", 1, 133, true});
  std::vector<int> frames;
  std::vector<const Snapshot*> looks;
  for (const Step& step : steps) {
    frames.push_back(keys.Tap(step.key));
    looks.push_back(&SnapshotAt(frames.back() + 1));
  }
  RunGameUntil(keys.Next() + 2);

  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Snapshot& s = *looks[i];
    EXPECT_EQ(Named(s, "equip_select").y, steps[i].cursorY);
    EXPECT_EQ(Named(s, "bg_equip1").visible, steps[i].page == 1);
    EXPECT_EQ(Named(s, "dex_bar").visible, steps[i].page == 1);
    EXPECT_TRUE(Named(s, "bg_equip2").visible);  // behind the first page's
    // Nothing obtained: the marks of the page on show.
    EXPECT_EQ(Named(s, "cannot_equip_sp01").visible, steps[i].page == 1);
    EXPECT_EQ(Named(s, "cannot_equip_ex11").visible, steps[i].page == 2);
    EXPECT_EQ(CountSounds(SoundsInFrame(frames[i]), "move_sound"), steps[i].sound ? 1 : 0);
  }
}

// ---- the save file -----------------------------------------------------------------------

// A save whose every byte is set: choosing writes 2000, 2004 and 2008, one
// field each, and the next run shows the choices.
TEST_F(ScreenTest, EquipWritesItsThreeFieldsAndTheNextRunShowsThem) {
  std::map<int32_t, int32_t> fields;
  for (int32_t offset = 0; offset < kSaveFileSize; offset += 4) {
    fields[offset] = static_cast<int32_t>(0x01010101u * static_cast<uint32_t>(offset % 200 + 2));
  }
  fields[SpShotOffset(6)] = 1;
  fields[PartnerPointsOffset(6)] = 400;  // vessa's cap
  fields[ExShotOffset(9)] = 1;
  support::WriteSave(fields);
  std::vector<unsigned char> expected = support::ReadBytes(kSaveFileName);
  auto put = [&expected](int32_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) expected[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
  };

  KeyPlan keys = Open(kEquipRoute);
  const Snapshot& first = SnapshotAt(keys.Next());
  for (int r = 1; r < 6; ++r) keys.Tap("down");
  keys.Wait(1);
  keys.Tap("z");
  const int conductor = keys.Tap("z");
  std::vector<unsigned char> afterConductor, afterComposer;
  AtFrame(conductor + 1, [&afterConductor] { afterConductor = support::ReadBytes(kSaveFileName); });
  keys.Tap("z");
  keys.Tap("down");
  const int composer = keys.Tap("z");
  AtFrame(composer + 1, [&afterComposer] { afterComposer = support::ReadBytes(kSaveFileName); });
  keys.Tap("right");
  for (int r = 1; r < 9; ++r) keys.Tap("down");
  keys.Wait(1);
  const int ex = keys.Tap("z");
  const Snapshot& exChosen = SnapshotAt(ex + 1);
  const Snapshot& exShown = SnapshotAt(ex + 2);
  RunGameUntil(ex + 3);

  // Partner and EX numbers out of range count as none.
  EXPECT_EQ(Named(first, "conductor_spshot_name").frame, 10);
  EXPECT_EQ(Named(first, "composer_spshot_name").frame, 10);
  EXPECT_EQ(Named(first, "exshot_name").frame, 0);
  put(kSaveConductorPartner, 6);
  EXPECT_EQ(afterConductor, expected);
  put(kSaveComposerPartner, 6);
  EXPECT_EQ(afterComposer, expected);
  put(kSaveEquippedExShot, 9);
  EXPECT_EQ(support::ReadBytes(kSaveFileName), expected);
  EXPECT_EQ(Named(exChosen, "exshot_name").frame, 0);
  EXPECT_EQ(Named(exShown, "exshot_name").frame, 9);
  EXPECT_EQ(CountSounds(SoundsInFrame(ex), "click_sound"), 1);

  Restart();
  KeyPlan again = Open(kEquipRoute);
  const Snapshot& shown = SnapshotAt(again.Next());
  RunGameUntil(again.Next() + 1);
  EXPECT_EQ(Named(shown, "conductor_spshot_name").frame, 5);
  EXPECT_EQ(Named(shown, "composer_spshot_name").frame, 5);
  EXPECT_EQ(Named(shown, "exshot_name").frame, 9);
  EXPECT_FALSE(Named(shown, "cannot_equip_sp06").visible);
  EXPECT_TRUE(Named(shown, "cannot_equip_sp05").visible);
  EXPECT_EQ(g_conductorPartner, 6);
  EXPECT_EQ(g_composerPartner, 6);
  EXPECT_EQ(g_equippedExShot, 9);
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

// A save file that cannot be opened: the box at each opening; the screen
// works on what is in memory, and the choice holds for the rest of the run.
TEST_F(ScreenTest, EquipGoesOnWithoutItsSaveFile) {
  std::filesystem::create_directory(kSaveFileName);
  AtFrame(kEnterFrame, [] {
    g_spShotObtained[1] = 1;
    g_exShotObtained[2] = 1;
  });
  KeyPlan keys = Open(kEquipRoute);
  keys.Tap("z");
  keys.Tap("z");  // the conductor takes zeltana
  keys.Tap("right");
  keys.Tap("down");
  keys.Wait(1);
  const int ex = keys.Tap("z");
  const Snapshot& end = SnapshotAt(ex + 2);
  RunGameUntil(ex + 3);

  const auto boxes = tt::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);  // mode select, equip screen: once per screen
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, support::kSaveDirectoryBox);
    EXPECT_EQ(box.caption, "exception");
  }
  EXPECT_EQ(g_conductorPartner, 1);
  EXPECT_EQ(g_equippedExShot, 2);
  EXPECT_EQ(Named(end, "conductor_spshot_name").frame, 0);
  EXPECT_EQ(Named(end, "exshot_name").frame, 2);
  EXPECT_EQ(end.gameState, kStateEquip);
}

}  // namespace
}  // namespace menus_test
