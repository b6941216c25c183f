// The gallery of the screens between stages: the shop's two pages, equip,
// compose and its two gallery pages, the free-battle select, and the cut-in
// of every partner flown as the player. Each is kept in build/gallery/ and
// checked for what a program can see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/gallery_fixture.h"
#include "menus/advance_shop.h"
#include "menus/compose_screen.h"
#include "menus/equip_screen.h"
#include "menus/free_battle_select.h"
#include "menus/save_file.h"
#include "players/partners/partner_player.h"
#include "stages/soveta/soveta_stage_flow.h"

namespace gallery {
namespace {

class ScreenGalleryTest : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    StartDrawing(32);
    g_engine->SetResourceFile("db.qvt");
  }

  // Taps a key and runs past the screens' repeat wait.
  static void Tap(const char* key) {
    tt::TapKey(key, tt::Frame());
    tt::RunFrames(12);
  }

  // Every shown sprite's picture on the screen, whole.
  void ExpectAllOnScreen(const std::string& screen) {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (!view.visible || view.transparency >= 99.8f || !view.text.empty()) continue;
      const Box ink = Ink(view);
      if (!ink.Empty()) {
        EXPECT_TRUE(ink.Inside(800, 600)) << screen << ": " << view.name << " " << ink;
      }
    }
  }

  // Light pixels in a box of the screen.
  static int Light(int x0, int y0, int x1, int y1, double over) {
    int light = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) light += Luminance(At(x, y)) > over;
    }
    return light;
  }
};

// Page 2 of the shop: every marker has one look; the column it stands in
// tells bought from not yet.
TEST_F(ScreenGalleryTest, ShopPagesMarkWhatWasBoughtByItsColumn) {
  support::WriteSave({{kSavePoints, 500}, {kSaveLevelHp, 2}, {kSaveRecover, kRecoverMarker}});
  EnginePtr<AdvanceShopScreen> shop = CreateAdvanceShopScreen();
  tt::RunFrames(12);
  Keep("shop_page_1");
  ExpectAllOnScreen("shop page 1");
  Tap("right");
  Keep("shop_page_2");
  ExpectAllOnScreen("shop page 2");
  auto inner = [](const tt::SpriteView& v) {
    const int x = static_cast<int>(v.screenX), y = static_cast<int>(v.screenY);
    return Light(x + 6, y + 6, x + 24, y + 24, 0.6);
  };
  const tt::SpriteView recover = tt::SpritesByImage("advance_lv").at(7);
  ASSERT_EQ(recover.name, "advance_lv_recover");
  const int bought = inner(recover);
  EXPECT_GT(bought, 10);
  for (const int i : {6, 8, 9}) {
    const tt::SpriteView marker = tt::SpritesByImage("advance_lv").at(static_cast<size_t>(i));
    EXPECT_NEAR(inner(marker), bought, 3) << marker.name << " looks unlike the bought one";
    EXPECT_EQ(marker.screenX - recover.screenX, 130) << marker.name << " outside the not-yet column";
  }
  shop.Release();
}

// Equip: the partner-points bar runs in a framed track, seen even empty.
TEST_F(ScreenGalleryTest, EquipFramesThePartnerPointsBar) {
  EnginePtr<EquipScreen> equip = CreateEquipScreen();
  tt::RunFrames(12);
  Keep("equip");
  ExpectAllOnScreen("equip");
  const tt::SpriteView bar = tt::SpritesByImage("dex_bar").at(0);
  const int x = static_cast<int>(bar.screenX), y = static_cast<int>(bar.screenY);
  // The track's rim just under the bar's 14 rows, along its 300 columns
  // (the last row's mark may cover the upper rim).
  EXPECT_GT(Light(x, y + 14, x + 300, y + 16, 0.4), 400) << "no track under the bar";
  Tap("right");
  Keep("equip_page_2");
  ExpectAllOnScreen("equip page 2");
  equip.Release();
}

TEST_F(ScreenGalleryTest, ComposeAndItsGalleryPages) {
  EnginePtr<ComposeScreen> compose = CreateComposeScreen();
  tt::RunFrames(12);
  Keep("compose");
  ExpectAllOnScreen("compose");
  Tap("right");
  Keep("compose_gallery_ex_shots");
  ExpectAllOnScreen("the EX shots' gallery");
  Tap("right");
  Keep("compose_gallery_special_shots");
  ExpectAllOnScreen("the special shots' gallery");
  compose.Release();
}

// Free battle: the character grid, then the stage grid, whose fourth column
// stays clear of the chosen character's portrait.
TEST_F(ScreenGalleryTest, FreeBattleGridsStandClearOfThePortrait) {
  EnginePtr<FreeBattleSelectScreen> select = CreateFreeBattleSelectScreen();
  tt::RunFrames(12);
  Keep("free_battle_characters");
  ExpectAllOnScreen("the character grid");
  Tap("z");
  Keep("free_battle_stages");
  ExpectAllOnScreen("the stage grid");
  const Box grid = ShownInkOf("freebattle_enemy");
  ASSERT_GT(grid.inkOnScreen, 0) << "no stage grid";
  EXPECT_EQ(PortraitsClearOf(grid, "the stage grid"), 1);
  select.Release();
}

// ---- every partner's cut-in, the partner flown as the player ----------------------

// By partner number.
const char* const kPartnerNames[] = {"",       "zeltana", "soveta", "pirela", "brevalt", "lirune",
                                     "vessa", "korrin",  "dorvia", "kirrow", "drovain"};

class PartnerCutInTest : public GalleryTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PartnerCutInTest, TheCutInShowsItsPortraitWithinTheLetterbox) {
  const int32_t partner = GetParam();
  StartPlay(32);
  g_playerCharacter = kCharPartnerBase + partner;
  EnginePtr<SovetaStageFlow> flow = CreateSovetaStageFlow();
  CreatePartnerPlayer(g_playerCharacter);
  tt::RunFrames(100);  // past the pause before a first special
  g_mp = g_mpMax;
  tt::TapKey("v", tt::Frame());
  // Her portrait, or its second version where she has one.
  const std::string prefix = std::string("p_") + kPartnerNames[partner] + "_cut";
  auto portrait = [&prefix] {
    std::vector<tt::SpriteView> views;
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image.rfind(prefix, 0) == 0) views.push_back(view);
    }
    return views;
  };
  for (int guard = 0; guard < 5 && portrait().empty(); ++guard) tt::RunFrames(1);
  ASSERT_FALSE(portrait().empty()) << "no cut-in";
  for (int guard = 0; guard < 200 && portrait().at(0).x < 400; ++guard) tt::RunFrames(1);
  tt::RunFrames(3);
  Keep(std::string("cut_in_") + kPartnerNames[partner]);
  ASSERT_FALSE(portrait().empty());
  const Box face = Ink(portrait().at(0));
  EXPECT_GT(face.inkOnScreen, 10000) << "the portrait hardly shows";
  // The letterbox's bars, black edge to edge at the very top and bottom.
  for (const int y : {1, 598}) {
    EXPECT_LT(Luminance(At(0, y)), 0.01) << "y " << y;
    EXPECT_LT(Luminance(At(799, y)), 0.01) << "y " << y;
  }
  flow.Release();
}

INSTANTIATE_TEST_SUITE_P(Partners, PartnerCutInTest, ::testing::Range(1, kPartnerCount + 1),
                         [](const auto& info) { return std::string(kPartnerNames[info.param]); });

}  // namespace
}  // namespace gallery
