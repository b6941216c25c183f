// Ormo's boss and what it sets down, on the real engine: the red-line dolls,
// the hell mark that clings to the player, the candle whose death drops a
// bullet on the player, the flower that blooms and scatters 120 bullets,
// and the boss's phases with their attacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/ormo/ormo_boss.h"
#include "stages/ormo/ormo_kinds.h"
#include "stages/ormo/ormo_marks.h"
#include "stages/ormo/ormo_red_line_doll.h"
#include "stages/ormo/ormo_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class OrmoBossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_ormoBossDead = 0;
    g_playerX = 400;
    g_playerY = 500;
  }

  static const tt::SpriteView* ByName(const std::vector<tt::SpriteView>& sprites, const std::string& name) {
    for (const tt::SpriteView& view : sprites) {
      if (view.name == name) return &view;
    }
    return nullptr;
  }

  static size_t Jewels() { return Count("jewel1") + Count("jewel10") + Count("jewel100"); }
};

// ---- red-line dolls -------------------------------------------------------------------

// It drifts 120 px/s for 2.5 s; from 3 s its two lines stand at it as enemy
// beams that stop the player's fire, grow to 400 % and fade away with it.
TEST_F(OrmoBossTest, RedLineDollsOpenTwoGrowingLinesThatFadeWithThem) {
  EnginePtr<OrmoRedLineDoll> dolls = CreateOrmoRedLineDoll({"red_line03", "red_line04"});
  const int start = tt::TimeMs();
  dolls->Spawn(400, 100, 0);
  std::vector<tt::SpriteView> sprites = tt::Sprites();
  ASSERT_NE(ByName(sprites, "red_line03"), nullptr);
  EXPECT_FALSE(ByName(sprites, "red_line03")->visible);
  EXPECT_EQ(Live("enemy_doll").at(0).Value(kPropHitPoints), 20000);

  StepUntil([] { return Live("red_line").at(0).visible; }, 3100);
  EXPECT_GT(tt::TimeMs() - start, 3000);
  const tt::SpriteView doll = Live("enemy_doll").at(0);
  EXPECT_NEAR(doll.y, 100 + 120 * 2.5f, 3);
  EXPECT_EQ(doll.x, 400);
  for (const tt::SpriteView& line : Live("red_line")) {
    EXPECT_TRUE(line.visible);
    EXPECT_EQ(line.x, doll.x);
    EXPECT_EQ(line.y, doll.y - 24);
    EXPECT_EQ(line.kind, kCollideEnemyBeam);
    EXPECT_EQ(line.Value(kPropDamage), 30);
    EXPECT_EQ(line.Value(kPropStatusEffect), kStatusNoShot);
    EXPECT_LT(line.scaleY, 10);
  }
  StepUntil([] { return Live("red_line").at(0).scaleY == 400; }, 2200);
  EXPECT_EQ(Live("red_line").at(1).scaleY, 400);
  StepUntil([] { return Count("enemy_doll") == 0; }, 1100);
  EXPECT_EQ(Count("red_line"), 0u);
  EXPECT_LT(tt::TimeMs() - start, 6100);
}

// Shot down it takes its lines with it and drops nothing.
TEST_F(OrmoBossTest, ARedLineDollShotDownTakesItsLinesAndDropsNothing) {
  EnginePtr<OrmoRedLineDoll> dolls = CreateOrmoRedLineDoll({"red_line01", "red_line02"});
  dolls->Spawn(400, 100, 1.0f);
  Step(200);
  ASSERT_EQ(Count("red_line"), 2u);
  tt::SpriteView doll = Live("enemy_doll").at(0);
  doll.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, doll.x, doll.y, 100);
  Step();
  EXPECT_EQ(Count("enemy_doll"), 0u);
  EXPECT_EQ(Count("red_line"), 0u);
  Step(5);
  EXPECT_EQ(Jewels(), 0u);
}

// ---- the hell mark --------------------------------------------------------------------

