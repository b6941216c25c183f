// Stage dorvia's enemies on the real engine: the bottle's hidden strike, the
// oval that halts and stays, the airplane's widening pairs, the two kinds of
// ball trio and the big ball with its beams.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stages/dorvia/dorvia_airplane.h"
#include "stages/dorvia/dorvia_ball_trio.h"
#include "stages/dorvia/dorvia_big_ball.h"
#include "stages/dorvia/dorvia_bottle.h"
#include "stages/dorvia/dorvia_oval.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class DorviaEnemyTest : public PlayerWaitsTest<500> {};

// ---- bottles --------------------------------------------------------------------------

struct BottleCase {
  const char* name;
  int look;
  size_t strikes;
  size_t jewels;  // all kinds: 135 is one, three and five
};
void PrintTo(const BottleCase& c, std::ostream* os) { *os << c.name; }

class DorviaBottleTest : public DorviaEnemyTest, public ::testing::WithParamInterface<BottleCase> {};

// A bottle of the first look leaves no jewels, only an unseen strike on the
// player's place of that moment; the other look dies like any enemy.
TEST_P(DorviaBottleTest, ItsDeathLeavesJewelsOrAStrikeByItsLook) {
  const BottleCase& c = GetParam();
  g_playerCharacter = kCharComposer;  // the chance item could fall: it must not
  EnginePtr<DorviaBottle> bottles = CreateDorviaBottle();
  bottles->Spawn(200, 100, c.look);
  Step(25);  // 400 ms at 160 px/s
  tt::SpriteView bottle = Live("enemy_bottle").at(0);
  EXPECT_NEAR(bottle.y, 164, 1);
  EXPECT_EQ(bottle.frame, c.look);
  KillAt(bottle);
  EXPECT_EQ(Count("enemy_bottle"), 0u);
  EXPECT_EQ(Count("jewel100") + Count("jewel10") + Count("jewel1"), c.jewels);
  if (c.strikes > 0) {
    EXPECT_EQ(Count("drop_item"), 0u);
  }
  const std::vector<tt::SpriteView> strikes = Live("ammo");
  ASSERT_EQ(strikes.size(), c.strikes);
  if (c.strikes == 0) return;
  const tt::SpriteView& strike = strikes[0];
  EXPECT_FALSE(strike.visible);
  EXPECT_EQ(strike.kind, kCollideEnemyBeam);
  EXPECT_EQ(strike.Value(kPropDamage), 30);
  EXPECT_EQ(strike.scaleX, 60);
  EXPECT_NEAR(strike.x, 400, 0.5);
  EXPECT_NEAR(strike.y, 500, 10);
  bottles.Release();
}

