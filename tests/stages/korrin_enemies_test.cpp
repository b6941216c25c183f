// Stage korrin's enemies on the real engine: the airplanes' one burst of
// fans, the surfing cats' spiral, the metal balls' corners and bursts, the
// squads' hanging rings, the ovals' dive and their beams that open with
// depth, and the large arrows that cannot be shot and leave a late trail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "stages/kit/bullets/aiming.h"
#include "stages/korrin/korrin_enemies.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class KorrinEnemiesTest : public PlayerWaitsTest<550> {};

class KorrinDifficultyTest : public OnEachDifficulty<KorrinEnemiesTest> {};

INSTANTIATE_TEST_SUITE_P(Difficulties, KorrinDifficultyTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

std::vector<tt::SpriteView> OnLayer(const std::string& image, int layer) {
  std::vector<tt::SpriteView> some;
  for (const tt::SpriteView& view : tt::SpritesByImage(image)) {
    if (view.layer == layer) some.push_back(view);
  }
  return some;
}

// ---- airplanes ----------------------------------------------------------------------

struct AirplaneCase {
  int mode;
  float startY;
  bool down;
};

// Mode 0 starts 100 px above the top and flies down until past 650; mode 1
// starts 100 px below the bottom and flies up until above −50; each fires one
// burst of three fans of three along its way on its first frame past 1.6 s.
TEST_F(KorrinEnemiesTest, AnAirplaneFliesStraightFiresOneBurstAlongItsWayAndLeavesAtTheFarEdge) {
  for (const AirplaneCase& c : {AirplaneCase{0, -100, true}, AirplaneCase{1, 700, false}}) {
    SCOPED_TRACE(c.mode);
    EnginePtr<KorrinAirplaneEnemy> planes = CreateKorrinAirplaneEnemy();
    planes->Spawn(80, -100, c.mode);
    tt::SpriteView plane = Live("enemy_airplane").at(0);
    EXPECT_EQ(plane.x, 80);
    EXPECT_EQ(plane.y, c.startY);
    EXPECT_EQ(plane.scaleX, 90);
    EXPECT_EQ(plane.kind, kCollideEnemyBody);
    EXPECT_EQ(plane.Value(kPropHitPoints), 4000);
    EXPECT_EQ(plane.Value(kPropDamage), 40);
    EXPECT_EQ(plane.Value(kPropDropValue), 63);
    Fresh("ammo");
    Step(100);  // 1600 ms
    EXPECT_TRUE(Fresh("ammo").empty());
    Step();
    plane = Live("enemy_airplane").at(0);
    EXPECT_NEAR(plane.y, c.startY + (c.down ? 1 : -1) * 200 * 1.616f, 0.5f);
    const std::vector<tt::SpriteView> burst = Fresh("ammo");
    ASSERT_EQ(burst.size(), 9u);
    std::multiset<int> speeds;
    std::multiset<int> turns;
    for (const tt::SpriteView& shot : burst) {
      EXPECT_EQ(shot.x, plane.x);
      EXPECT_EQ(shot.y, plane.y);
      EXPECT_EQ(shot.frame, 2);
      EXPECT_EQ(shot.scaleX, 50);
      EXPECT_EQ(shot.scaleY, 70);
      EXPECT_EQ(shot.Value(kPropDamage), 30);
      EXPECT_EQ(shot.Value(kPropStatusEffect), kStatusNoGraze);
      speeds.insert(shot.Value(kPropShotSpeed));
      turns.insert(static_cast<int>(std::lround((shot.angle - (c.down ? 0 : kHalfTurn)) * 10)));
    }
    EXPECT_EQ(speeds, (std::multiset<int>{80, 80, 80, 95, 95, 95, 110, 110, 110}));
    EXPECT_EQ(turns, (std::multiset<int>{-5, -5, -5, 0, 0, 0, 5, 5, 5}));
    // Never again, and gone at the far edge.
    float last = 0;
    for (int guard = 0; Count("enemy_airplane") > 0 && guard < 400; ++guard) {
      last = Live("enemy_airplane").at(0).screenY;
      Step();
      EXPECT_TRUE(Fresh("ammo").empty());
    }
    EXPECT_EQ(Count("enemy_airplane"), 0u);
    if (c.down) {
      EXPECT_LE(last, 650);
      EXPECT_GT(last + 3.3f, 650);
    } else {
      EXPECT_GE(last, -50);
      EXPECT_LT(last - 3.3f, -50);
    }
    planes.Release();
  }
}

// ---- surfing cats -------------------------------------------------------------------

// Held in the middle of the screen, a cat fires its spiral one bullet per
// tick from 62.8 rad down by 0.22 a bullet: 286 bullets, then no more.
TEST_P(KorrinDifficultyTest, ASurfingCatSpraysItsSpiralOnItsPaceUntilTheBudgetIsSpent) {
  const int interval = 50 + 50 * GetParam();
  EnginePtr<KorrinNekoSurfingEnemy> cats = CreateKorrinNekoSurfingEnemy();
  cats->Spawn(-100, 300, 0);
  EXPECT_EQ(Live("enemy_neko_surfing").at(0).x, -100);
  EXPECT_EQ(Live("enemy_neko_surfing").at(0).Value(kPropHitPoints), 4000);
  std::vector<int> times;
  std::vector<float> angles;
  for (int frame = 1; frame <= 290 * (interval / 16 + 1); ++frame) {
    Live("enemy_neko_surfing").at(0).sprite->SetX(400);
    Step();
    for (const tt::SpriteView& shot : Fresh("arrow_ammo")) {
      times.push_back(frame * 16);
      angles.push_back(shot.angle);
      EXPECT_EQ(shot.frame, 2);
      EXPECT_EQ(shot.scaleX, 60);
      EXPECT_EQ(shot.Value(kPropDamage), 25);
      EXPECT_EQ(shot.kind, kCollideEnemyShot);
    }
  }
  ASSERT_EQ(angles.size(), 286u);
  EXPECT_EQ(times[0], (interval / 16 + 1) * 16);
  EXPECT_FLOAT_EQ(angles[0], 62.8f);
  EXPECT_NEAR(angles[1], 62.58f, 1e-4);
  EXPECT_NEAR(angles.back(), 0.1f, 1e-4);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], (interval / 16 + 1) * 16);
  cats.Release();
}

