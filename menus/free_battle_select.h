// The free-battle select: any unlocked character of the twelve, then any stage
// cleared at least once, then the difficulty. Once the stage is chosen it names
// g_gameState 352 every frame; Z in the main loop then starts play.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_ptr.h"
#include "menus/menu_screen.h"

// kStageStartBlocked while the entry under the cursor is locked or empty.
extern int32_t g_freeBattlePickBlocked;

struct FreeBattleGrid;

class FreeBattleSelectScreen : public MenuScreen {
 public:
  FreeBattleSelectScreen();

 private:
  void Update() override;
  void ChooseCharacter();
  void SwitchToStages();
  void ChooseStage();
  // The cursor keys on a grid, each with the guard; a key at the edge is
  // taken but moves nothing.
  void MoveCursor(const FreeBattleGrid& grid, Sprite* border);

  int32_t selectStep_ = 0;  // 0 character, 1 switch (one frame), 2 stage, 3 difficulty
  int32_t gridSlot_ = 11;   // 10 × row + column, as the frame began
  int32_t gridRow_ = 1;
  int32_t gridColumn_ = 1;

  Sprite* difficultyMenu_ = nullptr;
  Sprite* difficultyBar_ = nullptr;
  Sprite* background_ = nullptr;
  Sprite* heading_ = nullptr;
  std::array<Sprite*, 19> stagePortraits_{};  // each kind by slot order
  Sprite* characterBorder_ = nullptr;
  Sprite* stageBorder_ = nullptr;
  Sprite* characterGrid_ = nullptr;
  Sprite* stageGrid_ = nullptr;
  std::array<Sprite*, 19> stageMarks_{};
  std::array<Sprite*, 12> characterPortraits_{};
  std::array<Sprite*, 12> characterMarks_{};
};

EnginePtr<FreeBattleSelectScreen> CreateFreeBattleSelectScreen();
