// The free-battle select through the game's main loop: which characters and
// stages it offers, its grids and cursors, the difficulty, and the start.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/globals.h"
#include "menu_scenario.h"
#include "menus/free_battle_select.h"
#include "menus/save_file.h"

namespace menus_test {
namespace {

using support::Snapshot;

// One cell of the free-battle character grid: row and column are 1-based, code is the value
// g_playerCharacter takes once the cell is picked (pirela's 74 in the second test), and partner is
// the index the second test passes to SpShotOffset for that cell, 3 for pirela and 10 for drovain.
struct Character {
  const char* name;
  int row, column;
  int32_t code;
  int partner;  // 0: a heroine
};

const Character kCharacters[] = {
    {"conductor", 1, 1, kCharConductor, 0}, {"composer", 1, 2, kCharComposer, 0}, {"zeltana", 1, 3, 72, 1},
    {"soveta", 1, 4, 73, 2},                {"pirela", 1, 5, 74, 3},              {"brevalt", 1, 6, 75, 4},
    {"lirune", 2, 1, 76, 5},                {"vessa", 2, 2, 77, 6},               {"korrin", 2, 3, 78, 7},
    {"dorvia", 2, 4, 79, 8},                {"kirrow", 2, 5, 80, 9},              {"drovain", 2, 6, 81, 10},
};

// One cell of the free-battle stage grid: stage is the value g_selectedStage takes, and offset is
// the save field that decides whether the stage can be picked; in the second test a value of 1
// leaves it marked, while 2 to 4 clear the mark.
struct Stage {
  const char* name;
  int row, column;
  int32_t stage;
  int32_t offset;
};

const Stage kStages[] = {
    {"soveta", 1, 1, kStageSoveta, 804},   {"ulmika", 1, 2, kStageUlmika, 852},   {"brevalt", 1, 3, kStageBrevalt, 812},
    {"ormo", 1, 4, kStageOrmo, 856},       {"lomira", 2, 1, kStageLomira, 832},   {"quilla", 2, 2, kStageQuilla, 872},
    {"piskel", 2, 3, kStagePiskel, 848},   {"dorvia", 2, 4, kStageDorvia, 860},   {"hessla", 3, 1, kStageHessla, 828},
    {"vessa", 3, 2, kStageVessa, 820},     {"drovain", 3, 3, kStageDrovain, 844}, {"pirela", 3, 4, kStagePirela, 808},
    {"vexa", 4, 1, kStageVexa, 836},       {"zeltana", 4, 2, kStageZeltana, 800}, {"kirrow", 4, 3, kStageKirrow, 840},
    {"tolvani", 4, 4, kStageTolvani, 864}, {"sarvel", 5, 1, kStageSarvel, 868},   {"lirune", 5, 2, kStageLirune, 816},
    {"korrin", 5, 3, kStageKorrin, 824},
};

// Cell positions the tests expect: characters 80 px apart across and 125 down from (5, 45), so
// pirela at column 5 sits at x 325; stages 125 across and 49 down from (11, 49), so row 5, column
// 4 sits at (386, 245).
float CharacterX(int column) { return 5.f + 80.f * (column - 1); }
float CharacterY(int row) { return 45.f + 125.f * (row - 1); }
float StageX(int column) { return 11.f + 125.f * (column - 1); }
float StageY(int row) { return 49.f + 49.f * (row - 1); }

// The portraits of one kind ("freebattle_player_" or "freebattle_enemy_") on show.
std::set<std::string> PortraitsShown(const Snapshot& s, const std::string& prefix) {
  std::set<std::string> shown;
  for (const tt::SpriteView& view : s.sprites) {
    // The two border sprites share the prefixes but are cursors, so they are left out, and the
    // size check drops a sprite named exactly the prefix; each entry is the name with the prefix
    // cut off, e.g. "freebattle_player_pirela" gives "pirela".
    if (view.name.rfind(prefix, 0) == 0 && view.name.size() > prefix.size() && view.visible &&
        view.name != "freebattle_player_border" && view.name != "freebattle_enemy_border") {
      shown.insert(view.name.substr(prefix.size()));
    }
  }
  return shown;
}

// Unlike PortraitsShown, this excludes nothing but hidden sprites; the tests call it with the
// lock-mark prefixes, so the set names the marked cells on show.
std::set<std::string> MarksShown(const Snapshot& s, const std::string& prefix) {
  std::set<std::string> shown;
  for (const tt::SpriteView& view : s.sprites) {
    if (view.name.rfind(prefix, 0) == 0 && view.visible) shown.insert(view.name.substr(prefix.size()));
  }
  return shown;
}

// On a fresh save only the two heroines can be picked, every partner and stage cell carries a lock
// mark, Z on a marked cell does nothing and plays nothing, and X on the stage page leaves the
// select; first is the select's first frame.
TEST_F(MenuTest, FreshSaveOffersTheHeroinesAndNoStage) {
  support::WriteSave({});
  const int first = OpenFreeBattleSelect();
  const Snapshot& start = SnapshotAt(first);
  // Before any key the cursor rests on the conductor, so its portrait is the only one up.
  const Snapshot& conductor = SnapshotAt(first + 1);
  Tap("right", first + 1);
  const Snapshot& composer = SnapshotAt(first + 3);
  Tap("right", first + 3);
  const Snapshot& locked = SnapshotAt(first + 5);
  Tap("z", first + 5);  // refused: zeltana is locked
  Tap("left", first + 6);
  // Left at first+6 brought the cursor back to composer, so this Z is taken and the stage page is
  // up at first+9.
  Tap("z", first + 8);
  const Snapshot& stages = SnapshotAt(first + 9);
  Tap("z", first + 9);  // refused: soveta was never cleared
  const Snapshot& still = SnapshotAt(first + 10);
  Tap("x", first + 10);
  const Snapshot& back = SnapshotAt(first + 12);
  RunGameUntil(first + 13);

  {
    SCOPED_TRACE("start");
    EXPECT_EQ(start.gameState, kStateFreeBattleSelect);
    for (const Character& c : kCharacters) {
      const tt::SpriteView mark = Named(start, std::string("qmark_player_") + c.name);
      EXPECT_EQ(mark.image, "freebattle_player_qmark");
      EXPECT_EQ(mark.layer, 3);
      EXPECT_EQ(mark.x, CharacterX(c.column)) << c.name;
      EXPECT_EQ(mark.y, CharacterY(c.row)) << c.name;
      // On a fresh save a mark shows exactly on the partner cells (partner above 0); the heroines'
      // marks stay hidden.
      EXPECT_EQ(mark.visible, c.partner != 0) << c.name;
    }
    // The stage marks already sit at their grid places on the character page but stay hidden until
    // the stage page opens.
    for (const Stage& stage : kStages) {
      const tt::SpriteView mark = Named(start, std::string("qmark_enemy_") + stage.name);
      EXPECT_EQ(mark.x, StageX(stage.column)) << stage.name;
      EXPECT_EQ(mark.y, StageY(stage.row)) << stage.name;
      EXPECT_FALSE(mark.visible) << stage.name;
    }
    EXPECT_TRUE(Named(start, "freebattle_player").visible);
    EXPECT_TRUE(Named(start, "freebattle_player_border").visible);
    EXPECT_FALSE(Named(start, "freebattle_enemy").visible);
    EXPECT_FALSE(Named(start, "freebattle_enemy_border").visible);
    // Frame 0 of freebattle_select goes with the character page; the stage page below shows frame
    // 1.
    EXPECT_EQ(Named(start, "freebattle_select").frame, 0);
  }
  EXPECT_EQ(PortraitsShown(conductor, "freebattle_player_"), std::set<std::string>{"conductor"});
  EXPECT_EQ(PortraitsShown(composer, "freebattle_player_"), std::set<std::string>{"composer"});
  EXPECT_EQ(Named(composer, "freebattle_player_border").x, CharacterX(2));
  // With the cursor on locked zeltana no portrait is shown at all.
  EXPECT_TRUE(PortraitsShown(locked, "freebattle_player_").empty());
  // The refused Z on zeltana at first+5 plays no click.
  EXPECT_EQ(CountSounds(SoundsInFrame(first + 5), "click_sound"), 0);
  {
    SCOPED_TRACE("stages");
    EXPECT_EQ(stages.gameState, kStateFreeBattleSelect);
    EXPECT_EQ(Named(stages, "freebattle_select").frame, 1);
    EXPECT_FALSE(Named(stages, "freebattle_player").visible);
    EXPECT_FALSE(Named(stages, "freebattle_player_border").visible);
    EXPECT_TRUE(Named(stages, "freebattle_enemy").visible);
    EXPECT_TRUE(Named(stages, "freebattle_enemy_border").visible);
    EXPECT_TRUE(MarksShown(stages, "qmark_player_").empty());
    // No stage field is set, so all 19 stage marks show.
    EXPECT_EQ(MarksShown(stages, "qmark_enemy_").size(), std::size(kStages));
    // The chosen heroine stays in view.
    EXPECT_EQ(PortraitsShown(stages, "freebattle_player_"), std::set<std::string>{"composer"});
    EXPECT_EQ(CountSounds(SoundsInFrame(first + 8), "click_sound"), 1);
  }
  EXPECT_EQ(still.gameState, kStateFreeBattleSelect);
  EXPECT_EQ(CountSounds(SoundsInFrame(first + 9), "click_sound"), 0);
  // X from the stage page goes to the mode select with story highlighted, and the picked heroine
  // is left in g_playerCharacter.
  EXPECT_EQ(back.gameState, kStateStoryChosen);
  EXPECT_TRUE(Has(back, "modeselect"));
  EXPECT_EQ(g_playerCharacter, kCharComposer);
  // Leaving the select writes nothing: the save still reads as kSaveFileSize zero bytes.
  EXPECT_EQ(support::ReadBytes(kSaveFileName), std::vector<unsigned char>(kSaveFileSize, 0));
  EXPECT_TRUE(tt::MissingResources().empty());
}

// A partner once its SP shot is composed, a stage once it is cleared; then the
// difficulty, and Z starts play with the three choices.
TEST_F(MenuTest, FreeBattleOffersComposedPartnersAndClearedStagesThenStarts) {
  // A partner opens only when its SpShotOffset field is above 0, so lirune's -2 keeps its mark;
  // among the stage fields soveta's 1 keeps its mark while ulmika, brevalt, ormo and korrin at 2
  // to 4 lose theirs. The last four fields hold unrelated non-zero values, so the byte compare at
  // the end covers a file that is not all zero.
  std::map<int32_t, int32_t> fields = {
      {SpShotOffset(3), 1},  // pirela
      {SpShotOffset(10), 1}, // drovain
      {SpShotOffset(5), -2}, // lirune: not above 0
      {804, 1},  {852, 2}, {812, 3}, {856, 4}, {824, 2},
      {kSavePoints, 777}, {1604, 50}, {kSaveEquippedExShot, 5}, {1990, 12345},
  };
  support::WriteSave(fields, 2100);
  const std::vector<unsigned char> before = support::ReadBytes(kSaveFileName);
  const int first = OpenFreeBattleSelect();
  const Snapshot& start = SnapshotAt(first);
  int frame = first + 1;
  // Rights at first+1, +3, +5 and +7 pass over the locked zeltana and soveta cells to pirela, and
  // leave frame at first+9.
  for (int i = 0; i < 4; ++i, frame += 2) Tap("right", frame);  // to pirela, column 5
  const Snapshot& pirela = SnapshotAt(frame);
  Tap("z", frame);
  const Snapshot& stages = SnapshotAt(frame + 1);
  Tap("z", frame + 1);  // soveta: open but never cleared
  Tap("right", frame + 2);
  const Snapshot& ulmika = SnapshotAt(frame + 4);
  // Z on the cleared ulmika opens the difficulty menu at frame+5, with the bar on standard.
  Tap("z", frame + 4);
  const Snapshot& standard = SnapshotAt(frame + 5);
  Tap("down", frame + 5);
  const Snapshot& easy = SnapshotAt(frame + 6);
  Tap("x", frame + 6);  // nothing: no way back once the stage is chosen
  const Snapshot& stay = SnapshotAt(frame + 7);
  Tap("z", frame + 7);
  const Snapshot& play = SnapshotAt(frame + 8);
  RunGameUntil(frame + 9);

  const std::set<std::string> locked = MarksShown(start, "qmark_player_");
  // Eight marks remain: the ten partners less pirela and drovain, with lirune still among them.
  EXPECT_EQ(locked, (std::set<std::string>{"zeltana", "soveta", "brevalt", "lirune", "vessa", "korrin", "dorvia",
                                           "kirrow"}));
  EXPECT_EQ(PortraitsShown(pirela, "freebattle_player_"), std::set<std::string>{"pirela"});
  EXPECT_EQ(Named(pirela, "freebattle_player_border").x, CharacterX(5));
  EXPECT_EQ(Named(pirela, "freebattle_player_border").y, CharacterY(1));
  // The 19 stages less the four cleared ones leave 15 marks.
  EXPECT_EQ(MarksShown(stages, "qmark_enemy_").size(), std::size(kStages) - 4);
  for (const char* cleared : {"ulmika", "brevalt", "ormo", "korrin"}) {
    EXPECT_FALSE(Named(stages, std::string("qmark_enemy_") + cleared).visible) << cleared;
  }
  EXPECT_TRUE(Named(stages, "qmark_enemy_soveta").visible);
  EXPECT_EQ(CountSounds(SoundsInFrame(frame + 1), "click_sound"), 0);
  {
    SCOPED_TRACE("ulmika");
    EXPECT_EQ(PortraitsShown(ulmika, "freebattle_enemy_"), std::set<std::string>{"ulmika"});
    const tt::SpriteView portrait = Named(ulmika, "freebattle_enemy_ulmika");
    EXPECT_EQ(portrait.x, 17);
    EXPECT_EQ(portrait.y, 315);
    EXPECT_EQ(Named(ulmika, "freebattle_enemy_border").x, StageX(2));
    EXPECT_EQ(ulmika.gameState, kStateFreeBattleSelect);
  }
  // One down key moves the bar from y 294 on standard to 332 on easy, 38 px lower.
  for (auto [name, s, bar] : {std::tuple{"standard", &standard, 294.f}, std::tuple{"easy", &easy, 332.f}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(s->gameState, kStateFreeBattleReady);
    EXPECT_TRUE(Named(*s, "difficulty_select_menu").visible);
    EXPECT_EQ(Named(*s, "difficulty_select_menu").layer, 0);
    EXPECT_TRUE(Named(*s, "difficulty_select_bar").visible);
    EXPECT_EQ(Named(*s, "difficulty_select_bar").y, bar);
  }
  EXPECT_EQ(stay.gameState, kStateFreeBattleReady);
  // The ignored X at frame+6 plays no sound either.
  EXPECT_TRUE(SoundsInFrame(frame + 6).empty());
  EXPECT_EQ(play.gameState, kStateInGame);
  EXPECT_EQ(CountSounds(SoundsInFrame(frame + 7), "click_sound"), 1);
  // 74 is pirela's code in kCharacters.
  EXPECT_EQ(g_playerCharacter, 74);
  EXPECT_EQ(g_selectedStage, kStageUlmika);
  EXPECT_EQ(g_difficulty, kDifficultyEasy);
  // Starting play leaves the whole save byte for byte as it was read before the select opened.
  EXPECT_EQ(support::ReadBytes(kSaveFileName), before);
}

TEST_F(MenuTest, FreeBattleStageCursorStartsOnSovetaAndTheEmptySlotRefusesZ) {
  std::map<int32_t, int32_t> fields;
  // Every stage field at 2 opens all 19 stages, so only the empty slot can refuse Z.
  for (const Stage& stage : kStages) fields[stage.offset] = 2;
  support::WriteSave(fields);
  const int first = OpenFreeBattleSelect();
  Tap("right", first + 1);  // composer
  Tap("z", first + 2);
  const Snapshot& switched = SnapshotAt(first + 3);
  // Right after the heroine pick the stage cursor is on soveta at row 1, column 1, i.e. (11, 49).
  const Snapshot& soveta = SnapshotAt(first + 4);
  int frame = first + 4;
  // One key per frame from first+4 to first+10 moves the cursor from row 1, column 1 to row 5,
  // column 4; row 5 holds only sarvel, lirune and korrin, so that cell is empty, and frame ends at
  // first+11.
  for (const char* key : {"down", "down", "down", "down", "right", "right", "right"}) Tap(key, frame++);
  const Snapshot& empty = SnapshotAt(frame + 1);
  Tap("z", frame + 1);
  const Snapshot& after = SnapshotAt(frame + 2);
  RunGameUntil(frame + 3);

  EXPECT_EQ(Named(switched, "freebattle_enemy_border").x, StageX(1));
  EXPECT_EQ(Named(switched, "freebattle_enemy_border").y, StageY(1));
  EXPECT_EQ(PortraitsShown(soveta, "freebattle_enemy_"), std::set<std::string>{"soveta"});
  EXPECT_EQ(Named(empty, "freebattle_enemy_border").x, StageX(4));
  EXPECT_EQ(Named(empty, "freebattle_enemy_border").y, StageY(5));
  EXPECT_TRUE(PortraitsShown(empty, "freebattle_enemy_").empty());
  // Z on the empty slot sets g_freeBattlePickBlocked to kStageStartBlocked, leaves the state
  // unchanged and plays no click.
  EXPECT_EQ(g_freeBattlePickBlocked, kStageStartBlocked);
  EXPECT_EQ(after.gameState, kStateFreeBattleSelect);
  EXPECT_EQ(CountSounds(SoundsInFrame(frame + 1), "click_sound"), 0);
}

// A key at the edge of a grid moves nothing and plays nothing, but counts as an
// action for the repeat guard. Frames of 100 ms here.
TEST_F(MenuTest, FreeBattleEdgeKeyRestartsTheGuard) {
  // With 100 ms frames, frame n falls at n × 100 ms, close enough together for the 300 ms guard to
  // drop a key.
  StartEngine(Options(100));
  Tap("enter", 1);   // the mode select is made at 200 ms
  Tap("right", 5);   // 600 ms: free battle
  Tap("z", 6);       // the select is made at 700 ms
  Tap("left", 10);   // 1100 ms: at the edge
  Tap("right", 12);  // 1300 ms: within 300 ms of the edge key
  const Snapshot& held = SnapshotAt(13);
  Tap("right", 14);  // 1500 ms: taken
  const Snapshot& moved = SnapshotAt(15);
  RunGameUntil(16);

  // Had the edge key not counted, the right at 1300 ms would come 600 ms after the Z at 700 ms and
  // be taken; it is dropped because it comes only 200 ms after the left, so the border stays at
  // column 1, x 5.
  EXPECT_EQ(held.gameState, kStateFreeBattleSelect);
  EXPECT_EQ(Named(held, "freebattle_player_border").x, CharacterX(1));
  for (int frame : {10, 12}) EXPECT_TRUE(SoundsInFrame(frame).empty()) << frame;
  // At 1500 ms, 400 ms after the edge key, the right is taken: the border moves to column 2, x 85,
  // with one move_sound.
  EXPECT_EQ(Named(moved, "freebattle_player_border").x, CharacterX(2));
  EXPECT_EQ(CountSounds(SoundsInFrame(14), "move_sound"), 1);
}

}  // namespace
}  // namespace menus_test