// Side 0 enters at x, side 1 at 800 − x; each crosses at 180 px/s at its
// height and is gone past the far edge.
TEST_F(KorrinEnemiesTest, ASurfingCatCrossesFromItsSideAndGoesPastTheFarEdge) {
  for (const int side : {0, 1}) {
    SCOPED_TRACE(side);
    EnginePtr<KorrinNekoSurfingEnemy> cats = CreateKorrinNekoSurfingEnemy();
    cats->Spawn(-100, 120, side);
    const float start = side == 0 ? -100 : 900;
    EXPECT_EQ(Live("enemy_neko_surfing").at(0).x, start);
    Step(10);
    const tt::SpriteView cat = Live("enemy_neko_surfing").at(0);
    EXPECT_NEAR(cat.x, start + (side == 0 ? 1 : -1) * 180 * 0.16f, 0.2f);
    EXPECT_EQ(cat.y, 120);
    float last = 0;
    for (int guard = 0; Count("enemy_neko_surfing") > 0 && guard < 500; ++guard) {
      last = Live("enemy_neko_surfing").at(0).screenX;
      Step();
    }
    EXPECT_EQ(Count("enemy_neko_surfing"), 0u);
    EXPECT_TRUE(side == 0 ? last > 780 && last <= 850 : last < 20 && last >= -50) << last;
    cats.Release();
  }
}

// ---- metal balls --------------------------------------------------------------------

struct BallCase {
  int side;
  float x, y, angle;
};

