// Stage vexa's enemies on the real engine: the maids with vexa's numbers, the
// faller's band and its line-beam pairs, the wedge craft's volleys and its
// end above the top, and the sun trio's kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "stages/kit/enemies/maid_sprayer.h"
#include "stages/kit/enemies/sun_trio.h"
#include "stages/stage_fixture.h"
#include "stages/vexa/vexa_craft.h"
#include "stages/vexa/vexa_kinds.h"

namespace stage_test {
namespace {

constexpr float kDt = 0.016f;

class VexaEnemiesTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_playerX = 300;
    g_playerY = 550;
  }
};

// ---- maids ----------------------------------------------------------------------

// Spawned as wave 1's first: in at x 50 from above, standing at about y 75
// from 500 ms, spraying 30-damage bullets to the right from 1500 ms; killed,
// it leaves 88 in jewels and, with the composer, still no chapter item.
TEST_F(VexaEnemiesTest, AMaidStandsSpraysAndDropsItsWorthButNoItem) {
  g_playerCharacter = kCharComposer;
  EnginePtr<MaidSprayer> maids = CreateMaidSprayer(kVexaMaid, kVexaMaidShot);
  EXPECT_TRUE(Logged("vexa stage01 enemy02 initialized and started"));
  maids->Spawn(50, -50, 0, 500);
  const tt::SpriteView maid = Live("enemy_neko_maid").at(0);
  EXPECT_EQ(maid.Value(kPropHitPoints), 2500);
  EXPECT_EQ(maid.Value(kPropDamage), 40);
  EXPECT_EQ(maid.Value(kPropDropValue), 88);
  Step(93);  // 1488 ms
  EXPECT_NEAR(Live("enemy_neko_maid").at(0).y, -50 + 250 * kDt * 31, 0.01f);
  EXPECT_EQ(Count("ammo"), 0u);
  Step(2);
  ASSERT_EQ(Count("ammo"), 1u);
  const tt::SpriteView bullet = Live("ammo").at(0);
  EXPECT_EQ(bullet.Value(kPropDamage), 30);
  EXPECT_GE(bullet.angle, 1.07f);
  EXPECT_LE(bullet.angle, 2.07f);
  // Hit points below 1: the next contact kills it.
  Live("enemy_neko_maid").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, Live("enemy_neko_maid").at(0).x,
                                       Live("enemy_neko_maid").at(0).y, 10);
  Step();
  EXPECT_EQ(Count("enemy_neko_maid"), 0u);
  EXPECT_EQ(Count("jewel10"), 8u);
  EXPECT_EQ(Count("jewel1"), 8u);
  EXPECT_EQ(Count("drop_item"), 0u);
}

// ---- fallers ----------------------------------------------------------------------

struct FallerCase {
  int32_t difficulty;
  int minVolleys, maxVolleys;
};

class VexaFallerTest : public VexaEnemiesTest, public ::testing::WithParamInterface<FallerCase> {};

// It falls at 200 px/s, at 100 inside 100 < y < 500 showing frame 2, firing a
// fast beam down at the player and a slow one up on the first band frame and
// every 400 ms (600 on easy); then it falls on and goes below 650.
TEST_P(VexaFallerTest, SlowsThroughItsBandFiringBeamPairsAtThePlayer) {
  const FallerCase& c = GetParam();
  g_difficulty = c.difficulty;
  EnginePtr<VexaFaller> fallers = CreateVexaFaller();
  fallers->Spawn(300, -50);
  int volleys = 0;
  bool firstBandFrame = true;
  for (int frame = 0; frame < 600 && Count("enemy_bzt") > 0; ++frame) {
    const float before = Live("enemy_bzt").at(0).y;
    Step();
    if (Count("enemy_bzt") == 0) break;
    const tt::SpriteView body = Live("enemy_bzt").at(0);
    EXPECT_EQ(body.x, 300);
    const bool inBand = before > 100 && before < 500;
    EXPECT_NEAR(body.y - before, (inBand ? 100 : 200) * kDt, 0.01f) << before;
    if (inBand) {
      EXPECT_EQ(body.frame, 2);
    }
    const std::vector<tt::SpriteView> now = Fresh("bzt_line_beam");
    if (!now.empty()) {
      ASSERT_EQ(now.size(), 2u);
      EXPECT_TRUE(inBand);
      const tt::SpriteView& fast = now[0];
      const tt::SpriteView& slow = now[1];
      EXPECT_NEAR(fast.angle, 0, 1e-5);
      EXPECT_EQ(fast.Value(kPropShotSpeed), 150);
      EXPECT_NEAR(slow.angle, 3.14f, 1e-5);
      EXPECT_EQ(slow.Value(kPropShotSpeed), 100);
      EXPECT_EQ(fast.y, body.y - 10);
      EXPECT_EQ(fast.scaleY, 60);
      EXPECT_EQ(fast.Value(kPropDamage), 40);
      ++volleys;
    }
    if (inBand && firstBandFrame) {
      EXPECT_EQ(volleys, 1) << "fires on its first frame in the band";
      firstBandFrame = false;
    }
  }
  EXPECT_EQ(Count("enemy_bzt"), 0u);
  EXPECT_GE(volleys, c.minVolleys);
  EXPECT_LE(volleys, c.maxVolleys);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, VexaFallerTest,
                         ::testing::Values(FallerCase{kDifficultyStandard, 9, 10}, FallerCase{kDifficultyEasy, 6, 7}));

