/*
 * Drives the compose screen, where chapters in stock are combined into EX and SP shots and two
 * galleries show the recipes of unlocked shots. The constructor loads the chapter stock, the EX
 * shot flags, the partner item flags and the dexterity from the save file, and creates the
 * sprites, most of them hidden. Each frame Update refreshes the stock numbers, the dexterity bar
 * and the recipe code, then runs the page that screenState names. The pages lead from the top
 * through four picks, a yes/no question and the timing bar back to the top, or from the top into
 * the EX gallery and then the SP gallery. LoadProgress rereads one group of saved values, which is
 * how picks are undone and gallery locks refreshed.
 */
#include "menus/compose_screen.h"

#include <cstdio>
#include <string>

#include "engine/factory.h"
#include "game/globals.h"
#include "game/number_text.h"
#include "menus/composing.h"
#include "menus/save_file.h"

namespace {

constexpr int kAnchorBottomRight = 4;
constexpr int32_t kMaxDexterity = 100;

constexpr int kSlotX[] = {68, 251, 434, 617};
constexpr int kRecipeChapterX[] = {60, 243, 426, 609};
// Indexed by kind 1..4 with slot 0 unused; the stock numbers stand 68 px apart.
constexpr int kStockY[] = {0, 358, 426, 494, 562};  // by kind

constexpr int kGalleryCursorX = 22;
constexpr int kGalleryTop = 133;
constexpr int kGalleryStep = 34;
constexpr int kLockX = 105;
// The locks share the gallery cursor's 34 px step, starting 7 px above it.
constexpr int kLockTop = 126;

// "gallery_chapter_all": frame k − 1 for chapter kind k, and this one for a
// shot that no recipe names.
constexpr int kNoRecipeFrame = 4;

// Zero-pads n to two digits, so Numbered("chapter_", 3, "_num") gives chapter_03_num; snprintf
// cuts any name longer than 39 characters.
std::string Numbered(const char* prefix, int n, const char* suffix = "") {
  char name[40];
  std::snprintf(name, sizeof name, "%s%02d%s", prefix, n, suffix);
  return name;
}

}  // namespace

ComposeScreen::ComposeScreen() : ListScreen(kComposeRepeatMs) {
  random = g_engine->CreateRandom();
  SaveFile file;
  LoadProgress(kProgressChapterStock);
  LoadProgress(kProgressExShots);
  LoadProgress(kProgressPartnerItems);
  file.Read(kSaveComposeDex, g_composeDex);
  // Caps a larger saved value at the same 100 that each success stops at.
  if (g_composeDex > kMaxDexterity) g_composeDex = kMaxDexterity;

  background1_ = MakeSprite("bg_compose1", "bg_compose1", 100, 0, 0);
  exBackground_ = MakeSprite("bg_compose2", "bg_compose2", 2, 0, 0, false);
  spBackground_ = MakeSprite("bg_compose3", "bg_compose3", 2, 0, 0, false);
  border_ = MakeSprite("compose_select_border", "compose_select_border", 10, 598, 293, false);
  confirmArrow_ = MakeSprite("compose_confirm_arrow", "compose_select_arrow", 10, 370, 540, false);
  bar_ = MakeSprite("composing_bar", "composing_bar", 5, 20, 288, false);
  bar2_ = MakeSprite("composing_bar2", "composing_bar2", 6, 520, 288, false);
  for (int i = 0; i < 4; ++i) {
    // The slots are named compose_chapter_01 to compose_chapter_04 and share one picture, whose
    // frame holds the kind picked there.
    slots_[i] = MakeSprite(Numbered("compose_chapter_", i + 1).c_str(), "compose_chapter_all", 10, kSlotX[i], 137, false);
  }
  noChapter_ = MakeSprite("compose_no_chapter", "compose_no_chapter", 10, 311, 500, false);
  tips_ = MakeSprite("compose_tips", "compose_tips", 10, 311, 409);
  tips_->SetFrame(kTipsTop);
  dexBar_ = MakeSprite("composer_dex_bar", "composer_dex_bar", 10, 60, 572);
  dexBar_->SetScaleX(static_cast<float>(DexterityBarScale(g_composeDex)));
  for (int kind = 1; kind <= kChapterKindCount; ++kind) {
    stockNumbers_[kind] = MakeSprite(Numbered("chapter_", kind, "_num").c_str(), "cost_number", 10, 777, kStockY[kind]);
    stockNumbers_[kind]->SetAnchor(kAnchorBottomRight);
  }

  screenState = kComposeTop;
  chapterCursor = 1;
  recipeCode = 0;
  exCursor = 1;
  spCursor = 1;
  // The Z that opened the screen must not start a composition at once.
  RestartWait();
  barStarted = false;
  lastPickOk = false;

  exShotName_ = MakeSprite("exshot_name", "exshot_name", 1, 543, 573, false);
  exShotName_->SetAnchor(kAnchorBottomRight);
  spShotName_ = MakeSprite("spshot_name", "spshot_name", 1, 543, 573, false);
  spShotName_->SetAnchor(kAnchorBottomRight);
  for (int i = 0; i < 4; ++i) {
    recipeChapters_[i] =
        MakeSprite(Numbered("gallery_chapter_", i + 1).c_str(), "gallery_chapter_all", 1, kRecipeChapterX[i], 510, false);
  }
  galleryCursor_ = MakeSprite("gallery_select", "equip_select", 1, kGalleryCursorX, kGalleryTop, false);
  for (int e = 1; e <= kExShotCount; ++e) {
    exLocks_[e] = MakeSprite(Numbered("cannot_gallery_ex", e).c_str(), "cannot_equip", 1, kLockX,
                             kLockTop + kGalleryStep * (e - 1), false);
  }
  for (int k = 1; k <= kPartnerCount; ++k) {
    spLocks_[k] = MakeSprite(Numbered("cannot_gallery_sp", k).c_str(), "cannot_equip", 1, kLockX,
                             kLockTop + kGalleryStep * (k - 1), false);
  }
  Start();
}

