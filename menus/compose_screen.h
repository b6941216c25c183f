// The compose and gallery screen: the composer's chapter items become EX and
// SP shots (four picks, a yes/no question and a timing bar), and two gallery
// pages show the shots obtained with their recipes. The top page and the
// galleries are in compose_screen.cpp, the composing pages in
// compose_pages.cpp.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_ptr.h"
#include "engine/tavrenix.h"
#include "game/codes.h"
#include "menus/list_screen.h"

struct Recipe;

// Keys on this screen repeat faster than on the other menus.
constexpr int kComposeRepeatMs = 200;

// Page states (screenState).
constexpr int32_t kComposeTop = 1;
constexpr int32_t kComposeRefused = 2;
constexpr int32_t kComposePick1 = 3;
constexpr int32_t kComposePick2 = 4;
constexpr int32_t kComposePick3 = 5;
constexpr int32_t kComposePick4 = 6;
constexpr int32_t kComposeConfirmYes = 7;
constexpr int32_t kComposeConfirmNo = 8;
constexpr int32_t kComposeRunning = 9;
constexpr int32_t kComposeFailed = 10;
constexpr int32_t kComposeSucceeded = 11;
constexpr int32_t kComposeExGallery = 100;
constexpr int32_t kComposeSpGallery = 200;

// Frames of "compose_tips", one per page.
constexpr int kTipsTop = 0;
constexpr int kTipsPicking = 1;
constexpr int kTipsQuestion = 2;
constexpr int kTipsRefused = 3;
constexpr int kTipsSucceeded = 4;
constexpr int kTipsFailed = 5;
constexpr int kTipsRunning = 6;

// Groups of LoadProgress and SaveChapterStock.
constexpr int32_t kProgressChapterStock = 1;
constexpr int32_t kProgressExShots = 2;
constexpr int32_t kProgressPartnerItems = 3;

class ComposeScreen : public ListScreen {
 public:
  ComposeScreen();

  // Reads one group of fields into their globals, in an opening of its own.
  static void LoadProgress(int32_t group);

  // The composing steps on the confirming key and on a hit in the window.
  void CheckRecipe();
  void SetBarDuration();
  void SaveComposeResult();
  static void SaveChapterStock(int32_t group);

 private:
  void Update() override;

  // Top page and galleries.
  void TopPage();
  void ExGalleryPage();
  void SpGalleryPage();
  void ShowRecipeRow(const Recipe* recipe, bool unlocked);
  void EnterExGallery();

  // Composing pages.
  void PickPage(int32_t pick);
  void ConfirmYesPage();
  void ConfirmNoPage();
  void RefusedPage();
  void RunningPage();
  void OutcomePage(int tips);
  void BackToTop();

  EnginePtr<RandomGenerator> random;
  int32_t screenState = kComposeTop;
  int32_t chapterCursor = 1;  // 1..4, the chapter kind under the border
  int32_t recipeCode = 0;
  int32_t exCursor = 1;  // 1..11
  int32_t spCursor = 1;  // 1..10
  float barDuration = 0, barStart = 0, barEnd = 0, windowStart = 0, windowEnd = 0;
  bool barStarted = false;
  bool lastPickOk = false;

  Sprite* exShotName_ = nullptr;
  Sprite* spShotName_ = nullptr;
  Sprite* background1_ = nullptr;
  Sprite* exBackground_ = nullptr;
  Sprite* spBackground_ = nullptr;
  Sprite* confirmArrow_ = nullptr;
  Sprite* border_ = nullptr;
  Sprite* galleryCursor_ = nullptr;
  Sprite* noChapter_ = nullptr;
  Sprite* dexBar_ = nullptr;
  std::array<Sprite*, 4> slots_{};          // the four picks
  std::array<Sprite*, 4> recipeChapters_{};  // the gallery row's recipe
  std::array<Sprite*, kChapterKindCount + 1> stockNumbers_{};  // by kind
  std::array<Sprite*, kExShotCount + 1> exLocks_{};            // by EX number
  std::array<Sprite*, kPartnerCount + 1> spLocks_{};           // by partner number
  Sprite* tips_ = nullptr;
  Sprite* bar_ = nullptr;
  Sprite* bar2_ = nullptr;
};

EnginePtr<ComposeScreen> CreateComposeScreen();
