// The shared components on the real engine: the shield's recharge, bubble and
// counter shots, the graze area's magic, the radar's homing angle and the
// quake blast.
#include <cmath>

#include "engine/factory.h"
#include "player_fixture.h"
#include "players/quake.h"
#include "players/shield.h"

namespace playertest {
namespace {

class ShieldTest : public PlayerTest {};

TEST_F(ShieldTest, XRaisesTheShieldOnceDurationAndRechargeHavePassed) {
  struct Case {
    int32_t level;
    int firstRaiseMs;  // the first frame more than 3000 + recharge after the start
  };
  for (const Case& c : {Case{0, 13008}, Case{3, 10912}, Case{5, 9504}}) {
    SCOPED_TRACE(c.level);
    Restart({});
    g_levelShield = c.level;
    StartPlayer();
    Hold("x");
    RunUntil([] { return !SoundsOf("shield_sound").empty(); }, 1000);
    ASSERT_EQ(SoundsOf("shield_sound").size(), 1u);
    EXPECT_EQ(TimeOf(SoundsOf("shield_sound")[0]), c.firstRaiseMs);
    EXPECT_EQ(SoundsOf("shield_sound")[0].channel, 5);
    ASSERT_EQ(CountImage("p_zeltana_shield"), 1u);
    // Held on, X raises nothing more until the next recharge is over.
    const int recharge = 10000 - 700 * c.level;
    RunUntil([&] { return tt::TimeMs() + 16 > c.firstRaiseMs + 3000 + recharge; });
    EXPECT_EQ(SoundsOf("shield_sound").size(), 1u);
    Run(1);
    EXPECT_EQ(SoundsOf("shield_sound").size(), 2u);
  }
}

TEST_F(ShieldTest, TheGaugeDrainsWhileTheShieldIsUpAndRefillsOverTheRecharge) {
  StartPlayer();
  Run(1);
  EXPECT_FLOAT_EQ(Named("green_bar").scaleX, -29) << "(16 − 3000) × 100 / 10000";
  RunUntil([] { return tt::TimeMs() >= 8000; });
  EXPECT_FLOAT_EQ(Named("green_bar").scaleX, 50);
  RunUntil([] { return tt::TimeMs() >= 13008; });
  EXPECT_FLOAT_EQ(Named("green_bar").scaleX, 100) << "capped";
  Hold("x");
  Run(1);  // raised at 13024
  EXPECT_FLOAT_EQ(Named("green_bar").scaleX, 100);
  Let("x");
  RunUntil([] { return tt::TimeMs() >= 13024 + 1500; });
  EXPECT_FLOAT_EQ(Named("green_bar").scaleX, 49) << "1496 ms left of 3000";
  RunUntil([] { return tt::TimeMs() >= 13024 + 3000 + 5008; });
  EXPECT_FLOAT_EQ(Named("green_bar").scaleX, 50) << "half recharged";
}

TEST_F(ShieldTest, TheBubbleFollowsThePlayerGrowsHoldsAndShrinksAway) {
  EnginePtr<Shield> shield = CreateShield(kHeroineShots);
  g_playerX = 300;
  g_playerY = 400;
  shield->Start(100, 100, 0);
  const auto bubble = [] { return Images("p_zeltana_shield"); };
  ASSERT_EQ(bubble().size(), 1u);
  EXPECT_FLOAT_EQ(bubble()[0].scaleX, 1);
  EXPECT_FLOAT_EQ(bubble()[0].transparency, 50);
  EXPECT_EQ(bubble()[0].kind, kCollideShield);
  EXPECT_EQ(EmittersOf("shield_sp").size(), 1u);
  Run(1);
  EXPECT_FLOAT_EQ(bubble()[0].x, 300);
  EXPECT_FLOAT_EQ(bubble()[0].y, 400);
  EXPECT_FLOAT_EQ(bubble()[0].scaleX, 9);
  Run(11);
  EXPECT_FLOAT_EQ(bubble()[0].scaleX, 97);
  Run(1);
  EXPECT_FLOAT_EQ(bubble()[0].scaleX, 100);
  RunUntil([] { return tt::TimeMs() >= 3000; });
  EXPECT_FLOAT_EQ(bubble()[0].scaleX, 92) << "shrinking from 3000 ms";
  Run(10);
  EXPECT_FLOAT_EQ(bubble()[0].scaleX, 12);
  Run(1);
  EXPECT_TRUE(bubble().empty()) << "below 10";
}

TEST_F(ShieldTest, BulletsTouchingTheBubbleBecomeCounterShots) {
  struct Case {
    const char* what;
    const ShotLook& look;
    int32_t counterLevel;
    bool money, beam;
    const char* image;
    int layer;
    int damage;
    float scale;
  };
  const ShotLook& lirune = PartnerCharacter(kPartnerLirune)->shots;
  const Case cases[] = {
      {"level 0", kHeroineShots, 0, false, false, "p_pirela_shot", 42, 1000, 75},
      {"level 3", kHeroineShots, 3, false, false, "p_pirela_shot", 42, 1300, 75},
      {"level 5", kHeroineShots, 5, false, false, "p_pirela_shot", 42, 1500, 75},
      {"money", kHeroineShots, 5, true, false, "p_brevalt_money", 42, 450, 100},
      {"line beam", kHeroineShots, 5, false, true, "pirela_line_beam", 42, 500, 80},
      // A partner's counter shots are its own shots, on its layer.
      {"lirune", lirune, 5, false, false, "p_lirune_shot", 43, 1500, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    g_levelCounter = c.counterLevel;
    g_levelShot = 5;
    g_partnerPoints = 400;
    g_moneyShotMode = c.money;
    g_lineBeamMode = c.beam;
    g_playerX = 400;
    g_playerY = 300;
    EnginePtr<Shield> shield = CreateShield(c.look);
    shield->Start(400, 300, 0);
    Run(14);  // fully open
    EnginePtr<Sprite> bullet = Spawn(kBulletImage, kCollideEnemyShot, 400, 260);
    EnginePtr<Sprite> beam = Spawn(kBulletImage, kCollideEnemyBeam, 420, 300);
    EnginePtr<Sprite> body = Spawn(kBodyImage, kCollideEnemyBody, 380, 300);
    Run(1);
    EXPECT_EQ(bullet->IsAlive(), 0) << "reflected";
    EXPECT_EQ(beam->IsAlive(), VARIANT_TRUE) << "beams pass";
    EXPECT_EQ(body->IsAlive(), VARIANT_TRUE) << "bodies pass";
    const auto counters = Images(c.image);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_FLOAT_EQ(counters[0].x, 400);
    EXPECT_FLOAT_EQ(counters[0].y, 260);
    EXPECT_EQ(counters[0].Value(kPropDamage), c.damage);
    EXPECT_FLOAT_EQ(counters[0].scaleX, c.scale);
    EXPECT_EQ(counters[0].layer, c.layer);
    EXPECT_EQ(counters[0].kind, kCollidePlayerShot);
    EXPECT_EQ(EmittersOf("shield_round").size(), 1u);
  }
}

TEST_F(ShieldTest, ABulletFromAboveIsSentBackUp) {
  g_playerX = 400;
  g_playerY = 300;
  EnginePtr<Shield> shield = CreateShield(kHeroineShots);
  shield->Start(400, 300, 0);
  Run(14);
  Spawn(kBulletImage, kCollideEnemyShot, 400, 260);
  Run(1);
  const float y = Images("p_pirela_shot").at(0).y;
  Run(3);
  EXPECT_LT(Images("p_pirela_shot").at(0).y, y - 40);
}

class GrazeTest : public PlayerTest {
 protected:
  // A bullet beside the core: inside the graze area (radius 11), outside the
  // core (radius 4); the bullet's own radius is 10.
  static EnginePtr<Sprite> Brush(float dx = 17) {
    const tt::SpriteView ship = Ship();
    return Spawn(kBulletImage, kCollideEnemyShot, ship.x + dx, ship.y);
  }
};

TEST_F(GrazeTest, GrazingPaysOneMagicPointAtMostEvery50Ms) {
  struct Case {
    int frameMs;
    int frames;  // frames of contact
    int mp;
  };
  const Case cases[] = {
      {16, 1, 1},              // the first contact pays at once
      {16, 4, 1},              // 16, 32 and 48 ms later: not more than 50
      {16, 5, 2},              // 64 ms later
      {16, 9, 3}, {10, 6, 1},  // 50 ms is not enough
      {10, 7, 2},              // 60 ms
      {25, 7, 3}, {51, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameMs << " ms × " << c.frames);
    tt::Options options;
    options.frameMs = c.frameMs;
    Restart(options);
    StartPlayer();
    Run(10);  // the area is on the ship, the clock well past 50 ms
    EnginePtr<Sprite> bullet = Brush();
    Run(c.frames);
    EXPECT_EQ(g_mp, c.mp);
    EXPECT_EQ(HitGauge(), 100) << "the core was not touched";
    EXPECT_EQ(bullet->IsAlive(), VARIANT_TRUE) << "grazing removes nothing";
  }
}

TEST_F(GrazeTest, TwoBulletsInOneFramePayOnce) {
  StartPlayer();
  Run(10);
  EnginePtr<Sprite> one = Brush(17);
  EnginePtr<Sprite> two = Brush(-17);
  Run(1);
  EXPECT_EQ(g_mp, 1);
  EXPECT_EQ(EmittersOf("graze_fxs").size(), 1u);
}

TEST_F(GrazeTest, NoMagicWhileHitNoGrazeOrInvulnerable) {
  struct Case {
    const char* what;
    bool* flag;
  };
  for (const Case& c : {Case{"hit", &g_playerHit}, Case{"no graze", &g_statusNoGraze}, Case{"super", &g_statusSuper}}) {
    SCOPED_TRACE(c.what);
    Restart({});
    StartPlayer();
    Run(10);
    EnginePtr<Sprite> bullet = Brush();
    *c.flag = true;
    Run(1);
    EXPECT_EQ(g_mp, 0);
    EXPECT_TRUE(EmittersOf("graze_fxs").empty());
    // The contacts that paid nothing kept the last graze time: once the flag
    // is off, the next contact pays at once.
    *c.flag = false;
    Run(1);
    EXPECT_EQ(g_mp, 1);
  }
}

TEST_F(GrazeTest, AtTheMaximumTheGaugeStaysButSparksGoOn) {
  StartPlayer();
  Run(10);
  g_mp = g_mpMax - 1;
  EnginePtr<Sprite> bullet = Brush();
  Run(1);
  EXPECT_EQ(g_mp, g_mpMax);
  Run(4);
  EXPECT_EQ(g_mp, g_mpMax);
  // One spark for the point that filled it, one for the graze at the maximum.
  ASSERT_EQ(EmittersOf("graze_fxs").size(), 2u);
  EXPECT_FLOAT_EQ(EmittersOf("graze_fxs")[0].x, Ship().x);
  EXPECT_TRUE(Named("mpmax").visible);
  EXPECT_FLOAT_EQ(Named("red_bar").scaleX, 100);
}

class RadarTest : public PlayerTest {};

TEST_F(RadarTest, HomingShotsFlyTowardTheEnemyTheRadarFound) {
  struct Case {
    float dx, dy;  // where the enemy stands from the ship
    bool side;
  };
  const Case cases[] = {
      {-200, -196, true}, {200, -176, true}, {300, 0, true},  // level counts as above
      {-250, 204, false}, {250, 154, false}, {0, 224, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    Restart({});
    g_equippedExShot = 1;
    StartPlayer();
    Hold("up");
    Run(40);  // to the middle of the screen
    Let("up");
    Run(2);
    const tt::SpriteView ship = Ship();
    EnginePtr<Sprite> enemy = Spawn(kBodyImage, kCollideEnemyBody, ship.x + c.dx, ship.y + c.dy);
    Run(1);
    EXPECT_EQ(g_homingSide, c.side);
    Hold("z");
    RunUntil([] { return CountImage("ex_homming_beam") > 0; });
    Let("z");
    const auto fired = Images("ex_homming_beam");
    Run(1);
    const auto moved = Images("ex_homming_beam");
    ASSERT_EQ(moved.size(), fired.size());
    const float ex = c.dx, ey = c.dy;
    for (size_t i = 0; i < moved.size(); ++i) {
      const float dx = moved[i].x - fired[i].x, dy = moved[i].y - fired[i].y;
      EXPECT_NEAR(std::hypot(dx, dy), 16, 0.05) << "1000 pixels a second";
      // Parallel to the line from the player to the enemy, and toward it.
      EXPECT_NEAR((dx * ex + dy * ey) / (16 * std::hypot(ex, ey)), 1, 1e-3);
    }
  }
}

TEST_F(RadarTest, WithTheSearchOffContactsChangeNothing) {
  StartPlayer();
  g_homingAngle = 0.5f;
  g_homingSide = true;
  EnginePtr<Sprite> enemy = Spawn(kBodyImage, kCollideEnemyBody, 100, 500);
  EnginePtr<Sprite> bullet = Spawn(kBulletImage, kCollideEnemyShot, 100, 100);
  Run(5);
  EXPECT_FALSE(g_radarActive);
  EXPECT_FLOAT_EQ(g_homingAngle, 0.5f);
  EXPECT_TRUE(g_homingSide);
  // The line beams switch it on; bullets are not targets.
  enemy->Dispose();
  g_lineBeamMode = true;
  Run(5);
  EXPECT_TRUE(g_radarActive);
  EXPECT_FLOAT_EQ(g_homingAngle, 0.5f);
}

class QuakeTest : public PlayerTest {};

TEST_F(QuakeTest, ABlastLivesUntilItsScalePassesTheLargest) {
  struct Case {
    int frameMs;
    int maxScale;
    int frames;  // frames it is still there
  };
  const Case cases[] = {
      {16, 100, 6},   // 97 after six, 113 after seven
      {16, 300, 18},  // 289, then 305
      {150, 100, 0},  // a long frame ends it at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameMs << " ms, largest " << c.maxScale);
    tt::Options options;
    options.frameMs = c.frameMs;
    Restart(options);
    EnginePtr<Quake> quake = CreateQuake();
    quake->Start(200, 300, 0, c.maxScale);
    ASSERT_EQ(Images("quake").size(), 1u);
    EXPECT_EQ(Images("quake")[0].kind, kCollideShield);
    Run(c.frames);
    EXPECT_EQ(Images("quake").size(), 1u);
    Run(1);
    EXPECT_TRUE(Images("quake").empty());
  }
}

TEST_F(QuakeTest, ANewStartChangesTheLimitOfABlastStillGrowing) {
  EnginePtr<Quake> quake = CreateQuake();
  quake->Start(200, 300, 0, 400);
  Run(15);  // 241
  quake->Start(500, 300, 0, 100);
  Run(1);
  const auto blasts = Images("quake");
  ASSERT_EQ(blasts.size(), 1u) << "the older blast is past the new limit";
  EXPECT_FLOAT_EQ(blasts[0].x, 500);
}

}  // namespace
}  // namespace playertest