// Each group is a range of save offsets read back into its globals; an unknown group loads
// nothing.
void ComposeScreen::LoadProgress(int32_t group) {
  SaveFile file;
  switch (group) {
    case kProgressChapterStock: file.Load(ChapterStockOffset(1), ChapterStockOffset(kChapterKindCount)); break;
    case kProgressExShots: file.Load(ExShotOffset(1), ExShotOffset(kExShotCount)); break;
    case kProgressPartnerItems: file.Load(PartnerItemOffset(1), PartnerItemOffset(kPartnerCount)); break;
    default: break;
  }
}

void ComposeScreen::Update() {
  for (int kind = 1; kind <= kChapterKindCount; ++kind) {
    stockNumbers_[kind]->SetText(_ltoa(g_chapterStock[kind], g_numberText, 10));
  }
  dexBar_->SetScaleX(static_cast<float>(DexterityBarScale(g_composeDex)));
  // The picks live only as the frames of the four slots.
  recipeCode = RecipeCode(slots_[0]->GetFrame() + 1, slots_[1]->GetFrame() + 1, slots_[2]->GetFrame() + 1,
                          slots_[3]->GetFrame() + 1);
  // The notice shows while lastPickOk is false, which PickPage sets when Z lands on an empty kind.
  Show(noChapter_, !lastPickOk);

  // A page that hands over to a later one in this order lets it run in the
  // same frame: its pictures change at once, its keys wait for the guard.
  if (screenState == kComposeTop) TopPage();
  for (int32_t pick = kComposePick1; pick <= kComposePick4; ++pick) {
    if (screenState == pick) PickPage(pick);
  }
  if (screenState == kComposeConfirmYes) ConfirmYesPage();
  if (screenState == kComposeConfirmNo) ConfirmNoPage();
  if (screenState == kComposeRefused) RefusedPage();
  if (screenState == kComposeRunning) RunningPage();
  if (screenState == kComposeFailed) OutcomePage(kTipsFailed);
  if (screenState == kComposeSucceeded) OutcomePage(kTipsSucceeded);
  if (screenState == kComposeExGallery) {
    ExGalleryPage();
  } else {
    // Locks are hidden on every other page, so none stays on screen after a gallery is left.
    for (int e = 1; e <= kExShotCount; ++e) Show(exLocks_[e], false);
  }
  if (screenState == kComposeSpGallery) {
    SpGalleryPage();
  } else {
    for (int k = 1; k <= kPartnerCount; ++k) Show(spLocks_[k], false);
  }
}

