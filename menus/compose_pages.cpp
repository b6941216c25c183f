// The composing pages of the compose screen: four chapter picks, the yes/no
// question, the timing bar and its outcome.
#include "engine/tavrenix.h"
#include "game/globals.h"
#include "menus/compose_screen.h"
#include "menus/composing.h"
#include "menus/save_file.h"

namespace {

constexpr int kBorderStep = 68;
constexpr int kArrowStep = 20;
constexpr int32_t kMaxDexterity = 100;

}  // namespace

// On Z, a kind with stock left is spent, its kind is stored in this pick's slot as frame kind − 1,
// and the state moves on, the fourth pick leading to the yes/no question. An empty kind leaves the
// state as it is and clears lastPickOk, which Update shows as the no-chapter notice.
void ComposeScreen::PickPage(int32_t pick) {
  Show(border_, true);
  if (TakeKey(kKeyMenuUp)) StepRow(chapterCursor, -1, kChapterKindCount, border_, kBorderStep);
  if (TakeKey(kKeyMenuDown)) StepRow(chapterCursor, +1, kChapterKindCount, border_, kBorderStep);
  if (!TakeKey(kKeyZ)) return;
  const int32_t kind = chapterCursor;
  if (g_chapterStock[kind] > 0) {
    // Spent in memory only: the file loses the items at the confirmation.
    --g_chapterStock[kind];
    lastPickOk = true;
    // Pick states are consecutive, so pick + 1 is the next pick.
    screenState = pick == kComposePick4 ? kComposeConfirmYes : pick + 1;
    Sprite* slot = slots_[pick - kComposePick1];
    Show(slot, true);
    slot->SetFrame(kind - 1);
    PlayMenuSound("click_sound");
  } else {
    lastPickOk = false;
    PlayMenuSound("buy_sound");
  }
}

void ComposeScreen::ConfirmYesPage() {
  tips_->SetFrame(kTipsQuestion);
  Show(border_, false);
  Show(confirmArrow_, true);
  if (TakeKey(kKeyMenuDown)) {
    screenState = kComposeConfirmNo;
    confirmArrow_->SetY(confirmArrow_->GetY() + kArrowStep);
    PlayMenuSound("move_sound");
  }
  // CheckRecipe may send the screen to the refusal page; the bar duration is set either way but is
  // read only by the running page.
  if (TakeKey(kKeyZ)) {
    CheckRecipe();
    SetBarDuration();
    PlayMenuSound("click_sound");
  }
}

void ComposeScreen::ConfirmNoPage() {
  Show(border_, false);
  Show(confirmArrow_, true);
  if (TakeKey(kKeyMenuUp)) {
    screenState = kComposeConfirmYes;
    confirmArrow_->SetY(confirmArrow_->GetY() - kArrowStep);
    PlayMenuSound("move_sound");
  }
  if (TakeKey(kKeyZ)) {
    // The file still holds the stock from before the picks.
    LoadProgress(kProgressChapterStock);
    screenState = kComposeTop;
    PlayMenuSound("click_sound");
  }
}

void ComposeScreen::RefusedPage() {
  tips_->SetFrame(kTipsRefused);
  Show(border_, false);
  Show(confirmArrow_, false);
  if (TakeKey(kKeyZ)) BackToTop();
}

void ComposeScreen::RunningPage() {
  tips_->SetFrame(kTipsRunning);
  Show(bar_, true);
  Show(bar2_, true);
  Show(confirmArrow_, false);
  const float now = static_cast<float>(g_engine->GetTimeMs());
  if (!barStarted) {
    barStart = now;
    // With a 2000 ms bar the hit window runs from 1800 to 1900 ms after the start, and the bar
    // ends at 2000.
    barEnd = barStart + barDuration;
    windowStart = barStart + 0.9f * barDuration;
    windowEnd = barStart + 0.95f * barDuration;
    barStarted = true;
  }
  // The bar's scale is the elapsed share in percent: 1000 ms into a 2000 ms bar gives 50.
  bar_->SetScaleX((now - barStart) * 100 / barDuration);
  if (TakeKey(kKeyZ)) {
    PlayMenuSound("click_sound");
    if (windowStart < now && now < windowEnd) {
      screenState = kComposeSucceeded;
      SaveComposeResult();
    } else {
      screenState = kComposeFailed;
    }
  }
  // A hit lies before the window's end, so the bar's end cannot undo it.
  if (now > barEnd) screenState = kComposeFailed;
}

void ComposeScreen::OutcomePage(int tips) {
  tips_->SetFrame(tips);
  Show(bar_, true);
  Show(bar2_, true);
  if (TakeKey(kKeyZ)) {
    BackToTop();
    // Cleared so the next composition takes its own start time.
    barStarted = false;
  }
}

// Reloading the stock from the file returns the picks after a refusal, whose file still has the
// old counts, and keeps them spent after a run, which CheckRecipe has already saved.
void ComposeScreen::BackToTop() {
  LoadProgress(kProgressChapterStock);
  screenState = kComposeTop;
  PlayMenuSound("click_sound");
}

void ComposeScreen::CheckRecipe() {
  const Recipe* recipe = FindRecipe(recipeCode);
  // An SP recipe is refused until its partner's item has been found; EX recipes and codes without
  // a recipe always go on.
  if (recipe != nullptr && recipe->kind == ShotKind::kSp && g_partnerItemFound[recipe->shot] == 0) {
    screenState = kComposeRefused;
    return;
  }
  // The picks are saved as spent before the bar starts, so a missed timing still loses the
  // chapters.
  SaveChapterStock(kProgressChapterStock);
  screenState = kComposeRunning;
}

void ComposeScreen::SetBarDuration() { barDuration = static_cast<float>(BarDurationMs(recipeCode, g_composeDex)); }

void ComposeScreen::SaveComposeResult() {
  SaveFile file;
  const int32_t r = static_cast<int32_t>(random->NextFloat() * 100);
  // Each success raises the dexterity by one, up to 100.
  if (++g_composeDex > kMaxDexterity) g_composeDex = kMaxDexterity;
  file.Write(kSaveComposeDex, g_composeDex);
  // Only the file learns of the shot; the galleries read it back from there.
  const Recipe* recipe = FindRecipe(recipeCode);
  const ShotKind kind = recipe != nullptr ? recipe->kind : ShotKind::kEx;
  const int32_t shot = recipe != nullptr ? recipe->shot : ChanceExShot(r);
  file.Write(ShotOffset(kind, shot), 1);
  if (kind == ShotKind::kSp) {
    Show(spShotName_, true);
    spShotName_->SetFrame(shot - 1);
  } else {
    Show(exShotName_, true);
    exShotName_->SetFrame(shot);
  }
}

void ComposeScreen::SaveChapterStock(int32_t group) {
  if (group != kProgressChapterStock) return;
  SaveFile file;
  for (int kind = 1; kind <= kChapterKindCount; ++kind) file.Store(ChapterStockOffset(kind));
}
