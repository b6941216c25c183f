// The mode select: the first menu after the title and the one every cancel
// returns to. It loads what play needs from the save file and names the mode
// under its cursor in g_gameState every frame; Z in the main loop opens it.
#pragma once

#include "engine/engine_ptr.h"
#include "menus/menu_screen.h"

class ModeSelectScreen : public MenuScreen {
 public:
  ModeSelectScreen();

 private:
  void Update() override;

  int32_t cursor_ = 1;  // 1..6, the rows of kModes
  Sprite* background_ = nullptr;
  Sprite* centrePicture_ = nullptr;
  Sprite* leftPicture_ = nullptr;
  Sprite* rightPicture_ = nullptr;
};

EnginePtr<ModeSelectScreen> CreateModeSelectScreen();
