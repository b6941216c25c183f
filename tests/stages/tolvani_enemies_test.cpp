// Tolvani's wave enemies on the real engine: the boss's fly-by, the twists
// (spinning sinkers whose fans turn up past the middle), the side enemies
// with their one beam across, the stars spraying their rear half, and the
// merik columns with their two rings.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "stages/stage_fixture.h"
#include "stages/tolvani/tolvani_enemies.h"

namespace stage_test {
namespace {

class TolvaniEnemyTest : public StageTest {
 protected:
  static float Distance(const tt::SpriteView& a, float x, float y) { return std::hypot(a.x - x, a.y - y); }
};

// ---- fly-by ---------------------------------------------------------------------------

// Down at 200 px/s to y 300, still there until 6 s, then up and gone above
// y −50; every shot that meets it is used up and counts for the combo.
TEST_F(TolvaniEnemyTest, TheFlyByComesDownHoversClimbsAwayAndSoaksUpShots) {
  EnginePtr<TolvaniFlyBy> flyBys = CreateTolvaniFlyBy();
  const int start = tt::TimeMs();
  flyBys->Spawn(400, -100);
  flyBys->Spawn(200, 450);  // below its line: it is there at once
  Step();
  ASSERT_EQ(Count("enemy_boss_tolvani"), 2u);
  EXPECT_EQ(Live("enemy_boss_tolvani").at(1).y, 300);
  EXPECT_FLOAT_EQ(Live("enemy_boss_tolvani").at(0).y, -100 + 200 * 0.016f);
  StepUntil([] { return Live("enemy_boss_tolvani").at(0).y >= 300; }, 2100);
  EXPECT_NEAR(tt::TimeMs() - start, 2000, 20);
  EXPECT_EQ(Live("enemy_boss_tolvani").at(0).y, 300);

  g_comboCount = 0;
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 300, 10);
  Step();
  EXPECT_EQ(shot->IsAlive(), 0);
  EXPECT_EQ(g_comboCount, 1);
  EXPECT_EQ(Live("enemy_boss_tolvani").at(0).Value(kPropHitPoints), 9999999 - 10);

