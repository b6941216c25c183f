/*
 * Steps a list cursor by one row or page; the move sound plays only when the new index is in
 * range, and the index is then clamped back.
 */
#include "menus/list_screen.h"

#include <algorithm>

void ListScreen::StepRow(int32_t& row, int delta, int32_t lastRow, Sprite* cursor, float step) {
  row += delta;
  if (row >= 1 && row <= lastRow) {
    cursor->SetY(cursor->GetY() + static_cast<float>(delta) * step);
    PlayMenuSound("move_sound");
  }
  // Row 1 stepping up gives 0: silent, cursor unmoved, clamped back to 1.
  row = std::clamp(row, 1, lastRow);
}

void ListScreen::TurnPage(int32_t& page, int delta, int32_t pages, int32_t& row, Sprite* cursor, float top) {
  page += delta;
  row = 1;
  cursor->SetY(top);
  if (page >= 1 && page <= pages) PlayMenuSound("move_sound");
  page = std::clamp(page, 1, pages);
}
