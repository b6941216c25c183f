// The gallery of what a new player must read at a glance: the status panel's
// labels, gauges apart from one another, and the menus' words where they
// mean something (the shop's columns, equip's bar frame, the compose page's
// timing bar, question and hints, the difficulty dialog, the heroine cards,
// the mode select's buttons). Each is kept in build/gallery/ and checked for
// what a program can see.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gallery/gallery_fixture.h"
#include "gallery/stage_cases.h"
#include "menus/advance_shop.h"
#include "menus/compose_screen.h"
#include "menus/equip_screen.h"
#include "menus/free_battle_select.h"
#include "menus/save_file.h"
#include "players/conductor/conductor_player.h"

namespace gallery {
namespace {

using Pixel = std::function<bool(Rgb)>;

// Word fills: white, the status panel's and the labels' gold.
bool White(Rgb c) { return std::min({c.r, c.g, c.b}) > 200; }
bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 150; }
bool Light(Rgb c) { return Luminance(c) > 0.5; }

class ReadableGalleryTest : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    StartDrawing(32);
  }

  // Taps a key and runs past the screens' repeat wait.
  static void Tap(const char* key) {
    tt::TapKey(key, tt::Frame());
    tt::RunFrames(12);
  }

  // Pixels of a kind in a box of the screen.
  static int Count(int x0, int y0, int x1, int y1, const Pixel& kind) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += kind(At(x, y));
    }
    return n;
  }

  // Rows of a box holding pixels of a kind, first to last: the height of the
  // words drawn in it.
  static int Rows(int x0, int y0, int x1, int y1, const Pixel& kind) {
    int first = -1, last = -1;
    for (int y = y0; y < y1; ++y) {
      if (Count(x0, y, x1, y + 1, kind) == 0) continue;
      if (first < 0) first = y;
      last = y;
    }
    return first < 0 ? 0 : last - first + 1;
  }

  // The height of the first letter of the words in a box: of a capital when
  // the words start with one.
  static int FirstLetterHeight(int x0, int y0, int x1, int y1, const Pixel& kind) {
    for (int x = x0; x < x1; ++x) {
      if (Count(x, y0, x + 1, y1, kind) > 0) return Rows(x, y0, std::min(x + 8, x1), y1, kind);
    }
    return 0;
  }

  // The height of the words of a picture shown alone on the black screen, in
  // its middle, inside its rim.
  int WordHeight(const char* image, int rim, const Pixel& kind) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite(image, 10);
    sprite->SetX(400);
    sprite->SetY(300);
    tt::RunFrames(1);
    const Box ink = Ink(ViewOf(sprite.Get()));
    const int height = Rows(static_cast<int>(ink.x0) + rim, static_cast<int>(ink.y0) + rim,
                            static_cast<int>(ink.x1) - rim, static_cast<int>(ink.y1) - rim, kind);
    sprite->Dispose();
    return height;
  }
};

// ---- the status panel ----------------------------------------------------------

// The labels read as tall as the gauges' (9 px): SCORE under the name, COMBO
// and the status icons' words 8 px or more.
TEST_F(ReadableGalleryTest, ThePanelsLabelsAreTallEnoughToRead) {
  StartPlay(32);
  g_playerCharacter = kCharConductor;
  g_conductorPartner = kPartnerNone;
  EnginePtr<StageFlow> flow = StageCaseNamed("soveta").create();
  CreateConductorPlayer();
  tt::RunFrames(5);
  Keep("hud_score_label");
  // Between the name (to y 18 of the panel) and the score's slot (from 32),
  // right of the face's badge; the panel's corner is at (5, 5).
  EXPECT_GE(Rows(45, 24, 101, 37, Gold), 8) << "SCORE";
  flow.Release();

  g_engine->SetResourceFile("db.qvt");
  EXPECT_GE(WordHeight("combo", 0, Gold), 8) << "COMBO";
  for (const char* icon : {"status_reverse_ui", "status_noshot_ui", "status_nograze_ui", "status_weak_ui",
                           "status_super_ui"}) {
    EXPECT_GE(WordHeight(icon, 3, White), 8) << icon;
  }
}

