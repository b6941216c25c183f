/*
 * Runs the free-battle select as a step counter that Update advances: a character on a 6 × 2 grid,
 * a one-frame switch to the 4 × 5 stage grid, a stage, then the difficulty. Both grids share one
 * row and column pair, turned into a slot number 10 × row + column at the start of each frame.
 * Each slot table maps that number to a portrait and a game code. Locked entries carry a question
 * mark and set g_freeBattlePickBlocked, which keeps Z from advancing. Sprites are made in a fixed
 * name order but stored in slot order through SlotIndex.
 */
#include "menus/free_battle_select.h"

#include <string>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"

int32_t g_freeBattlePickBlocked = 0;

// A grid of slots 10 × row + column, both from 1.
struct FreeBattleGrid {
  int columns, rows;
  int left, top;  // the cursor's place on slot 11
  int cellWidth, cellHeight;

  // Example: on the character grid, slot 23 is column 3 of row 2, so X = 5 + 80 × 2 = 165 and Y =
  // 45 + 125 × 1 = 170.
  int X(int32_t slot) const { return left + cellWidth * (slot % 10 - 1); }
  int Y(int32_t slot) const { return top + cellHeight * (slot / 10 - 1); }
};

namespace {

// Six columns and two rows of 80 × 125 cells with slot 11 at (5, 45); the stage grid has four
// columns and five rows of 125 × 49 cells with slot 11 at (11, 49).
constexpr FreeBattleGrid kCharacterGrid = {6, 2, 5, 45, 80, 125};
constexpr FreeBattleGrid kStageGrid = {4, 5, 11, 49, 125, 49};

struct CharacterSlot {
  int32_t slot;
  const char* name;
  int32_t code;
  int32_t partner;  // 0: a heroine, always playable
};

struct StageSlot {
  int32_t slot;
  const char* name;
  int32_t stage;
};

// The grids in slot order.
constexpr CharacterSlot kCharacterSlots[] = {
    {11, "conductor", kCharConductor, kPartnerNone}, {12, "composer", kCharComposer, kPartnerNone},
    {13, "zeltana", 72, kPartnerZeltana},            {14, "soveta", 73, kPartnerSoveta},
    {15, "pirela", 74, kPartnerPirela},              {16, "brevalt", 75, kPartnerBrevalt},
    {21, "lirune", 76, kPartnerLirune},              {22, "vessa", 77, kPartnerVessa},
    {23, "korrin", 78, kPartnerKorrin},              {24, "dorvia", 79, kPartnerDorvia},
    {25, "kirrow", 80, kPartnerKirrow},              {26, "drovain", 81, kPartnerDrovain},
};

constexpr StageSlot kStageSlots[] = {
    {11, "soveta", kStageSoveta},   {12, "ulmika", kStageUlmika},   {13, "brevalt", kStageBrevalt},
    {14, "ormo", kStageOrmo},       {21, "lomira", kStageLomira},   {22, "quilla", kStageQuilla},
    {23, "piskel", kStagePiskel},   {24, "dorvia", kStageDorvia},   {31, "hessla", kStageHessla},
    {32, "vessa", kStageVessa},     {33, "drovain", kStageDrovain}, {34, "pirela", kStagePirela},
    {41, "vexa", kStageVexa},       {42, "zeltana", kStageZeltana}, {43, "kirrow", kStageKirrow},
    {44, "tolvani", kStageTolvani}, {51, "sarvel", kStageSarvel},   {52, "lirune", kStageLirune},
    {53, "korrin", kStageKorrin},
};
// Row 5, column 4 holds nothing.
constexpr int32_t kEmptyStageSlot = 54;

// The sprites of each kind are made in this order.
constexpr const char* kCharacterOrder[] = {"zeltana", "soveta", "pirela", "brevalt", "lirune",   "vessa",
                                           "korrin",  "dorvia", "kirrow", "drovain", "composer", "conductor"};
constexpr const char* kStageOrder[] = {"zeltana", "soveta", "pirela", "brevalt", "lirune", "vessa",   "korrin",
                                       "dorvia",  "lomira", "hessla", "vexa",    "piskel", "drovain", "kirrow",
                                       "ormo",    "quilla", "ulmika", "sarvel",  "tolvani"};
// Each sprite order must list as many names as its slot table, so that every array entry gets a
// sprite.
static_assert(std::size(kCharacterOrder) == std::size(kCharacterSlots));
static_assert(std::size(kStageOrder) == std::size(kStageSlots));

// Where a name stands in a grid's slot order; every name of the sprite
// order has a slot.
template <class Slot, size_t N>
size_t SlotIndex(const Slot (&slots)[N], const char* name) {
  for (size_t i = 0; i < N; ++i) {
    if (std::string(slots[i].name) == name) return i;
  }
  // Not reached for names in the sprite orders; any other name would fall back to the first slot.
  return 0;
}

// Heroines are always playable; a partner becomes playable only once its SP shot has been
// obtained.
bool Playable(const CharacterSlot& slot) { return slot.partner == kPartnerNone || g_spShotObtained[slot.partner] > 0; }

// Free battle offers a stage once it has been cleared on some difficulty.
bool Selectable(int32_t stage) { return StageSaveState(stage) > kStageStateOpen; }

}  // namespace

