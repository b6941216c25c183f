// Quilla's wave enemies on the real engine: the slime trio's route and trail,
// the cooler's fade and four shots, the walker's curling arms, the craft's
// aimed line and the corner flyer's wedge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "stages/quilla/quilla_corner_flyer.h"
#include "stages/quilla/quilla_trio_cooler.h"
#include "stages/quilla/quilla_walker_craft.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class QuillaEnemyTest : public StageTest {
 protected:
  void TearDown() override {
    trios_.Release();
    coolers_.Release();
    walkers_.Release();
    crafts_.Release();
    flyers_.Release();
    g_difficulty = kDifficultyStandard;
    StageTest::TearDown();
  }

  EnginePtr<QuillaSlimeTrio> trios_;
  EnginePtr<QuillaCooler> coolers_;
  EnginePtr<QuillaWalker> walkers_;
  EnginePtr<QuillaCraft> crafts_;
  EnginePtr<QuillaCornerFlyer> flyers_;
};

// ---- the slime trio --------------------------------------------------------------------

struct TrioCase {
  int pattern;
  std::vector<float> xs;
  float y;
  int turnX;
};

class QuillaTrioPlaceTest : public QuillaEnemyTest, public ::testing::WithParamInterface<TrioCase> {};

// Three slimes 80 px apart in front-to-back order, each in its own look.
TEST_P(QuillaTrioPlaceTest, StartsItsThreeSlimesWhereItsPatternSays) {
  trios_ = CreateQuillaSlimeTrio();
  trios_->Spawn(-50, 400, GetParam().pattern);
  const char* looks[] = {"enemy_slime", "enemy_slime2", "enemy_slime3"};
  for (int i = 0; i < 3; ++i) {
    const std::vector<tt::SpriteView> slimes = Live(looks[i]);
    ASSERT_EQ(slimes.size(), 1u) << looks[i];
    const tt::SpriteView& slime = slimes[0];
    EXPECT_EQ(slime.x, GetParam().xs[static_cast<size_t>(i)]);
    EXPECT_EQ(slime.y, GetParam().y);
    EXPECT_EQ(slime.layer, 39);
    EXPECT_EQ(slime.Value(kPropLocal81), GetParam().turnX);
    EXPECT_EQ(slime.Value(kPropLocal74), i);
    EXPECT_EQ(slime.Value(kPropHitPoints), 1000);
    EXPECT_EQ(slime.Value(kPropDamage), 25);
    EXPECT_EQ(slime.Value(kPropDropValue), 40);
    EXPECT_EQ(slime.kind, kCollideEnemyBody);
  }
}

INSTANTIATE_TEST_SUITE_P(Patterns, QuillaTrioPlaceTest,
                         ::testing::Values(TrioCase{1, {-50, -130, -210}, 400, 450},
                                           TrioCase{2, {-50, -130, -210}, 100, 450},
                                           TrioCase{3, {850, 930, 1010}, 400, 350},
                                           TrioCase{4, {850, 930, 1010}, 100, 350}));

// Running right it swings up through a quarter turn 250 px past its turn
// line and leaves straight up over the top edge.
TEST_F(QuillaEnemyTest, TheTrioTurnsAwayPastItsLineAndLeavesUpward) {
  trios_ = CreateQuillaSlimeTrio();
  trios_->Spawn(300, 500, 1);
  const int start = tt::TimeMs();
  tt::SpriteView front = Live("enemy_slime").at(0);
  float highest = front.y;
  while (Count("enemy_slime") == 1) {
    ASSERT_LT(tt::TimeMs() - start, 8000);
    const tt::SpriteView before = front;
    Step();
    if (Count("enemy_slime") == 0) break;
    front = Live("enemy_slime").at(0);
    EXPECT_GE(front.x, before.x) << "it never runs back";
    EXPECT_LE(front.y, before.y) << "it never runs down";
    if (front.x <= 800) {
      EXPECT_EQ(front.y, before.y) << "straight across until its line";
    }
    highest = front.y;
  }
  EXPECT_NEAR(front.x, 1050, 5);
  EXPECT_LT(highest, 0);
}