// Untouchable until it has shrunk to half (0.5 s); the graze area does not
// catch it, the core does: it then rides on the player, and so does the
// point it publishes.
TEST_F(OrmoBossTest, TheHellMarkShrinksThenClingsToThePlayersCore) {
  EnginePtr<OrmoHellMark> marks = CreateOrmoHellMark();
  marks->Spawn(300, 400, 0);
  tt::SpriteView mark = Live("hell_mark").at(0);
  EXPECT_EQ(mark.transparency, 100);
  EXPECT_EQ(mark.kind, kCollideNone);
  Step(20);
  EXPECT_EQ(Live("hell_mark").at(0).kind, kCollideNone);
  EXPECT_EQ(g_hellMarkX, 300);
  StepUntil([] { return Live("hell_mark").at(0).kind == kCollideEnemyBeam; }, 300);
  EXPECT_EQ(Live("hell_mark").at(0).scaleX, 50);

  EnginePtr<Sprite> graze = PlayerPiece(kCollideGraze, 300, 400);
  Step(2);
  EXPECT_EQ(Live("hell_mark").at(0).Value(kPropLocal60), 2);
  graze->Dispose();
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 300, 400, 0, 10);
  Step();
  EXPECT_EQ(Live("hell_mark").at(0).Value(kPropLocal60), 1);
  core->Dispose();
  g_playerX = 520;
  g_playerY = 310;
  Step(2);
  mark = Live("hell_mark").at(0);
  EXPECT_EQ(mark.x, 520);
  EXPECT_EQ(mark.y, 310);
  EXPECT_EQ(mark.kind, kCollideNone);
  EXPECT_EQ(g_hellMarkX, 520);
  StepUntil([] { return Count("hell_mark") == 0; }, 4500);
}

// ---- candles --------------------------------------------------------------------------

// Shootable once faded in; its death leaves one bullet right on the player
// and no jewel, even with the drop-up bought; left alone it goes within 5 s.
TEST_F(OrmoBossTest, ACandleShotDownDropsOneBulletOnThePlayerAndNoJewels) {
  EnginePtr<OrmoCandle> candles = CreateOrmoCandle();
  g_dropUpBought = kDropUpMarker;
  const int start = tt::TimeMs();
  candles->Spawn(200, 200, 0);
  candles->Spawn(600, 200, 0);
  EXPECT_EQ(Live("candle").at(0).kind, kCollideNone);
  EXPECT_EQ(Live("candle").at(0).Value(kPropStatusEffect), kStatusWeak);
  StepUntil([] { return Live("candle").at(0).kind == kCollideEnemyBody; }, 1100);
  EXPECT_EQ(Live("candle").at(0).transparency, 0);

  Live("candle").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 200, 200, 10);
  Step();
  EXPECT_EQ(Count("candle"), 1u);
  ASSERT_EQ(Count("ormo_ammo"), 1u);
  const tt::SpriteView bullet = Live("ormo_ammo").at(0);
  EXPECT_NEAR(bullet.y, 500, 1);
  EXPECT_EQ(bullet.x, 400);
  EXPECT_EQ(bullet.Value(kPropShotSpeed), 50);
  Step(3);
  EXPECT_EQ(Jewels(), 0u);
  g_dropUpBought = 0;

  // The one bullet has drifted off; the candle left alone makes none.
  StepUntil([] { return Count("candle") == 0; }, 4500);
  EXPECT_GT(tt::TimeMs() - start, 4900);
  EXPECT_EQ(Count("ormo_ammo"), 0u);
}

// ---- flowers --------------------------------------------------------------------------