TEST_F(KorrinEnemiesTest, AMetalBallStartsAtItsCornerHeadingIntoTheScreen) {
  EnginePtr<KorrinMetalBallEnemy> balls = CreateKorrinMetalBallEnemy();
  const BallCase kCases[] = {{0, 50, 50, 0.5f},
                             {1, 750, 50, 0.5f + 4.71f},
                             {2, 50, 550, 0.5f + 1.57f},
                             {3, 750, 550, 0.5f + 3.14f},
                             {5, 50, 50, 0.5f}};
  for (const BallCase& c : kCases) balls->Spawn(50, 50, 0.5f, c.side);
  balls->Spawn(50, 50, 0, 4);
  const std::vector<tt::SpriteView> made = Live("metal_ball");
  ASSERT_EQ(made.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(kCases[i].side);
    EXPECT_EQ(made[i].x, kCases[i].x);
    EXPECT_EQ(made[i].y, kCases[i].y);
    EXPECT_FLOAT_EQ(made[i].angle, kCases[i].angle);
    EXPECT_EQ(made[i].kind, kCollideEnemyBody);
    EXPECT_EQ(made[i].Value(kPropHitPoints), 4000);
    EXPECT_EQ(made[i].Value(kPropDamage), 30);
    EXPECT_EQ(made[i].Value(kPropStatusEffect), kStatusNoShot);
    EXPECT_EQ(made[i].Value(kPropDropValue), 10);
  }
  // A random corner is one of the four.
  EXPECT_TRUE((made[5].x == 50 || made[5].x == 750) && (made[5].y == 50 || made[5].y == 550));
  // Each rolls 220 px/s along its heading.
  Step(10);
  const std::vector<tt::SpriteView> rolled = Live("metal_ball");
  for (size_t i = 0; i < rolled.size(); ++i) {
    EXPECT_NEAR(rolled[i].x, made[i].x + std::sin(made[i].angle) * 220 * 0.16f, 0.05f) << i;
    EXPECT_NEAR(rolled[i].y, made[i].y + std::cos(made[i].angle) * 220 * 0.16f, 0.05f) << i;
  }
  balls.Release();
}

// 1.5 s in, a ball bursts where it is into 10 fragments (5 on easy) that fly
// off in all directions, never burst again and go off screen.
TEST_P(KorrinDifficultyTest, AMetalBallBurstsIntoFragmentsThatNeverBurst) {
  EnginePtr<KorrinMetalBallEnemy> balls = CreateKorrinMetalBallEnemy();
  balls->Spawn(300, 200, 0.7f, 0);
  Step(93);  // 1488 ms
  ASSERT_EQ(Count("metal_ball"), 1u);
  const tt::SpriteView before = Live("metal_ball").at(0);
  Step();
  const std::vector<tt::SpriteView> fragments = Live("metal_ball");
  ASSERT_EQ(fragments.size(), static_cast<size_t>(10 - 5 * GetParam()));
  std::set<float> headings;
  for (const tt::SpriteView& fragment : fragments) {
    EXPECT_NE(fragment.sprite, before.sprite);
    EXPECT_NEAR(fragment.x, before.x, 8);
    EXPECT_NEAR(fragment.y, before.y, 8);
    headings.insert(fragment.angle);
  }
  EXPECT_EQ(headings.size(), fragments.size());
  size_t most = fragments.size();
  for (int guard = 0; Count("metal_ball") > 0 && guard < 300; ++guard) {
    Step();
    most = std::max(most, Count("metal_ball"));
  }
  EXPECT_EQ(most, fragments.size());
  EXPECT_EQ(Count("metal_ball"), 0u);
  EXPECT_EQ(Count("jewel10"), 0u);  // a burst leaves nothing
  balls.Release();
}

TEST_F(KorrinEnemiesTest, AMetalBallShotDownBeforeItsBurstDropsOneJewel10AndNoFragments) {
  EnginePtr<KorrinMetalBallEnemy> balls = CreateKorrinMetalBallEnemy();
  balls->Spawn(300, 200, 0, 0);
  Step(20);
  tt::SpriteView ball = Live("metal_ball").at(0);
  ball.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, ball.x, ball.y, 10);
  Step();
  EXPECT_EQ(Count("metal_ball"), 0u);
  EXPECT_EQ(Count("jewel10"), 1u);
  EXPECT_EQ(Count("drop_item"), 0u);
  Step(100);
  EXPECT_EQ(Count("metal_ball"), 0u);
  balls.Release();
}

// ---- cat squads ---------------------------------------------------------------------

struct SquadCase {
  int formation;
  float x, headY, spacing;
  int turnLine;
};

// Five cats, one of each look, 64 px apart in a file behind the head; the
// file's turn line follows from its start.
TEST_F(KorrinEnemiesTest, ASquadStandsInItsFormation) {
  const SquadCase kCases[] = {{1, 600, -150, -64, 250}, {2, 200, -150, -64, 250}, {3, 600, 750, 64, 350},
                              {4, 200, 750, 64, 350}};
  const char* const kLooks[] = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor",
                                "enemy_neko_maid"};
  for (const SquadCase& c : kCases) {
    SCOPED_TRACE(c.formation);
    EnginePtr<KorrinNekoSmokerEnemy> squads = CreateKorrinNekoSmokerEnemy();
    squads->Spawn(600, -150, c.formation);
    for (int i = 0; i < 5; ++i) {
      const std::vector<tt::SpriteView> cats = Live(kLooks[i]);
      ASSERT_EQ(cats.size(), 1u) << kLooks[i];
      EXPECT_EQ(cats[0].x, c.x);
      EXPECT_EQ(cats[0].y, c.headY + c.spacing * static_cast<float>(i));
      EXPECT_EQ(cats[0].Value(kPropLocal81), c.turnLine);
      EXPECT_EQ(cats[0].Value(kPropHitPoints), 2000);
      EXPECT_EQ(cats[0].Value(kPropDamage), 25);
      EXPECT_EQ(cats[0].Value(kPropDropValue), 50);
      cats[0].sprite->Dispose();
    }
    Step();
    squads.Release();
  }
}