// Each gauge runs in a track of its own: between two gauges the frames of
// both tracks show, light against the dark tracks, so a gauge nearly empty
// still shows where it ends; and MP MAX stands clear of MAGIC.
TEST_F(ReadableGalleryTest, TheGaugesRunInTracksOfTheirOwn) {
  StartPlay(32);
  g_playerCharacter = kCharConductor;
  g_conductorPartner = kPartnerZeltana;
  EnginePtr<StageFlow> flow = StageCaseNamed("soveta").create();
  CreateConductorPlayer();
  tt::RunFrames(5);
  g_mp = g_mpMax;
  tt::RunFrames(2);
  Keep("hud_gauge_tracks");
  auto light = [](Rgb c) { return Luminance(c) > 0.35; };
  // The gauges' middle row; life ends at x 81, the shield at 159.
  for (const auto& [from, to] : {std::pair{81, 87}, std::pair{159, 166}}) {
    EXPECT_GE(Count(from, 592, to, 593, light), 2) << "no divider between x " << from << " and " << to;
  }
  ASSERT_TRUE(tt::SpritesByImage("mpmax").at(0).visible);
  // MAGIC's white letters end well before MP MAX's gold ones begin.
  int magicEnd = 0, maxStart = 800;
  for (int x = 150; x < 320; ++x) {
    if (Count(x, 566, x + 1, 590, White) > 0) magicEnd = std::max(magicEnd, x);
    if (Count(x, 566, x + 1, 590, Gold) > 0) maxStart = std::min(maxStart, x);
  }
  EXPECT_GE(maxStart - magicEnd, 16) << "MP MAX at x " << maxStart << " against MAGIC ending at x " << magicEnd;
  flow.Release();
}

// ---- equip, shop, compose --------------------------------------------------------

// The partner-points bar's frame shows whole above the bar with every row
// showing its not-obtained box: its top rim as full as its bottom one.
TEST_F(ReadableGalleryTest, EquipsLastBoxLeavesTheBarsFrameWhole) {
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<EquipScreen> equip = CreateEquipScreen();
  tt::RunFrames(12);
  Keep("equip_all_boxes");
  ASSERT_TRUE(ShownInkOf("cannot_equip_sp10").inkOnScreen > 0);
  const Rgb rim = At(250, 485);
  auto rimLike = [rim](Rgb c) { return Distance(c, rim) < 40; };
  const int top = Count(100, 468, 400, 470, rimLike), bottom = Count(100, 484, 400, 486, rimLike);
  EXPECT_GT(bottom, 500);
  EXPECT_GE(top, bottom * 95 / 100) << "the last row's box covers the bar's frame";
  equip.Release();
}

// The shop names its columns once above the rows, so no row prints a word
// that its state leaves without meaning: no "price" beside a hidden price (an
// item at level 5), no "bought" and "not yet" in every row of page 2.
TEST_F(ReadableGalleryTest, ShopColumnsAreNamedOnceAboveTheRows) {
  support::WriteSave({{kSavePoints, 500}, {kSaveLevelHp, 5}, {kSaveRecover, kRecoverMarker}});
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<AdvanceShopScreen> shop = CreateAdvanceShopScreen();
  tt::RunFrames(12);
  Keep("shop_page_1_level_5");
  ASSERT_EQ(ShownInkOf("advance_hp_cost").inkOnScreen, 0) << "the price of level 5 shows";
  // The HP row's price cell, left of where its number would end (x 175).
  EXPECT_LT(Count(36, 160, 176, 188, White), 12) << "a word beside the hidden price";
  EXPECT_GT(Count(120, 98, 190, 118, White), 15) << "no price column's name";
  Tap("right");
  Keep("shop_page_2_columns");
  for (const int y : {123, 226, 329, 432}) {
    // The row's band round its two cells (30 px at x 256 and 386), without
    // the cells and their frames.
    int words = 0;
    for (int py = y - 8; py < y + 50; ++py) {
      for (int px = 230; px < 450; ++px) {
        const bool cell = py >= y - 3 && py < y + 33 && ((px >= 253 && px < 289) || (px >= 383 && px < 419));
        words += !cell && White(At(px, py));
      }
    }
    EXPECT_LT(words, 12) << "the row at y " << y << " prints its states";
  }
  EXPECT_GT(Count(240, 98, 305, 118, White), 15) << "no bought column's name";
  EXPECT_GT(Count(365, 98, 440, 118, White), 15) << "no not-yet column's name";
  shop.Release();
}