// A bud at 1 % that blooms to 80 % within its first second, then, past
// 2 s, scatters 120 bullets once: a ring of 30 in frame 2 from the flower
// (the first straight down) and three fans of 30 in its own frame.
TEST_F(OrmoBossTest, AFlowerBloomsAndScattersItsHundredAndTwentyBulletsOnce) {
  EnginePtr<OrmoFlower> flowers = CreateOrmoFlower();
  const int start = tt::TimeMs();
  flowers->Spawn(400, 300, 0);
  tt::SpriteView flower = Live("ormo_flower").at(0);
  EXPECT_EQ(flower.scaleX, 1);
  EXPECT_EQ(flower.transparency, 100);
  EXPECT_EQ(flower.kind, kCollideNone);
  Step(63);
  flower = Live("ormo_flower").at(0);
  EXPECT_EQ(flower.scaleX, 80);
  EXPECT_EQ(flower.scaleY, 80);
  EXPECT_LE(flower.transparency, 1);

  StepUntil([] { return Count("ormo_flower_ammo") > 0; }, 1100);
  EXPECT_GT(tt::TimeMs() - start, 2000);
  const std::vector<tt::SpriteView> bullets = Live("ormo_flower_ammo");
  ASSERT_EQ(bullets.size(), 120u);
  EXPECT_EQ(bullets[0].angle, 0);
  EXPECT_EQ(bullets[0].frame, 2);
  EXPECT_EQ(bullets[0].x, 400);
  EXPECT_EQ(bullets[0].Value(kPropShotSpeed), 60);
  EXPECT_EQ(bullets[30].frame, flower.frame);
  EXPECT_EQ(bullets[30].Value(kPropShotSpeed), 80);
  EXPECT_NEAR(bullets[30].x, 400, 50.01);
  EXPECT_EQ(bullets[0].scaleX, 40);
  Step(60);
  EXPECT_EQ(Count("ormo_flower_ammo"), 120u);
  StepUntil([] { return Count("ormo_flower") == 0; }, 1700);
  EXPECT_LT(tt::TimeMs() - start, 4700);
}

// ---- the boss's bullets ------------------------------------------------------------------

// The red flash keeps its course above 6.28 in thousandths while its picture
// spins from a random turn at 0.4 rad/s, and flies on through the player;
// the bolt flies 2250 px/s through what it strikes; the spiral bullet bursts.
TEST_F(OrmoBossTest, TheBossBulletsKeepTheirCoursesAndTheirHitForms) {
  EnginePtr<KitShot> flashes = CreateKitShot(kOrmoRedFlashShot);
  EnginePtr<KitShot> bolts = CreateKitShot(kOrmoAmmo2Shot);
  EnginePtr<KitShot> ammo = CreateKitShot(kOrmoAmmoShot);
  flashes->Spawn(400, 300, -1.0f, 50.9f);
  flashes->Spawn(400, 300, 0, 50);
  bolts->Spawn(100, 100, 1.57f);
  ammo->Spawn(600, 300, 0, 70);
  std::vector<tt::SpriteView> red = Live("red_flash_ammo");
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(red[0].Value(kPropLocal76), 5280);
  EXPECT_EQ(red[0].Value(kPropShotSpeed), 50);
  EXPECT_EQ(red[1].Value(kPropLocal76), 6280);
  EXPECT_EQ(red[0].kind, kCollideEnemyBeam);
  EXPECT_NE(red[0].angle, red[1].angle);
  Step(10);
  const tt::SpriteView moved = Live("red_flash_ammo").at(0);
  EXPECT_NEAR(moved.x - 400, std::sin(5.28f) * 50 * 0.16f, 0.01);
  EXPECT_NEAR(moved.y - 300, std::cos(5.28f) * 50 * 0.16f, 0.01);
  EXPECT_NEAR(moved.angle - red[0].angle, 0.4f * 0.16f, 1e-4);
  EXPECT_EQ(Live("ormo_ammo2").at(0).scaleX, 70);
  EXPECT_NEAR(Live("ormo_ammo2").at(0).x, 100 + 2250 * 0.16f, 0.5);

  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, moved.x, moved.y, 0, 10);
  EnginePtr<Sprite> other = PlayerPiece(kCollidePlayerCore, 600, Live("ormo_ammo").at(0).y, 0, 10);
  Step();
  EXPECT_EQ(Count("red_flash_ammo"), 2u);
  EXPECT_EQ(Count("ormo_ammo"), 0u);
}

// ---- the boss -------------------------------------------------------------------------