void ComposeScreen::TopPage() {
  Show(exShotName_, false);
  Show(spShotName_, false);
  for (Sprite* chapter : recipeChapters_) Show(chapter, false);
  Show(galleryCursor_, false);
  Show(exBackground_, false);
  Show(spBackground_, false);
  tips_->SetFrame(kTipsTop);
  // The arrow goes back to the yes position, since the yes and no pages move it by 20 px.
  confirmArrow_->SetX(370);
  confirmArrow_->SetY(540);
  for (Sprite* slot : slots_) Show(slot, false);
  Show(bar_, false);
  Show(bar2_, false);
  Show(confirmArrow_, false);

  if (TakeKey(kKeyMenuRight)) {
    EnterExGallery();
  }
  if (TakeKey(kKeyZ)) {
    tips_->SetFrame(kTipsPicking);
    screenState = kComposePick1;
    PlayMenuSound("click_sound");
  }
}

// Also reached from the SP gallery's Left, so both ways in reset the cursor to the first row.
void ComposeScreen::EnterExGallery() {
  // A shot composed a moment ago shows unlocked: the flags come from the file.
  LoadProgress(kProgressExShots);
  exCursor = 1;
  galleryCursor_->SetY(kGalleryTop);
  screenState = kComposeExGallery;
  PlayMenuSound("move_sound");
}

void ComposeScreen::ExGalleryPage() {
  Show(galleryCursor_, true);
  Show(exBackground_, true);
  Show(spBackground_, false);
  for (int e = 1; e <= kExShotCount; ++e) {
    // Only locked shots get a lock here; Update hides them all on other pages.
    if (g_exShotObtained[e] != 1) Show(exLocks_[e], true);
  }
  if (TakeKey(kKeyMenuLeft)) {
    screenState = kComposeTop;
    PlayMenuSound("move_sound");
  }
  if (TakeKey(kKeyMenuRight)) {
    spCursor = 1;
    galleryCursor_->SetY(kGalleryTop);
    // The partner item flags are reread so the SP locks match the file.
    LoadProgress(kProgressPartnerItems);
    screenState = kComposeSpGallery;
    PlayMenuSound("move_sound");
  }
  if (TakeKey(kKeyMenuDown)) StepRow(exCursor, +1, kExShotCount, galleryCursor_, kGalleryStep);
  if (TakeKey(kKeyMenuUp)) StepRow(exCursor, -1, kExShotCount, galleryCursor_, kGalleryStep);
  // EX recipes stay hidden until the shot itself is obtained.
  ShowRecipeRow(RecipeFor(ShotKind::kEx, exCursor), g_exShotObtained[exCursor] == 1);
}

void ComposeScreen::SpGalleryPage() {
  Show(galleryCursor_, true);
  Show(spBackground_, true);
  Show(exBackground_, false);
  for (int k = 1; k <= kPartnerCount; ++k) {
    if (g_partnerItemFound[k] != 1) Show(spLocks_[k], true);
  }
  if (TakeKey(kKeyMenuLeft)) EnterExGallery();
  if (TakeKey(kKeyMenuDown)) StepRow(spCursor, +1, kPartnerCount, galleryCursor_, kGalleryStep);
  if (TakeKey(kKeyMenuUp)) StepRow(spCursor, -1, kPartnerCount, galleryCursor_, kGalleryStep);
  // An SP recipe shows as soon as the partner's item is found.
  ShowRecipeRow(RecipeFor(ShotKind::kSp, spCursor), g_partnerItemFound[spCursor] == 1);
}

// For an unlocked shot, each of the four places shows the recipe's digit d at that place as frame
// d − 1, or kNoRecipeFrame when no recipe names the shot; a locked shot hides all four and leaves
// their frames as they are.
void ComposeScreen::ShowRecipeRow(const Recipe* recipe, bool unlocked) {
  for (int place = 0; place < 4; ++place) {
    if (unlocked) {
      recipeChapters_[place]->SetFrame(recipe != nullptr ? RecipeDigit(recipe->code, place) - 1 : kNoRecipeFrame);
    }
    Show(recipeChapters_[place], unlocked);
  }
}

EnginePtr<ComposeScreen> CreateComposeScreen() { return CreateObject<ComposeScreen>(); }