// The compose page: on entry a hint in calm colours (nothing red before
// anything was tried), the dexterity's track seen at 0, no words about the
// timing bar while there is none; at the question, the question beside its
// yes and no; while the bar runs, its gold mark above it, none below.
TEST_F(ReadableGalleryTest, ComposeShowsEachWordWhereItMeansSomething) {
  support::WriteSave({{ChapterStockOffset(1), 8}, {kSaveComposeDex, 0}});
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<ComposeScreen> compose = CreateComposeScreen();
  tt::RunFrames(12);
  Keep("compose_on_entry");
  const Box hint = ShownInkOf("compose_no_chapter");
  ASSERT_GT(hint.inkOnScreen, 0);
  auto red = [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; };
  EXPECT_LT(Count(static_cast<int>(hint.x0), static_cast<int>(hint.y0), static_cast<int>(hint.x1),
                  static_cast<int>(hint.y1), red),
            10)
      << "the hint reads as an alarm";
  // The dexterity bar (240 x 12 at (60, 572)) is empty at 0: its track's
  // frame shows under where it would run.
  const Rgb rim = At(180, 585);
  EXPECT_GT(Luminance(rim), 0.3);
  EXPECT_GT(Count(60, 585, 300, 586, [rim](Rgb c) { return Distance(c, rim) < 40; }), 200) << "no dexterity track";
  // Nothing written where the timing bar runs, nor just under it.
  EXPECT_LT(Count(20, 260, 576, 370, White), 12) << "words about a bar that is not there";

  for (int pick = 0; pick < 5; ++pick) Tap("z");  // into the picks, four of chapter 1
  Keep("compose_question");
  ASSERT_TRUE(ShownInkOf("compose_confirm_arrow").inkOnScreen > 0);
  EXPECT_GT(Count(150, 538, 365, 564, White), 60) << "no question beside yes and no";

  tt::TapKey("z", tt::Frame());
  tt::RunFrames(4);
  Keep("compose_timing_bar");
  ASSERT_TRUE(ShownInkOf("composing_bar").inkOnScreen > 0);
  // The window's columns, from 90 % to 95 % of the bar (x 520 to 548).
  EXPECT_GT(Count(520, 268, 548, 288, Gold), 100) << "no gold mark above the bar";
  EXPECT_EQ(Count(520, 321, 548, 345, Gold), 0) << "the gold mark hangs below the bar";
  compose.Release();
}

// ---- the selects ------------------------------------------------------------------

// Free battle's difficulty dialog comes up beside the chosen character's
// portrait, not over its name.
TEST_F(ReadableGalleryTest, TheDifficultyDialogLeavesThePortraitsNameWhole) {
  support::WriteSave({{StageStateOffset(kStageSoveta), kStageStateClearedBoth}});
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<FreeBattleSelectScreen> select = CreateFreeBattleSelectScreen();
  tt::RunFrames(12);
  Tap("z");
  Tap("z");
  Keep("free_battle_difficulty");
  const Box dialog = ShownInkOf("difficulty_select_menu");
  ASSERT_GT(dialog.inkOnScreen, 0) << "no difficulty dialog";
  const Box bar = ShownInkOf("difficulty_select_bar");
  EXPECT_TRUE(bar.x0 >= dialog.x0 && bar.x1 <= dialog.x1) << "the cursor " << bar << " leaves the dialog " << dialog;
  EXPECT_EQ(PortraitsClearOf(dialog, "the dialog"), 1);
  select.Release();
}

// ---- the story and mode selects, through the main loop ----------------------------

TEST_F(ReadableGalleryTest, TheSelectScreensKeepTheirWordsWholeAndEven) {
  StartDrawing(32);
  g_engine->SetResourceFile("db.qvt");
  // The title, then the mode select through its six modes, then story.
  std::vector<std::vector<int>> heights(3);
  tt::TapKey("enter", 5);
  for (int step = 0; step < 6; ++step) {
    AtFrame(30 + 12 * step, [&heights] {
      // The chosen mode in the middle (280 x 100 at (400, 536)), its
      // neighbours either side (200 x 72 at (170, 536) and (630, 536)).
      heights[0].push_back(FirstLetterHeight(266, 492, 534, 580, White));
      heights[1].push_back(FirstLetterHeight(76, 506, 264, 566, Light));
      heights[2].push_back(FirstLetterHeight(536, 506, 724, 566, Light));
      if (heights[0].size() == 4) Keep("mode_select_compose");
    });
    tt::TapKey("right", 31 + 12 * step);
  }
  tt::TapKey("z", 110);  // six steps right: back on story
  AtFrame(160, [this] {
    Keep("heroine_cards");
    const Box conductor = ShownInkOf("heroine_conductor"), composer = ShownInkOf("heroine_composer");
    EXPECT_GE(conductor.x0, 10) << "the conductor's card touches the left edge";
    EXPECT_LE(composer.x1, 790) << "the composer's card touches the right edge";
  });
  tt::TapKey("z", 165);
  AtFrame(200, [] { Keep("difficulty_dialog"); });
  RunGameUntil(210);
  for (const auto& picture : heights) {
    ASSERT_EQ(picture.size(), 6u);
    const auto [low, high] = std::minmax_element(picture.begin(), picture.end());
    EXPECT_GT(*low, 8);
    EXPECT_LE(*high - *low, 2) << "the modes' names come in several sizes: " << ::testing::PrintToString(picture);
  }
}

}  // namespace
}  // namespace gallery
