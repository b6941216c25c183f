// Menu screens whose cursor walks rows and pages: the upgrade shop, the equip
// screen, and the compose screen's chapter list and galleries.
#pragma once

#include <cstdint>

#include "menus/menu_screen.h"

class ListScreen : public MenuScreen {
 protected:
  using MenuScreen::MenuScreen;

  // One row up (delta −1) or down (+1) among rows 1..lastRow: the cursor
  // moves by `step` pixels with the move sound, or stays silent at an end.
  static void StepRow(int32_t& row, int delta, int32_t lastRow, Sprite* cursor, float step);
  // One page left (−1) or right (+1) among pages 1..pages: back to row 1 with
  // the cursor at `top`, on a page turn or not; the sound only on a turn.
  static void TurnPage(int32_t& page, int delta, int32_t pages, int32_t& row, Sprite* cursor, float top);
};
