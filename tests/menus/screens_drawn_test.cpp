// The shop, equip and compose screens as drawn: every picture is in the
// resource database, and markers and bars stand where their values put them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "compose_scenario.h"
#include "menus/save_file.h"

namespace menus_test {
namespace {

struct Rgb {
  int r, g, b;
};

using Pixels = std::map<std::pair<int, int>, Rgb>;

class DrawnTest : public ComposeTest {
 protected:
  // At `frame`, the picture the passes before it drew: kept as `name`.png in
  // the directory BRISVALE2_SCREENSHOTS names (when set), and the colours at
  // the points of `pixels`.
  void Picture(int frame, const std::string& name, Pixels& pixels) {
    AtFrame(frame, [name, &pixels] {
      const std::filesystem::path path = std::filesystem::current_path() / (name + ".png");
      EXPECT_TRUE(tt::SaveScreenshot(path.string())) << name;
      if (const char* keep = std::getenv("BRISVALE2_SCREENSHOTS"); keep != nullptr && *keep != 0) {
        std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
      for (auto& [at, colour] : pixels) {
        const uint32_t rgb = tt::PixelAt(at.first, at.second);
        colour = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
      }
    });
  }

  void ExpectNothingMissing() {
    EXPECT_TRUE(tt::MissingResources().empty()) << ::testing::PrintToString(tt::MissingResources());
  }
};

// The backgrounds are dark violet; the markers gold, the bars green and blue.
bool Gold(Rgb c) { return c.r > c.b + 60 && c.g > c.b; }
bool Green(Rgb c) { return c.g > c.r + 50 && c.g > c.b + 30; }
bool Blue(Rgb c) { return c.b > c.r + 50 && c.b > 150; }
bool Pink(Rgb c) { return c.r > 200 && c.b > 160 && c.g < c.r - 50; }

TEST_F(DrawnTest, ShopPages) {
  UseFrameStep(400, true);
  support::WriteSave({{kSavePoints, 25}, {kSaveLevelHp, 2}, {kSaveRecover, kRecoverMarker}});
  KeyPlan keys = Open(kShopRoute);
  // hp at level 2: its marker on the second slot of its row, not the first.
  Pixels page1 = {{{305, 127}, {}}, {{271, 127}, {}}};
  // recover bought: its marker on "bought", not on "not yet".
  Pixels page2 = {{{271, 230}, {}}, {{401, 230}, {}}};
  Picture(keys.Next(), "shop_page1", page1);
  keys.Tap("right");
  keys.Tap("down");
  Picture(keys.Next() + 1, "shop_page2", page2);
  RunGameUntil(keys.Next() + 2);

  EXPECT_TRUE(Gold(page1[{305, 127}]));
  EXPECT_FALSE(Gold(page1[{271, 127}]));
  EXPECT_TRUE(Gold(page2[{271, 230}]));
  EXPECT_FALSE(Gold(page2[{401, 230}]));
  ExpectNothingMissing();
}

TEST_F(DrawnTest, EquipPages) {
  UseFrameStep(400, true);
  support::WriteSave({{SpShotOffset(1), 1}, {PartnerPointsOffset(1), 600}, {ExShotOffset(4), 1},
                      {kSaveConductorPartner, 1}, {kSaveEquippedExShot, 4}});
  KeyPlan keys = Open(kEquipRoute);
  // Zeltana's points are half her cap: the bar from x 100 ends at 250.
  Pixels page1 = {{{200, 477}, {}}, {{300, 477}, {}}};
  Pixels page2;
  Picture(keys.Next(), "equip_page1", page1);
  keys.Tap("right");
  Picture(keys.Next(), "equip_page2", page2);
  RunGameUntil(keys.Next() + 1);

  EXPECT_TRUE(Green(page1[{200, 477}]));
  EXPECT_FALSE(Green(page1[{300, 477}]));
  ExpectNothingMissing();
}

TEST_F(DrawnTest, ComposePagesAndGalleries) {
  UseFrameStep(kFrameMs, true);
  WriteStock({{ExShotOffset(1), 1}, {PartnerItemOffset(2), 1}});
  KeyPlan keys = Open(kComposeRoute);
  Pixels top, question, ex, sp;
  Picture(keys.Next(), "compose_top", top);
  PickRecipe(keys, 4444);
  Picture(keys.Next(), "compose_question", question);
  const int confirm = keys.Tap("z");
  // Half way through the 3000 ms bar it reaches x 20 + 278; the window mark
  // stands from x 520, on the bar's top edge.
  Pixels running = {{{200, 304}, {}}, {{400, 304}, {}}, {{524, 278}, {}}};
  Picture(After(confirm, 1500) + 1, "compose_bar", running);
  keys.At(After(confirm, 3100));
  keys.Tap("z");  // back from the failed page
  keys.Tap("right");
  Picture(keys.Next(), "compose_gallery_ex", ex);
  keys.Tap("right");
  keys.Tap("down");
  Picture(keys.Next(), "compose_gallery_sp", sp);
  RunGameUntil(keys.Next() + 1);

  EXPECT_TRUE(Blue(running[{200, 304}]));
  EXPECT_FALSE(Blue(running[{400, 304}]));
  EXPECT_TRUE(Gold(running[{524, 278}]));
  ExpectNothingMissing();
}

// A dexterity stored below 0 turns its bar over: it reaches left of its
// place instead of right. The lowest one stretches the bar's picture far
// past the screen, and it is drawn all the same.
TEST_F(DrawnTest, ANegativeDexterityBarReachesLeft) {
  for (const int32_t dexterity : {20, -20, INT32_MIN}) {
    SCOPED_TRACE(dexterity);
    UseFrameStep(kFrameMs, true);
    WriteStock({{kSaveComposeDex, dexterity}});
    KeyPlan keys = Open(kComposeRoute);
    Pixels top = {{{36, 578}, {}}, {{84, 578}, {}}};
    Picture(keys.Next(), "compose_dexterity_" + std::to_string(dexterity), top);
    RunGameUntil(keys.Next() + 1);

    if (dexterity != INT32_MIN) {
      EXPECT_EQ(Pink(top[{36, 578}]), dexterity < 0);
      EXPECT_EQ(Pink(top[{84, 578}]), dexterity > 0);
    }
    ExpectNothingMissing();
  }
}

}  // namespace
}  // namespace menus_test