// The middle cat alone fires once, on its first frame past 2 s: a ring of 15
// bullets of each look (9 on easy). They burst out for 300 ms (look 0 at
// 200 px/s, look 1 at 120), hang until 1.5 s, then each turns once toward
// the player and flies at 170 or 120 px/s.
TEST_P(KorrinDifficultyTest, TheSquadsGunnerFiresOneDoubleRingThatHangsThenFliesAtThePlayer) {
  const int n = 15 - 6 * GetParam();
  EnginePtr<KorrinNekoSmokerEnemy> squads = CreateKorrinNekoSmokerEnemy();
  squads->Spawn(600, -150, 1);
  Step(125);  // 2000 ms
  EXPECT_EQ(Count("rect_ammo"), 0u);
  // It fires from where it stands before this frame's step.
  const tt::SpriteView gunner = Live("enemy_neko_rooter").at(0);
  Step();
  std::vector<tt::SpriteView> ring = Live("rect_ammo");
  ASSERT_EQ(ring.size(), static_cast<size_t>(2 * n));
  for (size_t i = 0; i < ring.size(); ++i) {
    EXPECT_EQ(ring[i].x, gunner.x);
    EXPECT_EQ(ring[i].y, gunner.y);
    EXPECT_EQ(ring[i].frame, static_cast<int>(i % 2));
    EXPECT_NEAR(ring[i].angle, static_cast<float>(i / 2) * 6.28f / static_cast<float>(n), 1e-4);
    EXPECT_EQ(ring[i].scaleX, 60);
    EXPECT_EQ(ring[i].Value(kPropDamage), 40);
  }
  // Out and still: 18 steps of their burst.
  Step(40);
  ring = Live("rect_ammo");
  for (const tt::SpriteView& bullet : ring) {
    const float radius = std::hypot(bullet.x - gunner.x, bullet.y - gunner.y);
    EXPECT_NEAR(radius, (bullet.frame == 0 ? 200 : 120) * 0.016f * 18, 0.05f);
  }
  Step(53);  // 1488 ms: still where the burst left them
  const std::vector<tt::SpriteView> held = Live("rect_ammo");
  ASSERT_EQ(held.size(), ring.size());
  for (size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(held[i].x, ring[i].x);
    EXPECT_EQ(held[i].y, ring[i].y);
  }
  Step();  // 1504 ms: the turn
  ring = Live("rect_ammo");
  ASSERT_EQ(ring.size(), held.size());
  for (size_t i = 0; i < ring.size(); ++i) {
    float aim = held[i].angle;
    ASSERT_TRUE(AimAt(held[i].x, held[i].y, g_playerX, g_playerY, aim));
    EXPECT_FLOAT_EQ(ring[i].angle, aim);
    const float speed = ring[i].frame == 0 ? 170 : 120;
    EXPECT_NEAR(std::hypot(ring[i].x - held[i].x, ring[i].y - held[i].y), speed * 0.016f, 1e-3);
  }
  // The aim is taken once: the player moves, the bullets fly on.
  g_playerX = 100;
  Step(5);
  for (const tt::SpriteView& bullet : Live("rect_ammo")) {
    EXPECT_TRUE(std::any_of(ring.begin(), ring.end(), [&](const tt::SpriteView& r) { return r.angle == bullet.angle; }));
  }
  Step(120);
  EXPECT_LE(Count("rect_ammo"), static_cast<size_t>(2 * n));
  squads.Release();
}

// ---- ovals --------------------------------------------------------------------------