// One still bullet in each 200-ms window of the slime's life, within 50 px
// of it, in its place's look; each weakens the player, stands fully shown
// for 3.5 s, then fades and is gone before 4 s.
TEST_F(QuillaEnemyTest, EachTrioSlimeDropsATrailThatStandsAndFades) {
  trios_ = CreateQuillaSlimeTrio();
  trios_->Spawn(200, 400, 1);
  const int start = tt::TimeMs();
  std::vector<int> dropTimes;
  Sprite* firstBullet = nullptr;
  int firstAt = 0;
  int firstSpawn = 0;
  float lastX = 200, lastY = 400;
  while (tt::TimeMs() - start < 3000) {
    Step();
    std::vector<tt::SpriteView> trail;
    for (const tt::SpriteView& view : Live("ammo")) {
      if (view.frame == 0) trail.push_back(view);
    }
    if (trail.size() > dropTimes.size()) {
      dropTimes.push_back(tt::TimeMs() - start);
      const tt::SpriteView& bullet = trail.back();
      EXPECT_LE(std::abs(bullet.x - lastX), 50.01f);
      EXPECT_LE(std::abs(bullet.y - lastY), 50.01f);
      EXPECT_EQ(bullet.Value(kPropStatusEffect), kStatusWeak);
      EXPECT_EQ(bullet.Value(kPropDamage), 10);
      EXPECT_EQ(bullet.scaleX, 65);
      EXPECT_EQ(bullet.kind, kCollideEnemyShot);
      if (firstBullet == nullptr) {
        firstBullet = bullet.sprite;
        firstSpawn = bullet.Value(kPropSpawnTime);
        firstAt = tt::TimeMs();
      }
    }
    const tt::SpriteView front = Live("enemy_slime").at(0);
    lastX = front.x;
    lastY = front.y;
  }
  // The last frame, at 3008 ms, falls in the fifteenth window.
  ASSERT_EQ(dropTimes.size(), 15u);
  for (size_t i = 0; i < dropTimes.size(); ++i) {
    EXPECT_GT(dropTimes[i], 200 * static_cast<int>(i + 1)) << i;
    EXPECT_LT(dropTimes[i], 200 * static_cast<int>(i + 1) + 190) << i;
  }
  auto firstNow = [&]() -> const tt::SpriteView* {
    static std::vector<tt::SpriteView> all;
    all = Live("ammo");
    for (const tt::SpriteView& view : all) {
      // A later bullet may take the freed sprite's address: its spawn time tells.
      if (view.sprite == firstBullet && view.Value(kPropSpawnTime) == firstSpawn) return &view;
    }
    return nullptr;
  };
  while (tt::TimeMs() - firstAt < 3488) Step();  // the last frame before 3.5 s
  ASSERT_NE(firstNow(), nullptr);
  EXPECT_EQ(firstNow()->transparency, 0);
  Step(10);
  ASSERT_NE(firstNow(), nullptr);
  EXPECT_GT(firstNow()->transparency, 0);
  while (tt::TimeMs() - firstAt < 4000) Step();
  EXPECT_EQ(firstNow(), nullptr);
}

// ---- the cooler -----------------------------------------------------------------------------

class QuillaCoolerTest : public QuillaEnemyTest, public ::testing::WithParamInterface<int32_t> {};

