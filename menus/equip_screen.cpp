/*
 * Runs the equip menu as a per-frame machine over a page, a row and a mode. The constructor loads
 * the partner points, shot and equipment ranges of the save, then builds the sprites. In mode 0
 * the cursor moves over the lists; Z on an obtained partner keeps it in g_equipCandidate and opens
 * mode 1 or 2, where an arrow picks the heroine that gets it. Z on an obtained EX shot equips it
 * at once, and every accepted choice is written by SaveEquipment right away.
 */
#include "menus/equip_screen.h"

#include <cstdio>
#include <string>

#include "engine/factory.h"
#include "game/characters.h"
#include "game/globals.h"
#include "menus/save_file.h"

int32_t g_equipCandidate = 0;

namespace {

constexpr int kCursorX = 22;
constexpr int kCursorTop = 133;
constexpr int kRowStep = 34;
// Indexed by page, so index 0 is unused.
constexpr int kRowsOnPage[] = {0, kPartnerCount, kExShotCount};
constexpr int kArrowX = 485;
constexpr int kArrowConductorY = 186;
constexpr int kArrowComposerY = 357;
constexpr int kMarkX = 105;
constexpr int kMarkTop = 126;
constexpr int kNameX = 574;

// "spshot_name" frame p − 1 names partner p's SP shot; this one names none.
constexpr int kNoSpShotFrame = 10;

int SpShotFrame(int32_t partner) { return partner == kPartnerNone ? kNoSpShotFrame : partner - 1; }

std::string Numbered(const char* prefix, int n) {
  char name[32];
  // Example: prefix cannot_equip_ex and 3 give cannot_equip_ex03.
  std::snprintf(name, sizeof name, "%s%02d", prefix, n);
  return name;
}

}  // namespace

EquipScreen::EquipScreen() {
  SaveFile file;
  file.Load(PartnerPointsOffset(1), PartnerPointsOffset(kPartnerCount));
  file.Load(SpShotOffset(1), SpShotOffset(kPartnerCount));
  file.Load(ExShotOffset(1), ExShotOffset(kExShotCount));
  file.Load(kSaveConductorPartner, kSaveEquippedExShot);

  background1_ = MakeSprite("bg_equip1", "bg_equip1", 100, 0, 0);
  background2_ = MakeSprite("bg_equip2", "bg_equip2", 101, 0, 0);
  cursor_ = MakeSprite("equip_select", "equip_select", 1, kCursorX, kCursorTop);
  arrow_ = MakeSprite("equip_select_arrow", "equip_select_arrow", 0, kArrowX, kArrowConductorY, false);
  bar_ = MakeSprite("dex_bar", "dex_bar", 1, 100, 470);
  // EX marks start hidden while page 1 shows; Update shows them on page 2. SP marks start on each
  // partner whose SP shot is not obtained.
  for (int e = 1; e <= kExShotCount; ++e) {
    exMarks_[e] = MakeSprite(Numbered("cannot_equip_ex", e).c_str(), "cannot_equip", 1, kMarkX,
                             kMarkTop + kRowStep * (e - 1), false);
  }
  for (int p = 1; p <= kPartnerCount; ++p) {
    spMarks_[p] = MakeSprite(Numbered("cannot_equip_sp", p).c_str(), "cannot_equip", 1, kMarkX,
                             kMarkTop + kRowStep * (p - 1), g_spShotObtained[p] != 1);
  }
  exShotName_ = MakeSprite("exshot_name", "exshot_name", 1, kNameX, 120);
  exShotName_->SetFrame(g_equippedExShot);
  conductorName_ = MakeSprite("conductor_spshot_name", "spshot_name", 1, kNameX, 296);
  conductorName_->SetFrame(SpShotFrame(g_conductorPartner));
  composerName_ = MakeSprite("composer_spshot_name", "spshot_name", 1, kNameX, 466);
  composerName_->SetFrame(SpShotFrame(g_composerPartner));
  note_ = MakeSprite("equip_note", "equip_note", 1, 22, 497, false);

  // Shows partner 1's points for the first row without clamping, so the bar can start past 100
  // until Update sets it again with clamping.
  SetBar(1, false);
  mode = 0;
  row = 1;
  page = 1;
  RestartWait();
  Start();
}

void EquipScreen::SaveEquipment(int32_t which) {
  int32_t offset = 0;
  int32_t value = 0;
  switch (which) {
    case kSaveConductorChoice: offset = kSaveConductorPartner, value = g_equipCandidate; break;
    case kSaveComposerChoice: offset = kSaveComposerPartner, value = g_equipCandidate; break;
    case kSaveExShotChoice: offset = kSaveEquippedExShot, value = g_equippedExShot; break;
    default: return;
  }
  SaveFile file;
  file.Write(offset, value);
}