FreeBattleSelectScreen::FreeBattleSelectScreen() {
  {
    SaveFile file;
    file.Load(SpShotOffset(1), SpShotOffset(kPartnerCount));
    file.Load(kSaveStageStates, kSaveStageStatesLast);
  }

  const FreeBattleGrid& cg = kCharacterGrid;
  const FreeBattleGrid& sg = kStageGrid;
  background_ = MakeSprite("bg_freebattle", "bg_freebattle", 100, 0, 0);
  characterGrid_ = MakeSprite("freebattle_player", "freebattle_player", 5, cg.left, cg.top);
  // The stage grid, its border and its marks start hidden until SwitchToStages.
  stageGrid_ = MakeSprite("freebattle_enemy", "freebattle_enemy", 5, sg.left, sg.top, false);
  characterBorder_ = MakeSprite("freebattle_player_border", "freebattle_player_border", 2, cg.left, cg.top);
  stageBorder_ = MakeSprite("freebattle_enemy_border", "freebattle_enemy_border", 2, sg.left, sg.top, false);
  // Made kind by kind in the sprite order; held by slot.
  for (const char* character : kCharacterOrder) {
    const std::string name = std::string("freebattle_player_") + character;
    characterPortraits_[SlotIndex(kCharacterSlots, character)] = MakeSprite(name.c_str(), name.c_str(), 1, 0, 0, false);
  }
  for (const char* character : kCharacterOrder) {
    // Each question mark stands on its character's slot while it is locked.
    const size_t i = SlotIndex(kCharacterSlots, character);
    const CharacterSlot& slot = kCharacterSlots[i];
    const std::string name = std::string("qmark_player_") + character;
    characterMarks_[i] =
        MakeSprite(name.c_str(), "freebattle_player_qmark", 3, cg.X(slot.slot), cg.Y(slot.slot), !Playable(slot));
  }
  for (const char* stage : kStageOrder) {
    const std::string name = std::string("freebattle_enemy_") + stage;
    // All stage portraits share one place on the screen; only the one under the cursor is shown.
    stagePortraits_[SlotIndex(kStageSlots, stage)] = MakeSprite(name.c_str(), name.c_str(), 2, 17, 315, false);
  }
  for (const char* stage : kStageOrder) {
    const size_t i = SlotIndex(kStageSlots, stage);
    const std::string name = std::string("qmark_enemy_") + stage;
    // Hidden for now: SwitchToStages shows the marks of the stages not yet cleared.
    stageMarks_[i] = MakeSprite(name.c_str(), "freebattle_enemy_qmark", 3, sg.X(kStageSlots[i].slot),
                                sg.Y(kStageSlots[i].slot), false);
  }
  difficultyMenu_ = MakeSprite("difficulty_select_menu", "difficulty_select_menu", 0, 400, 300, false);
  difficultyBar_ = MakeSprite("difficulty_select_bar", "difficulty_select_bar", 0, 275, 294, false);
  heading_ = MakeSprite("freebattle_select", "freebattle_select", 1, 310, 25);

  // Every opening starts at the standard difficulty, the character heading and slot 11.
  g_difficulty = kDifficultyStandard;
  heading_->SetFrame(0);
  selectStep_ = 0;
  gridRow_ = 1;
  gridColumn_ = 1;
  RestartWait();
  Start();
}

void FreeBattleSelectScreen::Update() {
  // A step just finished goes on to the next in the same frame.
  gridSlot_ = 10 * gridRow_ + gridColumn_;
  if (selectStep_ == 0) ChooseCharacter();
  if (selectStep_ == 1) SwitchToStages();
  if (selectStep_ == 2) ChooseStage();
  if (selectStep_ == 3) {
    // Set again on every frame of the difficulty step, while ChooseDifficulty is given
    // difficultyBar_.
    g_gameState = kStateFreeBattleReady;
    Show(difficultyMenu_, true);
    Show(difficultyBar_, true);
    ChooseDifficulty(difficultyBar_);
  }
}