// Level with the player it fires nothing, but its interval starts again.
TEST_F(VexaEnemiesTest, AFallerLevelWithThePlayerHoldsItsFire) {
  EnginePtr<VexaFaller> fallers = CreateVexaFaller();
  fallers->Spawn(300, 300);
  Step(25);  // 400 ms: not yet due
  EXPECT_EQ(Count("bzt_line_beam"), 0u);
  // Where its next step takes it, as the craft computes it.
  g_playerY = Live("enemy_bzt").at(0).y + std::sin(0.0f + 1.57f) * kDt * 100.0f;
  Step();
  EXPECT_EQ(Count("bzt_line_beam"), 0u);
  g_playerY = 550;
  Step(25);
  EXPECT_EQ(Count("bzt_line_beam"), 0u);
  Step();
  EXPECT_EQ(Count("bzt_line_beam"), 2u);
}

// ---- wedge crafts ---------------------------------------------------------------

// Every volley: sixteen bullets at the craft, rows of 7, 5, 3 and 1 at 150,
// 120, 90 and 60 px/s about one heading, 0.1047 rad apart.
TEST_F(VexaEnemiesTest, AWedgeIsSixteenBulletsInFourRowsAboutOneHeading) {
  EnginePtr<VexaWedgeCraft> wedges = CreateVexaWedgeCraft();
  wedges->Spawn(0, -50, 1);
  Step(94);  // 1504 ms
  ASSERT_EQ(Count("ammo"), 16u);
  const tt::SpriteView craft = Live("enemy_bzt").at(0);
  EXPECT_NEAR(craft.x, 200 * kDt * 94, 0.05f);
  EXPECT_NEAR(craft.y, -50 + 200 * kDt * 94, 0.05f);
  std::map<int, std::vector<float>> rows;
  const std::vector<tt::SpriteView> bullets = Live("ammo");
  const float heading = bullets.front().angle;
  for (const tt::SpriteView& bullet : bullets) {
    EXPECT_EQ(bullet.x, craft.x);
    EXPECT_EQ(bullet.y, craft.y);
    EXPECT_EQ(bullet.scaleX, 45);
    EXPECT_EQ(bullet.scaleY, 70);
    EXPECT_EQ(bullet.Value(kPropDamage), 30);
    rows[bullet.Value(kPropShotSpeed)].push_back(std::round((bullet.angle - heading) / 0.10466667f));
  }
  const std::map<int, std::vector<float>> expected = {
      {150, {-3, -2, -1, 0, 1, 2, 3}}, {120, {-2, -1, 0, 1, 2}}, {90, {-1, 0, 1}}, {60, {0}}};
  for (auto& [speed, offsets] : rows) std::sort(offsets.begin(), offsets.end());
  EXPECT_EQ(rows, expected);
}

// Flying up from a bottom corner it leaves through the top and lives on
// above the screen, its volleys still coming: nothing bounds it there.
TEST_F(VexaEnemiesTest, ACraftFlyingUpLivesOnAboveTheScreen) {
  EnginePtr<VexaWedgeCraft> wedges = CreateVexaWedgeCraft();
  wedges->Spawn(0, -50, 2);
  EXPECT_EQ(Live("enemy_bzt").at(0).y, 650);
  Step(400);
  ASSERT_EQ(Count("enemy_bzt"), 1u);
  EXPECT_NEAR(Live("enemy_bzt").at(0).y, 650 - 400 * 200 * kDt, 0.5f);
  EXPECT_LT(Live("enemy_bzt").at(0).screenY, -100);
}

// ---- sun trios ----------------------------------------------------------------------

// Three bodies of vexa's kind, exactly one of them armed with its volleys.
TEST_F(VexaEnemiesTest, ATrioIsThreeBodiesOfWhichOneFires) {
  EnginePtr<SunTrio> trios = CreateSunTrio(kVexaSunTrio, kVexaTrioRoute, kVexaSunShot);
  trios->Spawn(-50, 450);
  int armed = 0;
  for (const char* look : {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"}) {
    const tt::SpriteView body = Live(look).at(0);
    EXPECT_EQ(body.layer, 39);
    EXPECT_EQ(body.Value(kPropHitPoints), 1500);
    EXPECT_EQ(body.Value(kPropDamage), 25);
    EXPECT_EQ(body.Value(kPropDropValue), 80);
    armed += body.Value(kPropLocal60) == 3 ? 1 : 0;
  }
  EXPECT_EQ(armed, 1);
  Step(126);  // 2016 ms
  EXPECT_EQ(Count("enemy_bztsun_ammo"), 45u);
}

}  // namespace
}  // namespace stage_test