// Untouchable while it fades in (a shot then neither hurts it nor is used
// up), hittable from about 490 ms; four shots on its own clock, each half a
// radian back from the last; gone by 4.5 s, having dropped nothing.
TEST_P(QuillaCoolerTest, FadesInFiresFourTurningShotsAndFadesOut) {
  g_difficulty = GetParam();
  coolers_ = CreateQuillaCooler();
  const int start = tt::TimeMs();
  coolers_->Spawn(300, 200);
  tt::SpriteView cooler = Live("enemy_cooler").at(0);
  EXPECT_EQ(cooler.kind, kCollideNone);
  EXPECT_EQ(cooler.transparency, 100);
  const float first = static_cast<float>(cooler.Value(kPropLocal76)) * 0.001f;
  EXPECT_GE(first, 6.28f);
  EXPECT_LT(first, 12.56f);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 300, 200, 100);
  Step(5);
  EXPECT_EQ(Live("enemy_cooler").at(0).Value(kPropHitPoints), 2000);
  EXPECT_TRUE(shot->IsAlive() != 0);
  shot->Dispose();

  std::vector<int> shotTimes;
  std::vector<float> headings;
  int hittableAt = -1;
  while (true) {
    ASSERT_LT(tt::TimeMs() - start, 5000);
    Step();
    for (const tt::SpriteView& bullet : Live("mosaic_ammo")) {
      if (bullet.Value(kPropSpawnTime) != tt::TimeMs()) continue;
      shotTimes.push_back(tt::TimeMs() - start);
      headings.push_back(bullet.angle);
      EXPECT_EQ(bullet.Value(kPropShotSpeed), 150);
      EXPECT_EQ(bullet.Value(kPropDamage), 30);
    }
    const std::vector<tt::SpriteView> coolers = Live("enemy_cooler");
    if (coolers.empty()) break;
    if (hittableAt < 0 && coolers[0].kind == kCollideEnemyBody) {
      hittableAt = tt::TimeMs() - start;
      EXPECT_EQ(coolers[0].transparency, 0);
    }
  }
  const int gone = tt::TimeMs() - start;
  EXPECT_GT(hittableAt, 480);
  EXPECT_LE(hittableAt, 512);
  ASSERT_EQ(shotTimes.size(), 4u);
  const int every = 500 + 300 * GetParam();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GT(shotTimes[i], every * static_cast<int>(i + 1)) << i;
    EXPECT_LE(shotTimes[i], (every + 16) * static_cast<int>(i + 1)) << i;
    EXPECT_NEAR(headings[i], first - 0.5f * static_cast<float>(i), 1e-3) << i;
  }
  EXPECT_GT(gone, 4400);
  EXPECT_LT(gone, 4550);
  EXPECT_EQ(Count("jewel10"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, QuillaCoolerTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- the walker and the craft ------------------------------------------------------------

// Two opposite arms of four speeds each second, all curling the same way
// at 1 rad/s for three seconds, then straight.
TEST_F(QuillaEnemyTest, TheWalkerThrowsTwoOppositeArmsThatCurlForThreeSeconds) {
  walkers_ = CreateQuillaWalker();
  const int start = tt::TimeMs();
  walkers_->Spawn(250, 300, 0);
  while (Count("arrow_ammo") == 0) {
    ASSERT_LT(tt::TimeMs() - start, 1100);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - start, 1000);
  std::vector<tt::SpriteView> arms = Live("arrow_ammo");
  ASSERT_EQ(arms.size(), 8u);
  std::multiset<int> speeds;
  for (size_t i = 0; i < arms.size(); ++i) {
    speeds.insert(arms[i].Value(kPropShotSpeed));
    EXPECT_EQ(arms[i].scaleX, 70);
    EXPECT_EQ(arms[i].Value(kPropDamage), 25);
    EXPECT_NEAR(arms[i].angle, arms[0].angle + (i % 2 == 1 ? 3.14f : 0), 1e-3) << i;
  }
  EXPECT_EQ(speeds, (std::multiset<int>{80, 80, 95, 95, 110, 110, 125, 125}));
  Sprite* first = arms[0].sprite;
  const float a0 = arms[0].angle;
  Step(125);  // 2 s
  const float a2 = first->GetAngle();
  EXPECT_NEAR(a2 - a0, 2.0f, 0.05);
  Step(75);  // past 3 s: straight from then on
  const float a3 = first->GetAngle();
  EXPECT_NEAR(a3 - a0, 3.0f, 0.05);
  Step(10);
  EXPECT_EQ(first->GetAngle(), a3);
}

// Four bullets at 80..140 px/s along one aim at the player, every 1.2 s
// (2 s on easy), from a craft that flies down at 280 px/s.
TEST_F(QuillaEnemyTest, TheCraftFiresAnAimedLineOfFour) {
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    crafts_ = CreateQuillaCraft();
    g_playerX = 600;
    g_playerY = 500;
    const int start = tt::TimeMs();
    crafts_->Spawn(200, -100, 0);
    while (Count("ammo") == 0) {
      ASSERT_LT(tt::TimeMs() - start, 2100);
      Step();
    }
    const int wait = 1200 + 800 * difficulty;
    EXPECT_GT(tt::TimeMs() - start, wait);
    EXPECT_LE(tt::TimeMs() - start, wait + 16);
    const tt::SpriteView craft = Live("enemy_craft").at(0);
    EXPECT_NEAR(craft.y, -100 + 280 * static_cast<float>(tt::TimeMs() - start) / 1000, 1);
    const std::vector<tt::SpriteView> line = Live("ammo");
    ASSERT_EQ(line.size(), 4u);
    const float aim = std::atan((craft.x - 600) / (craft.y - 500));
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(line[i].angle, aim, 1e-4) << i;
      EXPECT_EQ(line[i].Value(kPropShotSpeed), 80 + 20 * static_cast<int>(i));
      EXPECT_EQ(line[i].x, craft.x);
    }
    // Along its aim: toward the player, faster ones farther out.
    Step(30);
    const std::vector<tt::SpriteView> later = Live("ammo");
    ASSERT_EQ(later.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(later[i].y, later[i - 1].y);
    EXPECT_GT(later[3].x, later[0].x);
    crafts_.Release();
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image == "ammo" || view.image == "enemy_craft") view.sprite->Dispose();
    }
    Step();
  }
}