  while (tt::TimeMs() - start < 6000) {
    Step();
    for (const tt::SpriteView& figure : Live("enemy_boss_tolvani")) EXPECT_EQ(figure.y, 300);
  }
  StepUntil([] { return Count("enemy_boss_tolvani") == 0; }, 2000);
  EXPECT_NEAR(tt::TimeMs() - start, 6000 + 350 * 5, 40);
  EXPECT_EQ(Count("jewel1") + Count("jewel10"), 0u);
}

// ---- twist ----------------------------------------------------------------------------

class TolvaniTwistTest : public TolvaniEnemyTest, public ::testing::WithParamInterface<int32_t> {};

// It sinks at 200 px/s turning 2 rad/s. Its volleys come every 1.3 s: rows
// of four (four rows, two on easy) fanned down above the middle and up
// below it; the rows fly together at 80 px/s for 2 s, then part.
TEST_P(TolvaniTwistTest, SinksSpinningAndFansDownThenUp) {
  g_difficulty = GetParam();
  // Its volley clock counts from engine time 0: well into a stage it fires at once.
  Step(100);
  EnginePtr<TolvaniTwistEnemy> twists = CreateTolvaniTwistEnemy();
  const int start = tt::TimeMs();
  twists->Spawn(400, -100);
  Step(2);
  // Its first volley, above the screen, is gone at once.
  EXPECT_EQ(Count("ammo3"), 0u);
  StepUntil([] { return Count("ammo3") > 0; }, 1400);
  EXPECT_GT(tt::TimeMs() - start, 1300);
  const tt::SpriteView twist = Live("enemy_twist").at(0);
  EXPECT_NEAR(twist.y, -100 + 0.2f * static_cast<float>(tt::TimeMs() - start), 0.5);
  EXPECT_NEAR(twist.angle, 0.002f * static_cast<float>(tt::TimeMs() - start), 0.01);
  const std::vector<tt::SpriteView> down = Live("ammo3");
  const size_t rows = 4 - 2 * static_cast<size_t>(GetParam());
  ASSERT_EQ(down.size(), 4 * rows);
  const float fan[4] = {-0.6f, -0.3f, 0.3f, 0.6f};
  for (size_t i = 0; i < down.size(); ++i) {
    EXPECT_FLOAT_EQ(down[i].angle, fan[i % 4]);
    EXPECT_EQ(down[i].Value(kPropShotSpeed), 80 + 40 * static_cast<int>(i / 4));
    EXPECT_EQ(down[i].Value(kPropDamage), 35);
    EXPECT_EQ(down[i].scaleX, 50);
    EXPECT_EQ(down[i].kind, kCollideEnemyShot);
    EXPECT_EQ(down[i].x, twist.x);
  }
  // Together for 2 s ...
  Step(100);
  std::vector<tt::SpriteView> flying = Live("ammo3");
  for (size_t i = 0; i < down.size(); ++i) EXPECT_NEAR(Distance(flying[i], down[i].x, down[i].y), 128, 0.5);
  // ... then each row at its own speed.
  Step(100);
  flying = Live("ammo3");
  for (size_t i = 0; i < down.size(); ++i) {
    const float speed = 80 + 40 * static_cast<float>(i / 4);
    EXPECT_NEAR(Distance(flying[i], down[i].x, down[i].y), 124 * 1.28f + 76 * 0.016f * speed, 1) << i;
  }
  // Past the middle the fan points up.
  const float up[4] = {2.54f, 2.84f, 3.44f, 3.74f};
  std::vector<tt::SpriteView> upward;
  for (const tt::SpriteView& bullet : Live("ammo3")) {
    if (bullet.angle > 2) upward.push_back(bullet);
  }
  ASSERT_EQ(upward.size(), 4 * rows);
  for (size_t i = 0; i < upward.size(); ++i) EXPECT_NEAR(upward[i].angle, up[i % 4], 1e-5);
  // Its whole height past the bottom it goes.
  StepUntil([] { return Count("enemy_twist") == 0; }, 2000);
  EXPECT_GT(tt::TimeMs() - start, 3500);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TolvaniTwistTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Shot down by the composer, a twist may leave chapter item 4: in front of
// the jewels, on layer 74.
TEST_F(TolvaniEnemyTest, ATwistsChapterItemFallsOnLayer74) {
  g_playerCharacter = kCharComposer;
  EnginePtr<TolvaniTwistEnemy> twists = CreateTolvaniTwistEnemy();
  for (int i = 0; i < 60 && Count("drop_item") == 0; ++i) {
    twists->Spawn(400, 300);
    Step();
    Live("enemy_twist").back().sprite->SetUserValue(kPropHitPoints, 0);
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 304, 10);
    Step();
  }
  ASSERT_EQ(Count("drop_item"), 1u);
  const tt::SpriteView item = Live("drop_item").at(0);
  EXPECT_EQ(item.layer, 74);
  EXPECT_EQ(item.Value(kPropItemType), 4);
  EXPECT_EQ(Live("jewel100").at(0).layer, 75);
}

// ---- side enemy -----------------------------------------------------------------------

struct SideCase {
  int side;
  float stop;     // where it stands
  float muzzle;   // where its beam starts
  float angle;    // and where it points
};

class TolvaniSideTest : public TolvaniEnemyTest, public ::testing::WithParamInterface<SideCase> {};

// In from its edge to 50 px inside it, one beam across at 2 s (harmless for
// its first second, 60 % wide), rest at 4.5 s, away down from 5 s.
TEST_P(TolvaniSideTest, SlidesInFiresOneBeamAcrossAndDropsAway) {
  const SideCase& c = GetParam();
  EnginePtr<TolvaniSideEnemy> sides = CreateTolvaniSideEnemy();
  const int start = tt::TimeMs();
  sides->Spawn(-100, 300, c.side);
  EXPECT_EQ(Live("enemy_bzt_side").at(0).x, c.side == 0 ? -100 : 900);
  StepUntil([&] { return Live("enemy_bzt_side").at(0).x == c.stop; }, 800);
  EXPECT_NEAR(tt::TimeMs() - start, 750, 16);
  StepUntil([] { return Count("beam01") > 0; }, 1400);
  EXPECT_GT(tt::TimeMs() - start, 2000);
  EXPECT_LE(tt::TimeMs() - start, 2016);
  EXPECT_EQ(Live("enemy_bzt_side").at(0).frame, 1);
  const tt::SpriteView body = Live("beam01").at(0);
  EXPECT_EQ(body.x, c.muzzle);
  EXPECT_EQ(body.y, 300);
  EXPECT_FLOAT_EQ(body.angle, c.angle);
  EXPECT_EQ(body.layer, 61);
  EXPECT_EQ(body.Value(kPropDamage), 50);
  EXPECT_EQ(body.kind, kCollideNone);
  EXPECT_EQ(Live("beam02").at(0).layer, 60);
  Step(70);
  EXPECT_EQ(Live("beam01").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 60);
  EXPECT_EQ(Live("enemy_bzt_side").at(0).x, c.stop);
  StepUntil([] { return Live("enemy_bzt_side").at(0).frame == 0; }, 2600);
  EXPECT_GT(tt::TimeMs() - start, 4500);
  EXPECT_EQ(Live("enemy_bzt_side").at(0).y, 300);
  StepUntil([] { return Count("enemy_bzt_side") == 0; }, 2500);
  EXPECT_NEAR(tt::TimeMs() - start, 5000 + 350 * 5, 20);
  // One beam only.
  EXPECT_EQ(Count("beam01"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, TolvaniSideTest,
                         ::testing::Values(SideCase{0, 50, 70, 1.57f}, SideCase{1, 750, 730, -1.57f}));

// Side 2 draws its edge: over many spawns both come.
TEST_F(TolvaniEnemyTest, SideEnemiesOfEitherSideComeFromBothEdges) {
  EnginePtr<TolvaniSideEnemy> sides = CreateTolvaniSideEnemy();
  for (int i = 0; i < 20; ++i) sides->Spawn(-100, 20.0f * static_cast<float>(i), 2);
  std::set<float> xs;
  for (const tt::SpriteView& side : Live("enemy_bzt_side")) xs.insert(side.x);
  EXPECT_EQ(xs, (std::set<float>{-100, 900}));
}

// ---- star -----------------------------------------------------------------------------

class TolvaniStarTest : public TolvaniEnemyTest, public ::testing::WithParamInterface<int32_t> {};

// It fades in, spins and rolls at 200 px/s along its heading, spraying a star
// into the half circle behind it every 40 ms (80 on easy), on the frame past it.
TEST_P(TolvaniStarTest, RollsAlongItsHeadingSprayingItsRear) {
  g_difficulty = GetParam();
  EnginePtr<TolvaniStarEnemy> stars = CreateTolvaniStarEnemy();
  stars->Spawn(400, 100, 0);
  tt::SpriteView star = Live("star_ammo2").at(0);
  EXPECT_EQ(star.transparency, 100);
  EXPECT_EQ(star.Value(kPropHitPoints), 60000);
  EXPECT_EQ(star.Value(kPropDropValue), 118);
  EXPECT_EQ(star.layer, 39);
  Step(62);
  star = Live("star_ammo2").at(0);
  EXPECT_LE(star.transparency, 1);
  EXPECT_NEAR(star.angle, 0.992, 1e-3);
  EXPECT_NEAR(star.y, 100 + 200 * 0.992, 0.5);
  EXPECT_NEAR(star.x, 400, 0.5);
  const std::vector<tt::SpriteView> sprayed = Live("star_ammo");
  // Every third frame on standard (48 ms), every sixth on easy.
  EXPECT_EQ(sprayed.size(), GetParam() == kDifficultyStandard ? 20u : 10u);
  for (const tt::SpriteView& bullet : sprayed) {
    EXPECT_GE(bullet.Value(kPropLocal76), 1570);
    EXPECT_LE(bullet.Value(kPropLocal76), 4710);
    EXPECT_EQ(bullet.scaleX, 80);
    EXPECT_EQ(bullet.Value(kPropDamage), 30);
    EXPECT_EQ(bullet.layer, 40);
  }
  // The bullets go at 80 px/s.
  const tt::SpriteView first = sprayed.front();
  Step(30);
  EXPECT_NEAR(Distance(Live("star_ammo").at(0), first.x, first.y), 80 * 0.48f, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TolvaniStarTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- merik ----------------------------------------------------------------------------

struct MerikCase {
  int pattern;
  float x;      // where the column stands across
  float firstY;  // its lead
  float step;   // toward the rest of the column
  float exitSense;  // the way it leaves
};

class TolvaniMerikTest : public TolvaniEnemyTest, public ::testing::WithParamInterface<MerikCase> {};

// A column of three looks 64 px apart; each member fires a ring of 18 at
// 2 s and another at 4 s, in the picture it shows then, and the column
// leaves sideways.
TEST_P(TolvaniMerikTest, AColumnFiresTwoRingsEachAndLeavesSideways) {
  const MerikCase& c = GetParam();
  EnginePtr<TolvaniMerikEnemy> meriks = CreateTolvaniMerikEnemy();
  const int start = tt::TimeMs();
  meriks->Spawn(600, -200, c.pattern);
  const char* looks[3] = {"enemy_merik1", "enemy_merik2", "enemy_merik3"};
  for (int i = 0; i < 3; ++i) {
    const tt::SpriteView merik = Live(looks[i]).at(0);
    EXPECT_EQ(merik.x, c.x);
    EXPECT_EQ(merik.y, c.firstY + c.step * static_cast<float>(i));
    EXPECT_EQ(merik.Value(kPropHitPoints), 1500);
    EXPECT_EQ(merik.Value(kPropDropValue), 81);
    EXPECT_EQ(merik.Value(kPropDamage), 25);
  }
  StepUntil([] { return Count("ammo") > 0; }, 2100);
  EXPECT_GT(tt::TimeMs() - start, 2000);
  std::vector<tt::SpriteView> ring = Live("ammo");
  ASSERT_EQ(ring.size(), 54u);
  const int frame = Live("enemy_merik1").at(0).frame;
  for (size_t k = 0; k < 18; ++k) {
    EXPECT_NEAR(ring[k].angle, static_cast<float>(k) * 6.28f / 18, 1e-5);
    EXPECT_EQ(ring[k].frame, frame);
    EXPECT_EQ(ring[k].scaleX, 50);
    EXPECT_EQ(ring[k].scaleY, 70);
    EXPECT_EQ(ring[k].Value(kPropDamage), 30);
  }
  StepUntil([] { return Count("ammo") > 54; }, 2100);
  EXPECT_GT(tt::TimeMs() - start, 4000);
  // The last of the column is past its turn by now.
  const float x = Live("enemy_merik3").at(0).x;
  Step(15);
  EXPECT_NEAR((Live("enemy_merik3").at(0).x - x) * c.exitSense, 280 * 0.24f, 1);
  StepUntil([] { return Count("enemy_merik1") + Count("enemy_merik2") + Count("enemy_merik3") == 0; }, 4000);
}

INSTANTIATE_TEST_SUITE_P(Patterns, TolvaniMerikTest,
                         ::testing::Values(MerikCase{1, 600, -200, -64, -1}, MerikCase{2, 200, -200, -64, 1},
                                           MerikCase{3, 600, 800, 64, -1}, MerikCase{4, 200, 800, 64, 1}));

// On easy the rings have 10 bullets, 0.628 rad apart.
TEST_F(TolvaniEnemyTest, MerikRingsAreThinnerOnEasy) {
  g_difficulty = kDifficultyEasy;
  EnginePtr<TolvaniMerikEnemy> meriks = CreateTolvaniMerikEnemy();
  meriks->Spawn(600, -200, 1);
  StepUntil([] { return Count("ammo") > 0; }, 2100);
  const std::vector<tt::SpriteView> ring = Live("ammo");
  ASSERT_EQ(ring.size(), 30u);
  EXPECT_NEAR(ring[1].angle, 0.628, 1e-5);
}

}  // namespace
}  // namespace stage_test