void EquipScreen::Update() {
  // Computed before the keys are handled, so the range checks below see the page and row the frame
  // began with.
  itemCode = page * 100 + row;
  exShotName_->SetFrame(g_equippedExShot);

  if (mode == 0) {
    Show(arrow_, false);
    ChooseFromList();
  }
  // This runs before the list's Z check below, so the heroine arrow first acts in the frame after
  // a partner is picked.
  if (mode > 0) ChooseHeroine();

  if (mode == 0 && itemCode > 100 && itemCode <= 100 + kPartnerCount) {
    const int32_t partner = row;
    // Refreshed only in mode 0, so once mode 1 begins the bar keeps the candidate's points for
    // BarFull to test.
    SetBar(partner, true);
    if (g_spShotObtained[partner] == 1 && TakeKey(kKeyZ)) {
      mode = 1;
      g_equipCandidate = partner;
      PlayMenuSound("click_sound");
    }
  }
  // EX shots need no heroine: Z equips and saves in one step.
  if (itemCode > 200 && itemCode <= 200 + kExShotCount) {
    const int32_t exShot = row;
    if (g_exShotObtained[exShot] == 1 && TakeKey(kKeyZ)) {
      g_equippedExShot = exShot;
      PlayMenuSound("click_sound");
      SaveEquipment(kSaveExShotChoice);
    }
  }

  // A mark stands on every entry that cannot be chosen.
  for (int e = 1; e <= kExShotCount; ++e) Show(exMarks_[e], page == 2 && g_exShotObtained[e] != 1);
  for (int p = 1; p <= kPartnerCount; ++p) Show(spMarks_[p], page == 1 && g_spShotObtained[p] != 1);
}

void EquipScreen::ChooseFromList() {
  // Every accepted key restarts the wait, also when nothing moves. The bar
  // belongs to the partner page.
  if (TakeKey(kKeyMenuRight)) {
    TurnPage(page, +1, 2, row, cursor_, kCursorTop);
    Show(bar_, false);
    Show(background1_, false);
  }
  if (TakeKey(kKeyMenuLeft)) {
    TurnPage(page, -1, 2, row, cursor_, kCursorTop);
    Show(bar_, true);
    Show(background1_, true);
  }
  if (TakeKey(kKeyMenuUp)) StepRow(row, -1, kRowsOnPage[page], cursor_, kRowStep);
  if (TakeKey(kKeyMenuDown)) StepRow(row, +1, kRowsOnPage[page], cursor_, kRowStep);
}

void EquipScreen::ChooseHeroine() {
  Show(arrow_, true);
  if (mode == 1) {
    Show(note_, false);
    arrow_->SetY(kArrowConductorY);
    // Down moves the arrow to the composer, and the mode 2 block then runs in this same frame.
    if (TakeKey(kKeyMenuDown)) {
      mode = 2;
      PlayMenuSound("move_sound");
    }
    if (TakeKey(kKeyZ)) {
      mode = 0;
      g_conductorPartner = g_equipCandidate;
      // Frame candidate − 1 is what SpShotFrame gives for a partner.
      conductorName_->SetFrame(g_equipCandidate - 1);
      SaveEquipment(kSaveConductorChoice);
      PlayMenuSound("click_sound");
    }
  }
  if (mode == 2) {
    arrow_->SetY(kArrowComposerY);
    if (TakeKey(kKeyMenuUp)) {
      mode = 1;
      PlayMenuSound("move_sound");
    }
    // While the candidate's bar is below full, the note shows and Z is never taken; Up back to
    // mode 1 hides the note again.
    if (!BarFull()) {
      // The composer takes a partner only with its partner points full.
      Show(note_, true);
    } else if (TakeKey(kKeyZ)) {
      mode = 0;
      g_composerPartner = g_equipCandidate;
      Show(composerName_, true);
      composerName_->SetFrame(g_equipCandidate - 1);
      SaveEquipment(kSaveComposerChoice);
      PlayMenuSound("click_sound");
    }
  }
}

void EquipScreen::SetBar(int32_t partner, bool clamp) {
  // Whole percent of the partner's cap: for example, 45 points of a 60 cap give 4500 / 60 = 75.
  bar_->SetScaleX(static_cast<float>(g_savedPartnerPoints[partner] * 100 / kPartnerPointCaps[partner]));
  if (clamp && bar_->GetScaleX() > 100) bar_->SetScaleX(100);
}

// The scale is always a whole percent, so this holds only at 100 or more, which is exactly 100
// once clamped.
bool EquipScreen::BarFull() { return bar_->GetScaleX() > 99; }

EnginePtr<EquipScreen> CreateEquipScreen() { return CreateObject<EquipScreen>(); }