// ---- the corner flyer ----------------------------------------------------------------------

struct CornerCase {
  int corner;
  float x, y;
  float dx, dy;  // its way, ±1 per axis
};

class QuillaCornerTest : public QuillaEnemyTest, public ::testing::WithParamInterface<CornerCase> {};

// It starts at its corner's place and flies diagonally at 200 px/s a side;
// every 1.5 s a wedge of sixteen: one on the centre line at each of four
// speeds, and pairs at ±1..3 steps of 6.28 / 60 in front.
TEST_P(QuillaCornerTest, FliesItsDiagonalAndFiresSixteenBulletWedges) {
  flyers_ = CreateQuillaCornerFlyer();
  const CornerCase& c = GetParam();
  flyers_->Spawn(100, -50, c.corner);
  tt::SpriteView flyer = Live("enemy_bzt").at(0);
  EXPECT_EQ(flyer.x, c.x);
  EXPECT_EQ(flyer.y, c.y);
  EXPECT_EQ(flyer.Value(kPropLocal74), c.corner);
  const int start = tt::TimeMs();
  while (Count("ammo3") == 0) {
    ASSERT_LT(tt::TimeMs() - start, 1600);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - start, 1500);
  const float flown = 200 * static_cast<float>(tt::TimeMs() - start) / 1000;
  flyer = Live("enemy_bzt").at(0);
  EXPECT_NEAR(flyer.x, c.x + c.dx * flown, 0.5);
  EXPECT_NEAR(flyer.y, c.y + c.dy * flown, 0.5);

  const std::vector<tt::SpriteView> wedge = Live("ammo3");
  ASSERT_EQ(wedge.size(), 16u);
  const float a = wedge[0].angle;
  std::multiset<std::pair<int, int>> shape;  // (steps from the centre line, speed)
  for (const tt::SpriteView& bullet : wedge) {
    shape.emplace(static_cast<int>(std::lround((bullet.angle - a) / 0.10466667f)), bullet.Value(kPropShotSpeed));
    EXPECT_EQ(bullet.scaleX, 45);
    EXPECT_EQ(bullet.Value(kPropDamage), 20);
  }
  EXPECT_EQ(shape, (std::multiset<std::pair<int, int>>{{0, 150}, {0, 120}, {0, 90}, {0, 60}, {1, 150}, {-1, 150},
                                                       {2, 150}, {-2, 150}, {3, 150}, {-3, 150}, {1, 120}, {-1, 120},
                                                       {2, 120}, {-2, 120}, {1, 90}, {-1, 90}}));
}

INSTANTIATE_TEST_SUITE_P(Corners, QuillaCornerTest,
                         ::testing::Values(CornerCase{1, 100, -50, 1, 1}, CornerCase{2, 100, 650, 1, -1},
                                           CornerCase{3, 700, -50, -1, 1}, CornerCase{4, 700, 650, -1, -1}));

// Below y 650 it goes; one from a bottom corner starts exactly there and
// stays, and goes only once above the top by its own height.
TEST_F(QuillaEnemyTest, CornerFlyersLeaveByTheirBounds) {
  flyers_ = CreateQuillaCornerFlyer();
  flyers_->Spawn(300, -50, 2);
  Step();
  tt::SpriteView up = Live("enemy_bzt").at(0);
  EXPECT_LT(up.y, 650);
  up.sprite->SetY(-up.sprite->GetHeight() + 4);
  Step();
  EXPECT_EQ(Count("enemy_bzt"), 1u);
  Step(2);
  EXPECT_EQ(Count("enemy_bzt"), 0u);

  flyers_->Spawn(300, -50, 1);
  tt::SpriteView down = Live("enemy_bzt").at(0);
  down.sprite->SetY(640);
  Step(3);  // 649.6
  EXPECT_EQ(Count("enemy_bzt"), 1u);
  Step();
  EXPECT_EQ(Count("enemy_bzt"), 0u);
}

}  // namespace
}  // namespace stage_test