INSTANTIATE_TEST_SUITE_P(Looks, DorviaBottleTest,
                         ::testing::Values(BottleCase{"strikes", 0, 1, 0}, BottleCase{"jewels", 1, 0, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The strike hurts at most once: its first contact hides it for good and
// switches it off on its next frame; it falls on until off the screen.
TEST_F(DorviaEnemyTest, TheStrikeHurtsOnceAndFallsOnHarmless) {
  g_playerY = 150;
  EnginePtr<DorviaBottle> bottles = CreateDorviaBottle();
  bottles->Spawn(400, 300, 0);
  Step();
  KillAt(Live("enemy_bottle").at(0));
  ASSERT_EQ(Count("ammo"), 1u);
  const tt::SpriteView before = Live("ammo").at(0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, before.x, before.y + 10);
  tt::ClearRecords();
  Step();
  EXPECT_EQ(Live("ammo").at(0).transparency, 100);
  EXPECT_EQ(tt::Sounds().size(), 1u);
  Step();
  EXPECT_EQ(Live("ammo").at(0).kind, kCollideNone);
  tt::ClearRecords();
  core->SetY(Live("ammo").at(0).y);
  Step(3);
  EXPECT_TRUE(tt::Sounds().empty());
  const float y = Live("ammo").at(0).y;
  Step(10);
  EXPECT_NEAR(Live("ammo").at(0).y, y + 500 * 0.16f, 1);
  Step(60);
  EXPECT_EQ(Count("ammo"), 0u);
  core->Dispose();
  bottles.Release();
}

// ---- ovals ------------------------------------------------------------------------------

// It walks in, halts at its first volley (1.5 to 2.5 s), fires fifteen
// three-way volleys, steps on for one tick and then stays; its red bullets
// are not used up by a hit.
TEST_F(DorviaEnemyTest, AnOvalHaltsFiresFifteenVolleysAndStays) {
  EnginePtr<DorviaOval> ovals = CreateDorviaOval();
  ovals->Spawn(-100, 300, 0);
  const int start = tt::TimeMs();
  tt::SpriteView oval = Live("enemy_oval").at(0);
  EXPECT_EQ(oval.x, -100);
  EXPECT_EQ(oval.Value(kPropDirection), 1);
  float lastX = oval.x;
  int haltedAt = -1;
  while (Count("pure_red_ammo") == 0) {
    ASSERT_LT(tt::TimeMs() - start, 2600);
    lastX = Live("enemy_oval").at(0).x;
    Step();
    if (Count("pure_red_ammo") > 0) haltedAt = tt::TimeMs() - start;
  }
  EXPECT_GT(haltedAt, 1500);
  EXPECT_EQ(Live("enemy_oval").at(0).x, lastX);  // the first volley's frame holds it
  EXPECT_EQ(Count("pure_red_ammo"), 3u);
  // The three streams stand a third of a turn apart and all curl one way.
  const std::vector<tt::SpriteView> reds = Live("pure_red_ammo");
  ASSERT_EQ(reds.size(), 3u);
  EXPECT_EQ(reds[0].Value(kPropDamage), 20);
  EXPECT_EQ(reds[0].kind, kCollideEnemyBeam);
  EXPECT_NEAR(reds[0].angle - reds[1].angle, 2.0933335f, 1e-3);
  EXPECT_NEAR(reds[1].angle - reds[2].angle, 2.0933335f, 1e-3);
  // A hit plays its burst and leaves it flying.
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, reds[0].x, reds[0].y);
  Step();
  EXPECT_EQ(Live("pure_red_ammo").at(0).sprite, reds[0].sprite);
  core->Dispose();
  // Below 2.5 s the line is drawn anew each frame, so ticks may wait.
  while (tt::TimeMs() - start < 2500 + 15 * 48) Step();
  EXPECT_EQ(Count("pure_red_ammo"), 45u);
  const float stayed = Live("enemy_oval").at(0).x;
  EXPECT_GT(stayed, lastX);  // the one tick with none left
  Step(120);
  EXPECT_EQ(Live("enemy_oval").at(0).x, stayed);
  ovals.Release();
}

// One that halted off the screen (wave 4's lane 7, y 700) is removed; one
// that halted on it stays.
TEST_F(DorviaEnemyTest, AHaltedOvalOffTheScreenGoes) {
  EnginePtr<DorviaOval> ovals = CreateDorviaOval();
  ovals->Spawn(-100, 700, 1);
  ovals->Spawn(-100, 300, 1);
  EXPECT_EQ(Count("enemy_oval"), 2u);
  Step(200);
  const std::vector<tt::SpriteView> left = Live("enemy_oval");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].y, 300);
  EXPECT_EQ(left[0].Value(kPropDirection), 0);
  ovals.Release();
}

// ---- airplanes --------------------------------------------------------------------------

// From 1 s on, pairs every 50 ms (150 on easy), the first along the heading
// and each 0.2 rad wider a side; 280 px/s along the heading.
TEST_F(DorviaEnemyTest, AnAirplanesPairsOpenWiderWithEveryPair) {
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    EnginePtr<DorviaAirplane> planes = CreateDorviaAirplane();
    planes->Spawn(100, -100, 0.5f);
    const int start = tt::TimeMs();
    std::vector<std::vector<float>> pairs;
    std::vector<int> times;
    std::set<std::pair<Sprite*, int>> seen;  // by place and birth
    while (pairs.size() < 5) {
      Step();
      std::vector<float> pair;
      for (const tt::SpriteView& view : Live("d_ammo2")) {
        if (seen.insert({view.sprite, view.Value(kPropSpawnTime)}).second) pair.push_back(view.angle);
      }
      if (!pair.empty()) {
        pairs.push_back(pair);
        times.push_back(tt::TimeMs() - start);
      }
      ASSERT_LT(tt::TimeMs() - start, 2000);
    }
    EXPECT_GT(times[0], 1000);
    EXPECT_LE(times[0], 1016);
    EXPECT_GT(times[1] - times[0], 50 + 100 * difficulty);
    EXPECT_LE(times[1] - times[0], 66 + 100 * difficulty);
    for (size_t k = 0; k < pairs.size(); ++k) {
      ASSERT_EQ(pairs[k].size(), 2u);
      const float half = 0.2f * static_cast<float>(k);
      EXPECT_NEAR(pairs[k][0], 0.5f + half, 1e-3) << k;
      EXPECT_NEAR(pairs[k][1], 0.5f - half, 1e-3) << k;
    }
    const tt::SpriteView plane = Live("enemy_airplane").at(0);
    const float flown = 280 * static_cast<float>(tt::TimeMs() - start) / 1000;
    EXPECT_NEAR(plane.x, 100 + std::sin(0.5f) * flown, 2);
    EXPECT_NEAR(plane.y, -100 + std::cos(0.5f) * flown, 2);
    planes.Release();
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image == "d_ammo2" || view.image == "enemy_airplane") view.sprite->Dispose();
    }
    Step();
  }
}

// Its one bound is below the screen: past a side edge it flies on, and it
// goes once below the screen by its own height.
TEST_F(DorviaEnemyTest, AnAirplaneGoesOnlyBelowTheScreen) {
  EnginePtr<DorviaAirplane> planes = CreateDorviaAirplane();
  planes->Spawn(700, 100, 1.5f);  // nearly level, to the right
  planes->Spawn(400, 500, 0);
  Step(40);
  ASSERT_EQ(Count("enemy_airplane"), 1u);
  EXPECT_GT(Live("enemy_airplane").at(0).screenX, 850);
  planes.Release();
}

