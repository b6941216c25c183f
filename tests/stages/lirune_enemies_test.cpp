// Stage lirune's enemies on the real engine: the rooter column whose third
// cat fires one shot that branches, the side cats' single fan volley, the
// airplanes' sweep of line beams, the big balls' beams and the ovals'
// pinwheel rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "stages/kit/bullets/aiming.h"
#include "stages/lirune/lirune_enemies.h"
#include "stages/lirune/lirune_kinds.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

// A mark the tests put on sprites they have seen (no game code reads it).
constexpr int kFirstRing = 250;

class LiruneEnemiesTest : public PlayerWaitsTest<550> {};

class LiruneDifficultyTest : public OnEachDifficulty<LiruneEnemiesTest> {};

INSTANTIATE_TEST_SUITE_P(Difficulties, LiruneDifficultyTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

std::multiset<int> Sizes(const std::vector<tt::SpriteView>& shots) {
  std::multiset<int> sizes;
  for (const tt::SpriteView& shot : shots) sizes.insert(static_cast<int>(std::lround(shot.scaleX)));
  return sizes;
}

// ---- rooter cats --------------------------------------------------------------

// Only the third cat of the column fires, once, at the first frame past 3 s,
// at where the player is.
TEST_F(LiruneEnemiesTest, OnlyTheThirdRooterCatFiresOnceAtThePlayer) {
  EnginePtr<LiruneRooterCat> cats = CreateLiruneRooterCat();
  cats->Spawn(750, -80, 3);
  ASSERT_EQ(Count("enemy_neko_rooter"), 5u);
  EXPECT_EQ(Live("enemy_neko_rooter").at(2).y, 600 + 80 + 128);
  Step(187);  // 2992 ms
  EXPECT_EQ(Count("ammo"), 0u);
  const tt::SpriteView third = Live("enemy_neko_rooter").at(2);
  Step();
  ASSERT_EQ(Count("ammo"), 1u);
  const tt::SpriteView shot = Live("ammo").at(0);
  EXPECT_EQ(shot.x, third.x);
  EXPECT_EQ(shot.y, third.y);
  float aim = 0;
  ASSERT_TRUE(AimAt(third.x, third.y, g_playerX, g_playerY, aim));
  EXPECT_FLOAT_EQ(shot.angle, aim);
  EXPECT_EQ(shot.scaleX, 100);
  EXPECT_EQ(shot.Value(kPropDamage), 35);
  Step(80);  // before its first branching: still the one shot
  EXPECT_EQ(Count("ammo"), 1u);
  cats.Release();
}

// Level with the player the firing cat aims straight along the line.
TEST_F(LiruneEnemiesTest, ARooterCatLevelWithThePlayerShootsAlongTheLine) {
  EnginePtr<LiruneRooterCat> cats = CreateLiruneRooterCat();
  cats->Spawn(750, -80, 3);
  Step(187);
  const tt::SpriteView third = Live("enemy_neko_rooter").at(2);
  g_playerX = third.x - 300;
  g_playerY = third.y;
  Step();
  ASSERT_EQ(Count("ammo"), 1u);
  const tt::SpriteView shot = Live("ammo").at(0);
  Step(10);
  const tt::SpriteView later = Live("ammo").at(0);
  EXPECT_LT(later.x, shot.x - 10);
  EXPECT_NEAR(later.y, shot.y, 0.5);
  cats.Release();
}

// A size-100 shot sends two of 85 half a radian to either side every 1.5 s,
// each of those two of 70, and those never branch; the parents fly on.
TEST_F(LiruneEnemiesTest, RooterShotsBranchTwiceAndStopAtSeventy) {
  EnginePtr<KitShot> shots = CreateKitShot(kLiruneRooterShot);
  shots->SpawnBranching(400, 100, 0, 100);
  Step(93);  // 1488 ms
  EXPECT_EQ(Count("ammo"), 1u);
  Step();
  std::vector<tt::SpriteView> now = Live("ammo");
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(Sizes(now), (std::multiset<int>{85, 85, 100}));
  EXPECT_EQ(now[0].angle, 0);
  EXPECT_FLOAT_EQ(now[1].angle, 0.5f);
  EXPECT_FLOAT_EQ(now[2].angle, -0.5f);
  EXPECT_NEAR(now[1].x, now[0].x, 1.5);
  EXPECT_NEAR(now[1].y, now[0].y, 1.5);
  Step(94);  // 3008 ms
  EXPECT_EQ(Sizes(Live("ammo")), (std::multiset<int>{70, 70, 70, 70, 85, 85, 85, 85, 100}));
  Step(94);  // 4512 ms: the 85s branch again, the 70s never
  EXPECT_EQ(Sizes(Live("ammo")),
            (std::multiset<int>{70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 85, 85, 85, 85, 85, 85, 100}));
  shots.Release();
}

// ---- side cats -------------------------------------------------------------------

// Two seconds in, one volley of three fans of three from one point (80, 95,
// 110 px/s, 0.5 rad apart about its way); never a second.
TEST_F(LiruneEnemiesTest, ASideCatFiresOneFanVolleyAheadOfItself) {
  struct Case {
    int side;
    float startX;
    float heading;
  };
  for (const Case& c : {Case{0, -100, 1.57f}, Case{1, 900, 4.71f}}) {
    SCOPED_TRACE(c.side);
    EnginePtr<LiruneSideCat> cats = CreateLiruneSideCat();
    cats->Spawn(-100, 300, c.side);
    EXPECT_EQ(Live("enemy_neko_side").at(0).x, c.startX);
    Step(125);  // 2000 ms
    EXPECT_EQ(Count("ammo"), 0u);
    Step();
    const std::vector<tt::SpriteView> shots = Live("ammo");
    ASSERT_EQ(shots.size(), 9u);
    std::multiset<std::pair<int, int>> fans;
    for (const tt::SpriteView& shot : shots) {
      EXPECT_EQ(shot.x, shots[0].x);
      fans.insert({static_cast<int>(std::lround((shot.angle - c.heading) * 100)), shot.Value(kPropShotSpeed)});
    }
    std::multiset<std::pair<int, int>> expected;
    for (int speed : {80, 95, 110}) {
      for (int offset : {-50, 0, 50}) expected.insert({offset, speed});
    }
    EXPECT_EQ(fans, expected);
    // The shots leap clear at 800 px/s for 30 ms, then drift at their speed.
    Step(3);
    size_t most = 0;
    for (int i = 0; i < 300 && Count("enemy_neko_side") > 0; ++i) {
      Step();
      most = std::max(most, Count("ammo"));
    }
    EXPECT_LE(most, 9u);
    EXPECT_EQ(Count("enemy_neko_side"), 0u);
    cats.Release();
    Step(600);
  }
}

// ---- airplanes -----------------------------------------------------------------

// Down to y 500, one turn of 26 green lines 250 mrad apart from 6.28 to 0.03,
// then down and out.
TEST_F(LiruneEnemiesTest, AnAirplaneStopsAndSweepsOneTurnOfLineBeams) {
  EnginePtr<LiruneAirplane> airplanes = CreateLiruneAirplane();
  airplanes->Spawn(400, 300, 1);
  Step(62);
  ASSERT_EQ(Count("enemy_airplane"), 1u);
  EXPECT_EQ(Count("green_line_beam"), 0u);
  float stopY = 0;
  std::vector<float> angles;
  std::set<Sprite*> seen;
  for (int i = 0; i < 80; ++i) {
    Step();
    for (const tt::SpriteView& beam : Live("green_line_beam")) {
      if (!seen.insert(beam.sprite).second) continue;
      angles.push_back(beam.angle);
      stopY = Live("enemy_airplane").at(0).y;
      EXPECT_EQ(beam.y, stopY);
    }
  }
  ASSERT_EQ(angles.size(), 26u);
  EXPECT_GE(stopY, 500);
  EXPECT_FLOAT_EQ(angles.front(), 6.28f);
  EXPECT_FLOAT_EQ(angles.back(), 0.03f);
  EXPECT_GT(Live("enemy_airplane").at(0).y, stopY + 50);
  airplanes.Release();
}

// A line beam on the player's core bursts and flies on.
TEST_F(LiruneEnemiesTest, AGreenLineBeamFliesOnThroughTheCore) {
  EnginePtr<KitShot> beams = CreateKitShot(kLiruneGreenLineBeam);
  beams->Spawn(400, 300, 0);
  const tt::SpriteView beam = Live("green_line_beam").at(0);
  EXPECT_EQ(beam.kind, kCollideEnemyBeam);
  EXPECT_EQ(beam.anchor, 1);
  EXPECT_EQ(beam.scaleY, 80);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 330);
  Step(3);
  ASSERT_EQ(Count("green_line_beam"), 1u);
  EXPECT_GT(Live("green_line_beam").at(0).y, 300);
  const std::vector<tt::EmitterView> emitters = tt::Emitters();
  EXPECT_TRUE(std::any_of(emitters.begin(), emitters.end(),
                          [](const tt::EmitterView& e) { return e.effect == "explode_circle"; }));
  beams.Release();
}