// The dive brakes by one speed unit a frame while below y 200 (not per
// second); from 2.5 s it climbs at the speed the dive left, and it goes once
// above −50 after 3 s.
TEST_F(KorrinEnemiesTest, AnOvalDivesBrakesOneUnitAFrameBelow200AndClimbsOut) {
  EnginePtr<KorrinOvalEnemy> ovals = CreateKorrinOvalEnemy();
  ovals->Spawn(650, -100);
  tt::SpriteView oval = Live("enemy_oval").at(0);
  EXPECT_EQ(oval.Value(kPropHitPoints), 4000);
  EXPECT_EQ(oval.Value(kPropDropValue), 175);
  float y = -100;
  int speed = 2000;
  int frame = 0;
  int lastSeen = 0;
  float deepest = y;
  while (Count("enemy_oval") > 0 && frame < 400) {
    Step();
    ++frame;
    const int age = frame * 16;
    if (age < 2500) {
      if (y > 200) speed -= 1;
      y += static_cast<float>(speed) * 0.016f / 7;
    } else {
      y -= static_cast<float>(speed) * 0.016f / 7;
    }
    deepest = std::max(deepest, y);
    if (Count("enemy_oval") == 0) break;
    oval = Live("enemy_oval").at(0);
    lastSeen = age;
    ASSERT_EQ(oval.Value(kPropShotSpeed), speed) << age;
    ASSERT_NEAR(oval.y, y, 0.05f) << age;
    EXPECT_EQ(oval.x, 650);
  }
  EXPECT_GT(deepest, 500);  // it dived deep first
  EXPECT_LT(speed, 2000);
  EXPECT_EQ(Count("enemy_oval"), 0u);
  EXPECT_GT(lastSeen, 3000);
  EXPECT_LT(y, -50);
  ovals.Release();
}

// A pair of red beams every 250 ms (450 on easy) from the oval at ±y/100
// rad; they fly 280 px/s along their angle and fly on through the player.
TEST_P(KorrinDifficultyTest, AnOvalsBeamPairsOpenWithItsDepthAndFlyOnThroughThePlayer) {
  const int interval = 250 + 200 * GetParam();
  EnginePtr<KorrinOvalEnemy> ovals = CreateKorrinOvalEnemy();
  ovals->Spawn(150, -100);
  std::vector<int> times;
  for (int frame = 1; frame <= 150; ++frame) {
    Step();
    const std::vector<tt::SpriteView> pair = Fresh("red_line_beam");
    if (pair.empty()) continue;
    times.push_back(frame * 16);
    const tt::SpriteView oval = Live("enemy_oval").at(0);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_FLOAT_EQ(pair[0].angle, oval.y / 100);
    EXPECT_FLOAT_EQ(pair[1].angle, -oval.y / 100);
    for (const tt::SpriteView& beam : pair) {
      EXPECT_EQ(beam.x, oval.x);
      EXPECT_EQ(beam.y, oval.y);
      EXPECT_EQ(beam.kind, kCollideEnemyBeam);
      EXPECT_EQ(beam.anchor, 1);
      EXPECT_EQ(beam.scaleY, 80);
      EXPECT_EQ(beam.layer, 40);
      EXPECT_EQ(beam.Value(kPropDamage), 50);
    }
  }
  ASSERT_GE(times.size(), 4u);
  EXPECT_EQ(times[0], (interval / 16 + 1) * 16);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], (interval / 16 + 1) * 16);

  // One beam in flight: 280 px/s along its angle, through the player's core.
  const tt::SpriteView beam = Live("red_line_beam").back();
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, beam.x, beam.y, 0, 10);
  Step();
  bool found = false;
  for (const tt::SpriteView& now : Live("red_line_beam")) {
    if (now.sprite != beam.sprite) continue;
    found = true;
    EXPECT_NEAR(now.x - beam.x, std::sin(beam.angle) * 280 * 0.016f, 1e-3);
    EXPECT_NEAR(now.y - beam.y, std::cos(beam.angle) * 280 * 0.016f, 1e-3);
  }
  EXPECT_TRUE(found);
  ovals.Release();
}

// ---- large arrows -------------------------------------------------------------------

