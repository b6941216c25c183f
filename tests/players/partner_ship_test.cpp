// The same ship flown by a partner character: its own partner number and
// magic base, no empty-partner mark, shots of its own look without the global
// modes, items that only score.
#include <set>

#include "player_fixture.h"
#include "players/partners/partner_player.h"

namespace playertest {
namespace {

class PartnerShipTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The partners' own pictures come with their classes.
    checkResources_ = false;
  }
};

TEST_F(PartnerShipTest, ALiruneShipFliesWithItsOwnValues) {
  g_levelMp = 2;
  g_composerPartner = 0;
  ASSERT_TRUE(CreatePartnerPlayer(76));
  Run(2);
  EXPECT_EQ(g_mpMax, 150 - 20);
  EXPECT_EQ(Images("p_lirune_q").size(), 1u);
  EXPECT_EQ(Named("ui").image, "p_lirune_ui");
  EXPECT_TRUE(Images("no_equip").empty());

  // Items only score; the money item leaves the shots as they are.
  const tt::SpriteView ship = Images("p_lirune_q")[0];
  Spawn(kItemImage, kCollideItem, ship.x, ship.y, {{kPropItemScore, 40}, {kPropItemType, 3}});
  Spawn(kItemImage, kCollideItem, ship.x, ship.y, {{kPropItemScore, 60}, {kPropItemType, kItemMoney}});
  Run(1);
  EXPECT_EQ(g_score, 100);
  EXPECT_EQ(g_chapterItems[3], 0);
  EXPECT_FALSE(g_moneyShotMode);

  g_moneyShotMode = true;
  g_lineBeamMode = true;
  tt::PressKey("z", tt::Frame());
  RunUntil([] { return !SoundsOf("player_fire_sound").empty(); });
  const auto shots = Images("p_lirune_shot");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].layer, 43);
  EXPECT_EQ(shots[0].Value(kPropDamage), 200);
  EXPECT_FALSE(g_radarActive) << "the line beams are not this ship's";

  // Its own partner: the special needs no equipped one.
  g_mp = g_mpMax;
  tt::PressKey("v", tt::Frame());
  RunUntil([] { return !g_controlsEnabled; }, 300);
  EXPECT_FALSE(g_controlsEnabled);
  EXPECT_EQ(g_mp, 0);
}

// Volleys in one second of Z held in a shot type (0 spread, 1 focused).
int VolleysInASecond(int32_t code, int shotType) {
  EXPECT_TRUE(CreatePartnerPlayer(code));
  tt::RunFrames(40);
  if (shotType == 1) {
    tt::TapKey("c", tt::Frame());
    tt::RunFrames(2);
  }
  const size_t before = SoundsOf("player_fire_sound").size();
  tt::PressKey("z", tt::Frame());
  tt::RunFrames(1000 / 16);
  return static_cast<int>(SoundsOf("player_fire_sound").size() - before);
}

// The spread type fires every 100 ms; the focused type at the character's
// own pace: 70 ms, or 100 ms again for pirela, brevalt, dorvia and kirrow.
TEST_F(PartnerShipTest, TheFocusedTypeFiresAtTheCharactersPace) {
  const std::set<int32_t> everyHundredMs = {74, 75, 79, 80};
  for (int32_t code = 72; code <= 81; ++code) {
    SCOPED_TRACE(code);
    Restart({});
    const int spread = VolleysInASecond(code, 0);
    Restart({});
    const int focused = VolleysInASecond(code, 1);
    EXPECT_EQ(spread, 9);  // one at once, then one in every seventh 16 ms frame
    // One at once, then one in every fifth frame at 70 ms.
    EXPECT_EQ(focused, everyHundredMs.count(code) != 0 ? spread : 13);
  }
}

}  // namespace
}  // namespace playertest