// ---- big balls --------------------------------------------------------------------

// Unhittable until it is half shown; two beams on standard, one on easy, at
// the first frame past 2 s.
TEST_P(LiruneDifficultyTest, ABigBallFiresItsBeamsAtTwoSeconds) {
  EnginePtr<LiruneBigBall> balls = CreateLiruneBigBall();
  balls->Spawn(400, 300);
  Step();
  EXPECT_EQ(Live("enemy_big_ball").at(0).kind, kCollideNone);
  Step(40);
  EXPECT_EQ(Live("enemy_big_ball").at(0).kind, kCollideEnemyBody);
  Step(84);  // 2000 ms
  EXPECT_EQ(Count("beam01"), 0u);
  Step();
  EXPECT_EQ(Count("beam01"), static_cast<size_t>(2 - GetParam()));
  EXPECT_EQ(Count("beam02"), static_cast<size_t>(2 - GetParam()));
  Step(200);
  EXPECT_EQ(Count("enemy_big_ball"), 0u);
  balls.Release();
}

// ---- ovals ------------------------------------------------------------------------

// A ring of 20 arrows every 2 s (10 every 3 s on easy), a full turn shared out.
TEST_P(LiruneDifficultyTest, AnOvalFiresPinwheelRings) {
  const bool easy = GetParam() == kDifficultyEasy;
  const int ringMs = easy ? 3000 : 2000;
  const size_t ring = easy ? 10u : 20u;
  EnginePtr<LiruneOval> ovals = CreateLiruneOval();
  ovals->Spawn(0, 100, 0);
  const int start = tt::TimeMs();
  while (tt::TimeMs() - start <= ringMs) {
    EXPECT_EQ(Count("arrow_ammo"), 0u);
    Step();
  }
  ASSERT_EQ(Count("arrow_ammo"), ring);
  for (const tt::SpriteView& arrow : Live("arrow_ammo")) arrow.sprite->SetUserValue(kFirstRing, 1);
  EXPECT_EQ(Live("arrow_ammo").at(0).angle, 0);
  EXPECT_NEAR(Live("arrow_ammo").at(1).angle, 6.28f / static_cast<float>(ring), 1e-5);
  // They turn together for three seconds, then fly straight.
  Step(50);
  const float turned = Live("arrow_ammo").at(0).angle;
  EXPECT_NEAR(turned, 2 * 0.8f, 0.05);
  Step(150);
  const std::vector<tt::SpriteView> late = Live("arrow_ammo");
  ASSERT_FALSE(late.empty());
  const float spacing = 6.28f / static_cast<float>(ring);
  for (const tt::SpriteView& arrow : late) {
    if (arrow.Value(kFirstRing) != 1) continue;
    const float k = (arrow.angle - 6) / spacing;
    EXPECT_NEAR(k, std::round(k), 0.1);
  }
  ovals.Release();
}

// Diagonal, 125 px/s on each axis, for 2.5 s; level at 250 px/s afterwards.
TEST_F(LiruneEnemiesTest, AnOvalDriftsThenFliesLevel) {
  EnginePtr<LiruneOval> ovals = CreateLiruneOval();
  ovals->Spawn(0, 100, 0);
  Step(156);  // 2496 ms
  const tt::SpriteView drifted = Live("enemy_oval").at(0);
  EXPECT_NEAR(drifted.x, 156 * 2.0f, 0.1);
  EXPECT_NEAR(drifted.y - 100, drifted.x, 0.1);
  Step(10);
  EXPECT_EQ(Live("enemy_oval").at(0).y, drifted.y);
  EXPECT_NEAR(Live("enemy_oval").at(0).x - drifted.x, 10 * 4.0f, 0.1);
  ovals.Release();
}

}  // namespace
}  // namespace stage_test