// The player's shots and piercing attacks pass through a large arrow: it
// keeps its hit points and the shots fly on.
TEST_F(KorrinEnemiesTest, ALargeArrowCannotBeShot) {
  EnginePtr<KorrinArrowEnemy> arrows = CreateKorrinArrowEnemy();
  arrows->Spawn(400, 300, 0);
  const tt::SpriteView arrow = Live("arrow_ammo").at(0);
  EXPECT_EQ(arrow.layer, 39);
  EXPECT_EQ(arrow.kind, kCollideEnemyBeam);
  EXPECT_EQ(arrow.Value(kPropDamage), 40);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 300, 500);
  EnginePtr<Sprite> pierce = PlayerPiece(kCollidePiercingShot, 400, 300, 500);
  Step(5);
  EXPECT_EQ(Live("arrow_ammo").at(0).Value(kPropHitPoints), 1500);
  EXPECT_NE(shot->IsAlive(), 0);
  EXPECT_NE(pierce->IsAlive(), 0);
  EXPECT_EQ(Count("jewel1"), 0u);
  arrows.Release();
}

// Still for 0.5 s; then it turns 1.5 rad/s until 4 s and drops an arrow
// every 150 ms (250 on easy) pointing its way. Each dropped arrow hangs 3 s,
// then flies 100 px/s the way it was dropped. From 6 s the large arrow fades
// and goes once more than 95 % transparent.
TEST_P(KorrinDifficultyTest, ALargeArrowTurnsAndLeavesATrailThatFliesThreeSecondsLate) {
  const int interval = 150 + 100 * GetParam();
  EnginePtr<KorrinArrowEnemy> arrows = CreateKorrinArrowEnemy();
  const int spawnMs = tt::TimeMs();
  arrows->Spawn(400, 300, 0);
  Step(31);  // 496 ms
  EXPECT_EQ(Live("arrow_ammo").at(0).x, 400);
  EXPECT_EQ(Live("arrow_ammo").at(0).y, 300);
  EXPECT_TRUE(OnLayer("arrow_ammo", 40).empty());
  std::vector<int> drops;
  float lastAngle = 0;
  Sprite* firstDrop = nullptr;
  float dropX = 0, dropY = 0;
  int dropMs = 0;
  bool flewLate = false;
  while (tt::TimeMs() - spawnMs < 4500) {
    Step();
    const int age = tt::TimeMs() - spawnMs;
    const tt::SpriteView now = OnLayer("arrow_ammo", 39).at(0);
    if (age < 4000) {
      EXPECT_NEAR(now.angle, lastAngle + 1.5f * 0.016f, 1e-4) << age;
    } else {
      EXPECT_FLOAT_EQ(now.angle, lastAngle) << age;
    }
    lastAngle = now.angle;
    for (const tt::SpriteView& dropped : Fresh("arrow_ammo")) {
      if (dropped.layer != 40) continue;
      drops.push_back(age);
      EXPECT_EQ(dropped.x, now.x);
      EXPECT_EQ(dropped.y, now.y);
      EXPECT_FLOAT_EQ(dropped.angle, now.angle);
      EXPECT_EQ(dropped.frame, 2);
      EXPECT_EQ(dropped.anchor, 1);
      EXPECT_EQ(dropped.scaleX, 60);
      EXPECT_EQ(dropped.Value(kPropDamage), 15);
      EXPECT_EQ(dropped.Value(kPropStatusEffect), kStatusWeak);
      EXPECT_EQ(dropped.kind, kCollideEnemyShot);
      if (firstDrop == nullptr) {
        firstDrop = dropped.sprite;
        dropX = dropped.x;
        dropY = dropped.y;
        dropMs = tt::TimeMs();
      }
    }
    if (firstDrop == nullptr || flewLate) continue;
    const tt::SpriteView first = OnLayer("arrow_ammo", 40).front();
    ASSERT_EQ(first.sprite, firstDrop);
    if (tt::TimeMs() - dropMs <= 3000) {
      EXPECT_EQ(first.x, dropX);
      EXPECT_EQ(first.y, dropY);
    } else {
      flewLate = true;
      EXPECT_NEAR(std::hypot(first.x - dropX, first.y - dropY), 100 * 0.016f, 1e-3);
    }
  }
  EXPECT_TRUE(flewLate);
  ASSERT_GE(drops.size(), 10u);
  EXPECT_EQ(drops[0], 512);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_EQ(drops[i] - drops[i - 1], (interval / 16 + 1) * 16);

  // 1.6 % more transparent a frame from 6016 ms: gone in the frame it passes 95.
  while (!OnLayer("arrow_ammo", 39).empty() && tt::TimeMs() - spawnMs < 8000) Step();
  EXPECT_EQ(tt::TimeMs() - spawnMs, 6016 + 59 * 16);
  arrows.Release();
}

}  // namespace
}  // namespace stage_test