// ---- ball trios -------------------------------------------------------------------------

// Each column ball fires at the player at 1.5 s, and at 3 s once more with
// two beside it on standard (one on easy).
TEST_F(DorviaEnemyTest, ColumnBallsFireAtThePlayerTwice) {
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    EnginePtr<DorviaColumnTrio> trios = CreateDorviaColumnTrio();
    trios->Spawn(600, -200, 1);  // down from above, turning at y 200
    const std::vector<tt::SpriteView> balls = Live("enemy_ball");
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0].y, -200);
    EXPECT_EQ(balls[1].y, -264);
    Step(93);  // 1.488 s
    EXPECT_EQ(Count("green_line_ammo"), 0u);
    Step(2);
    EXPECT_EQ(Count("green_line_ammo"), 3u);
    // Fired from above the player: down the screen, toward it.
    const tt::SpriteView shot = Live("green_line_ammo").at(0);
    EXPECT_GT(std::cos(shot.angle), 0);
    EXPECT_NEAR(shot.angle, std::atan((shot.x - 400) / (shot.y - 500)), 0.02);
    Step(94);  // 3.008 s
    EXPECT_EQ(Count("green_line_ammo"), difficulty == kDifficultyStandard ? 12u : 6u);
    Step(100);
    trios.Release();
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image == "green_line_ammo" || view.image == "enemy_ball") view.sprite->Dispose();
    }
    Step();
  }
}

// Only the middle ball of a row sprays, one bullet every 150 ms (300 on easy)
// from 150 ms on; killing it silences the row.
TEST_F(DorviaEnemyTest, OnlyARowsMiddleBallSprays) {
  EnginePtr<DorviaRowTrio> trios = CreateDorviaRowTrio();
  trios->Spawn(250, 400, 1);
  const std::vector<tt::SpriteView> balls = Live("enemy_ball");
  ASSERT_EQ(balls.size(), 3u);
  EXPECT_EQ(balls[0].x, 250);
  EXPECT_EQ(balls[1].x, 186);
  EXPECT_EQ(balls[2].x, 122);
  EXPECT_EQ(balls[0].layer, 41);
  Step(9);  // 144 ms
  EXPECT_EQ(Count("green_line_ammo"), 0u);
  Step(50);  // 944 ms
  const std::vector<tt::SpriteView> shots = Live("green_line_ammo");
  EXPECT_EQ(shots.size(), 6u);
  for (const tt::SpriteView& shot : shots) EXPECT_EQ(shot.Value(kPropDamage), 25);
  KillAt(Live("enemy_ball").at(1));
  const size_t fired = Count("green_line_ammo");
  Step(60);
  EXPECT_LE(Count("green_line_ammo"), fired);
  trios.Release();
}

// ---- the big ball -----------------------------------------------------------------------

// It drops 200 px in its first second, stands, fires seven bullets and two
// beams at every volley between 2 s and 9 s, and sinks from 12 s; its beams
// are harmless for a second, then 50 % wide and harmful.
TEST_F(DorviaEnemyTest, TheBigBallFiresBulletsAndBeamsInItsWindow) {
  EnginePtr<DorviaBigBall> balls = CreateDorviaBigBall();
  balls->Spawn(400, -100);
  Step(70);  // 1.12 s
  const float stood = Live("enemy_big_ball").at(0).y;
  EXPECT_NEAR(stood, 100, 4);
  EXPECT_EQ(Count("green_line_ammo"), 0u);
  Step(56);  // 2.016 s
  EXPECT_EQ(Count("green_line_ammo"), 7u);
  EXPECT_EQ(Count("beam01_yellow"), 2u);
  EXPECT_EQ(Count("beam02_yellow"), 2u);
  const tt::SpriteView body = Live("beam01_yellow").at(0);
  EXPECT_EQ(body.kind, kCollideNone);
  EXPECT_EQ(body.Value(kPropDamage), 40);
  EXPECT_EQ(body.scaleX, 1);
  Step(66);  // the first beams are 1.056 s old
  const tt::SpriteView open = Live("beam01_yellow").at(0);
  EXPECT_EQ(open.kind, kCollideEnemyBeam);
  EXPECT_EQ(open.scaleX, 50);
  EXPECT_EQ(Live("enemy_big_ball").at(0).y, stood);
  Step(8 * 60);  // past 9 s: the volleys stop
  const size_t volleys = Count("beam01_yellow");
  Step(60);
  EXPECT_LT(Count("beam01_yellow"), volleys);
  Step(3 * 60);  // past 12 s: it sinks
  EXPECT_GT(Live("enemy_big_ball").at(0).y, stood + 50);
  balls.Release();
}

}  // namespace
}  // namespace stage_test