void FreeBattleSelectScreen::MoveCursor(const FreeBattleGrid& grid, Sprite* border) {
  // Each key is taken even when it cannot move. The four keys are read right, left, down, up, so a
  // column move and a row move can both happen in one frame.
  auto step = [&](int key, int32_t& value, int delta, int limit) {
    if (!TakeKey(key)) return;
    const int32_t next = value + delta;
    if (next < 1 || next > limit) return;  // at the edge: taken, but no move
    value = next;
    // The border follows the new row and column at once, though gridSlot_ keeps the slot the frame
    // began with.
    border->SetX(static_cast<float>(grid.X(10 * gridRow_ + gridColumn_)));
    border->SetY(static_cast<float>(grid.Y(10 * gridRow_ + gridColumn_)));
    PlayMenuSound("move_sound");
  };
  // The decrement keys pass the same limit, but only the next < 1 test bounds them. Example: at
  // column 6 of the character grid, Right is taken and the cursor stays put.
  step(kKeyMenuRight, gridColumn_, 1, grid.columns);
  step(kKeyMenuLeft, gridColumn_, -1, grid.columns);
  step(kKeyMenuDown, gridRow_, 1, grid.rows);
  step(kKeyMenuUp, gridRow_, -1, grid.rows);
}

void FreeBattleSelectScreen::ChooseCharacter() {
  MoveCursor(kCharacterGrid, characterBorder_);
  // The slot is the one the frame began with: a move shows its portrait a
  // frame later.
  for (size_t i = 0; i < std::size(kCharacterSlots); ++i) {
    const CharacterSlot& slot = kCharacterSlots[i];
    Sprite* portrait = characterPortraits_[i];
    // The 12 character slots fill the 6 × 2 grid, so exactly one entry matches and sets the
    // blocked flag for this frame.
    if (slot.slot != gridSlot_) {
      Show(portrait, false);
    } else if (Playable(slot)) {
      // Only a playable slot updates the chosen character; a locked one leaves the previous code
      // in g_playerCharacter and blocks Z.
      g_playerCharacter = slot.code;
      Show(portrait, true);
      g_freeBattlePickBlocked = 0;
    } else {
      Show(portrait, false);
      g_freeBattlePickBlocked = kStageStartBlocked;
    }
  }
  if (g_freeBattlePickBlocked != kStageStartBlocked && TakeKey(kKeyZ)) {
    PlayMenuSound("click_sound");
    selectStep_ = 1;
  }
}

// Runs for one frame only: it moves from the character grid to the stage grid, starting again at
// slot 11, and shows a mark on each stage not yet cleared.
void FreeBattleSelectScreen::SwitchToStages() {
  heading_->SetFrame(1);
  Show(characterBorder_, false);
  Show(characterGrid_, false);
  Show(stageBorder_, true);
  Show(stageGrid_, true);
  gridColumn_ = 1;
  gridRow_ = 1;
  for (Sprite* mark : characterMarks_) Show(mark, false);
  for (size_t i = 0; i < std::size(kStageSlots); ++i) Show(stageMarks_[i], !Selectable(kStageSlots[i].stage));
  selectStep_ = 2;
}

void FreeBattleSelectScreen::ChooseStage() {
  MoveCursor(kStageGrid, stageBorder_);
  for (size_t i = 0; i < std::size(kStageSlots); ++i) {
    const StageSlot& slot = kStageSlots[i];
    Sprite* portrait = stagePortraits_[i];
    if (slot.slot != gridSlot_) {
      Show(portrait, false);
    } else if (Selectable(slot.stage)) {
      g_selectedStage = slot.stage;
      Show(portrait, true);
      g_freeBattlePickBlocked = 0;
    } else {
      Show(portrait, false);
      g_freeBattlePickBlocked = kStageStartBlocked;
    }
  }
  // The 19 stage slots leave position 54 without an entry, so no entry above matches and the flag
  // would keep its last value; this line forces it to blocked.
  if (gridSlot_ == kEmptyStageSlot) g_freeBattlePickBlocked = kStageStartBlocked;
  if (g_freeBattlePickBlocked != kStageStartBlocked && TakeKey(kKeyZ)) {
    PlayMenuSound("click_sound");
    // From step 3, Update shows the difficulty menu each frame.
    selectStep_ = 3;
  }
}

EnginePtr<FreeBattleSelectScreen> CreateFreeBattleSelectScreen() { return CreateObject<FreeBattleSelectScreen>(); }