// Phase 0 from 2 s: red-line dolls and its spiral pairs under the dolls'
// plate. Phase 1 after its pause: the hell mark on the player and, 3 s
// later, one bolt at it; the edge volleys. Phase 2: the red filter, frame 1,
// its plate, aimed bursts, flowers and candles. Its death clears its plates
// and filter, drops 999 in jewels and no partner item.
TEST_F(OrmoBossTest, ThePhasesBringTheirAttacksAndTheDeathClearsTheBossesSprites) {
  EnginePtr<OrmoBoss> boss = CreateOrmoBoss();
  EXPECT_TRUE(Logged("boss ormo initialized and started"));
  // As in play, the clock has run a while when the boss comes.
  Step(200);
  boss->Appear(400, -100);
  Step(125);
  EXPECT_EQ(Count("enemy_doll"), 0u);
  Step();
  EXPECT_EQ(Count("enemy_doll"), 1u);
  EXPECT_GE(Count("ormo_ammo"), 2u);
  std::vector<tt::SpriteView> sprites = tt::Sprites();
  EXPECT_TRUE(ByName(sprites, "ormo_doll_spname")->visible);
  EXPECT_FALSE(ByName(sprites, "ormo_red_filter")->visible);
  EXPECT_FALSE(ByName(sprites, "boss_hp_num")->visible);

  tt::SpriteView body = Live("enemy_boss_ormo").at(0);
  body.sprite->SetUserValue(kPropHitPoints, 350000 / 100 * 60);
  Step();
  sprites = tt::Sprites();
  EXPECT_FALSE(ByName(sprites, "ormo_doll_spname")->visible);
  EXPECT_EQ(ByName(sprites, "step_clear_filter")->layer, 3);
  Step(250);
  EXPECT_EQ(Count("hell_mark"), 0u);
  Step(2);
  ASSERT_EQ(Count("hell_mark"), 1u);
  EXPECT_EQ(Live("hell_mark").at(0).x, 400);
  EXPECT_EQ(Count("red_flash_ammo"), 4u);
  EXPECT_EQ(Count("ormo_ammo2"), 0u);
  StepUntil([] { return Count("ormo_ammo2") > 0; }, 3100);
  EXPECT_EQ(Count("ormo_ammo2"), 1u);
  Step(40);
  EXPECT_EQ(Count("ormo_ammo2"), 0u);  // long gone off screen; one per mark

  body.sprite->SetUserValue(kPropHitPoints, 350000 / 100 * 20);
  Step();
  sprites = tt::Sprites();
  EXPECT_TRUE(ByName(sprites, "ormo_red_filter")->visible);
  EXPECT_EQ(ByName(sprites, "ormo_red_filter")->layer, 99);
  EXPECT_TRUE(ByName(sprites, "ormo_spname")->visible);
  EXPECT_EQ(Live("enemy_boss_ormo").at(0).frame, 1);
  Step(252);
  EXPECT_EQ(Count("ormo_flower"), 1u);
  EXPECT_EQ(Count("candle"), 1u);
  // Ticks more than 80 ms apart (every 6th frame): the first 8 of 21 fire.
  auto aimed = [] {
    size_t n = 0;
    for (const tt::SpriteView& view : Live("red_flash_ammo")) n += view.Value(kPropShotSpeed) == 200 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(aimed(), 1u);
  Step(42);
  EXPECT_EQ(aimed(), 8u);
  Step(60);
  EXPECT_EQ(aimed(), 8u);

  body.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, body.sprite->GetX(), body.sprite->GetY(), 10);
  Step();
  EXPECT_EQ(g_ormoBossDead, 1);
  EXPECT_EQ(Count("jewel100"), 9u);
  Step();
  sprites = tt::Sprites();
  for (const char* gone : {"ormo_spname", "boss_ormo_ui", "boss_hp_bar"}) {
    EXPECT_EQ(ByName(sprites, gone), nullptr) << gone;
  }
  for (const char* kept : {"ormo_red_filter", "ormo_doll_spname"}) EXPECT_NE(ByName(sprites, kept), nullptr) << kept;
  EXPECT_EQ(Count("drop_item"), 0u);
}

}  // namespace
}  // namespace stage_test
