// The same ship flown by a partner character: its own partner number and
// magic base, no empty-partner mark, shots of its own look without the global
// modes, items that only score.
#include "players/partners/partner_player.h"
#include "player_fixture.h"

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

}  // namespace
}  // namespace playertest
