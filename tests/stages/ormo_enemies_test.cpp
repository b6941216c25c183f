// Ormo's wave enemies on the real engine: the spider with its two bullet
// controllers, the doll rows, the eye (a fading stationary shooter), the two
// wheels (heading rollers) and the corner table of the last wave.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stages/kit/flow/corner_spawn.h"
#include "stages/ormo/ormo_doll.h"
#include "stages/ormo/ormo_eye.h"
#include "stages/ormo/ormo_spider.h"
#include "stages/ormo/ormo_wheels.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class OrmoEnemyTest : public StageTest {};

// ---- spider ---------------------------------------------------------------------------

class OrmoSpiderTest : public OrmoEnemyTest, public ::testing::WithParamInterface<int32_t> {};

// One from above, one from below: each crawls to its stop line, fires its two
// rings once from where it stands on the first frame past 3 s (10 bars and 25
// bullets, 6 and 15 on easy), and crawls back out the way it came.
TEST_P(OrmoSpiderTest, CrawlsToItsLineFiresBothRingsOnceAndGoesBack) {
  g_difficulty = GetParam();
  EnginePtr<OrmoSpider> spiders = CreateOrmoSpider();
  const int start = tt::TimeMs();
  spiders->Spawn(80, -100, 0);
  spiders->Spawn(720, -100, 1);
  std::vector<tt::SpriteView> both = Live("enemy_spider");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].y, -100);
  EXPECT_EQ(both[1].y, 700);
  const int aboveLine = both[0].Value(kPropLocal86), belowLine = both[1].Value(kPropLocal86);
  EXPECT_GE(aboveLine, 200);
  EXPECT_LT(aboveLine, 400);
  EXPECT_GT(belowLine, 200);
  EXPECT_LE(belowLine, 400);
  EXPECT_EQ(both[0].Value(kPropHitPoints), 2000);
  EXPECT_EQ(both[0].Value(kPropDropValue), 186);
  EXPECT_EQ(both[0].layer, 39);

  StepUntil([] { return Count("line_beam") > 0; }, 3100);
  EXPECT_GT(tt::TimeMs() - start, 3000);
  EXPECT_LE(tt::TimeMs() - start, 3016);
  both = Live("enemy_spider");
  EXPECT_NEAR(both[0].y, static_cast<float>(aboveLine), 4);
  EXPECT_NEAR(both[1].y, static_cast<float>(belowLine), 4);
  const size_t bars = 10 - 4 * GetParam(), bullets = 25 - 10 * GetParam();
  const std::vector<tt::SpriteView> barViews = Live("line_beam");
  const std::vector<tt::SpriteView> bulletViews = Live("ormo_ammo");
  ASSERT_EQ(barViews.size(), 2 * bars);
  ASSERT_EQ(bulletViews.size(), 2 * bullets);
  for (size_t i = 0; i < bars; ++i) {
    EXPECT_NEAR(barViews[i].angle, static_cast<float>(i) * 6.28f / static_cast<float>(bars), 1e-4);
    EXPECT_EQ(barViews[i].x, both[0].x);
    EXPECT_EQ(barViews[i].anchor, 1);
    EXPECT_EQ(barViews[i].scaleY, 80);
    EXPECT_EQ(barViews[i].Value(kPropDamage), 25);
    EXPECT_EQ(barViews[i].Value(kPropStatusEffect), 0);
  }
  EXPECT_NEAR(bulletViews[1].angle, 6.28f / static_cast<float>(bullets), 1e-4);
  EXPECT_EQ(bulletViews[0].layer, 38);
  EXPECT_EQ(bulletViews[0].Value(kPropStatusEffect), kStatusWeak);
  EXPECT_EQ(bulletViews[0].Value(kPropDamage), 15);

  // Bars stand for half a second; bullets fly at once.
  Step(20);
  EXPECT_EQ(Live("line_beam").at(1).x, barViews[1].x);
  EXPECT_GT(Live("ormo_ammo").at(1).x, bulletViews[1].x);
  Step(12);
  EXPECT_GT(Live("line_beam").at(1).x, barViews[1].x);

  // Back out by 4.5 s, gone once past −50 above and 650 below; no second ring.
  Step(60);
  both = Live("enemy_spider");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_LT(both[0].y, static_cast<float>(aboveLine) - 50);
  EXPECT_GT(both[1].y, static_cast<float>(belowLine) + 50);
  StepUntil([] { return Count("enemy_spider") == 0; }, 3000);
  EXPECT_LE(Count("line_beam"), 2 * bars);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, OrmoSpiderTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- dolls ----------------------------------------------------------------------------

// Rows from the left are mirrored and turn 500 px in; rows from the right
// start at 800 − x and turn at 300 − x. Each doll shows its place's frame.
TEST_F(OrmoEnemyTest, DollRowsStandInLineOnTheirFormationsSides) {
  EnginePtr<OrmoDoll> dolls = CreateOrmoDoll();
  struct Case {
    int pattern;
    float firstX, step, y;
    bool mirrored;
    int turnLine;
  };
  for (const Case& c : {Case{1, -50, -64, 400, true, 450}, Case{2, -50, -64, 100, true, 450},
                        Case{3, 850, 64, 400, false, 350}, Case{4, 850, 64, 100, false, 350}}) {
    SCOPED_TRACE(c.pattern);
    dolls->Spawn(-50, 400, c.pattern);
    const std::vector<tt::SpriteView> row = Live("enemy_doll2");
    ASSERT_EQ(row.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      const tt::SpriteView& doll = row[static_cast<size_t>(i)];
      EXPECT_EQ(doll.x, c.firstX + c.step * static_cast<float>(i));
      EXPECT_EQ(doll.y, c.y);
      EXPECT_EQ(doll.frame, i);
      EXPECT_EQ(doll.Value(kPropLocal81), c.turnLine);
      EXPECT_EQ(doll.layer, 65);
      EXPECT_EQ(doll.Value(kPropHitPoints), 1000);
      EXPECT_EQ(doll.Value(kPropDropValue), 43);
    }
    for (const tt::SpriteView& doll : row) doll.sprite->Dispose();
    Step();
  }
}

// A doll fires one bullet in each window after P × d ms (P = 350, 550 on
// easy), its frame still after the turn; the bullets fly crosswise: angle a
// goes (−cos a, sin a) at 100 px/s.
TEST_F(OrmoEnemyTest, DollsFireOnTheirRhythmAndTheirBulletsFlyCrosswise) {
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    EnginePtr<OrmoDoll> dolls = CreateOrmoDoll();
    const int start = tt::TimeMs();
    dolls->Spawn(-50, 400, 1);
    const int period = 350 + 200 * difficulty;
    StepUntil([] { return Count("ormo_ammo") > 0; }, 1000);
    EXPECT_GT(tt::TimeMs() - start, period);
    EXPECT_LE(tt::TimeMs() - start, period + 16);
    EXPECT_EQ(Count("ormo_ammo"), 5u);
    const tt::SpriteView bullet = Live("ormo_ammo").at(0);
    EXPECT_EQ(bullet.Value(kPropStatusEffect), kStatusNoShot);
    EXPECT_EQ(bullet.scaleX, 45);
    Step(10);
    const tt::SpriteView later = Live("ormo_ammo").at(0);
    EXPECT_NEAR(later.x - bullet.x, -std::cos(bullet.angle) * 16, 0.05);
    EXPECT_NEAR(later.y - bullet.y, std::sin(bullet.angle) * 16, 0.05);
    // Each window takes one off the counter (from 50); the row keeps its looks.
    Step((4 * period) / 16);
    const std::vector<tt::SpriteView> row = Live("enemy_doll2");
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].frame, static_cast<int>(i));
      EXPECT_EQ(row[i].Value(kPropLocal60), row[0].Value(kPropLocal60));
    }
    EXPECT_LE(row[0].Value(kPropLocal60), 46);
    EXPECT_GE(row[0].Value(kPropLocal60), 45);
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image == "enemy_doll2" || view.image == "ormo_ammo") view.sprite->Dispose();
    }
    Step();
  }
}

// ---- eyes -----------------------------------------------------------------------------

// Not hittable while it fades in or out; hittable while mostly shown; one
// beam at the player on the first frame past 2 s, opening to 60 %; gone
// once more than 95 % transparent after 4 s.
TEST_F(OrmoEnemyTest, EyesAreHittableOnlyWhileShownAndFireOneBeamAtThePlayer) {
  EnginePtr<OrmoEye> eyes = CreateOrmoEye();
  g_playerX = 600;
  g_playerY = 300;
  const int start = tt::TimeMs();
  eyes->Spawn(400, 300);
  tt::SpriteView eye = Live("enemy_eye").at(0);
  EXPECT_EQ(eye.transparency, 100);
  EXPECT_EQ(eye.kind, kCollideNone);
  // A shot over it while it is still faint passes unheard.
  EnginePtr<Sprite> early = PlayerPiece(kCollidePlayerShot, 400, 300, 100);
  Step(20);
  EXPECT_EQ(early->IsAlive(), VARIANT_TRUE);
  early->Dispose();
  StepUntil([] { return Live("enemy_eye").at(0).kind == kCollideEnemyBody; }, 700);
  EXPECT_LT(Live("enemy_eye").at(0).transparency, 50);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 300, 100);
  Step();
  EXPECT_EQ(shot->IsAlive(), VARIANT_FALSE);
  EXPECT_EQ(Live("enemy_eye").at(0).Value(kPropHitPoints), 1900);

  StepUntil([] { return Count("beam01") > 0; }, 2500);
  EXPECT_GT(tt::TimeMs() - start, 2000);
  EXPECT_LE(tt::TimeMs() - start, 2016);
  // Level with the player it aims straight along the line to it.
  const tt::SpriteView body = Live("beam01").at(0);
  EXPECT_NEAR(body.angle, 1.57f, 1e-4);
  EXPECT_EQ(body.kind, kCollideNone);
  EXPECT_EQ(body.Value(kPropDamage), 30);
  Step(70);
  EXPECT_EQ(Live("beam01").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 60);
  EXPECT_EQ(Count("beam01"), 1u);

  StepUntil([] { return Count("enemy_eye") == 0; }, 3500);
  EXPECT_GT(tt::TimeMs() - start, 4900);
  EXPECT_LT(tt::TimeMs() - start, 5000);
}

// ---- wheels ---------------------------------------------------------------------------

// Fades in within 0.4 s, spins at 1 rad/s, rolls 200 px/s along its kept
// heading and streams a bullet every 60 ms (100 on easy) at three times its spin.
TEST_F(OrmoEnemyTest, WheelsRollAlongTheirHeadingStreamingAtThriceTheirSpin) {
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    EnginePtr<OrmoWheel> wheels = CreateOrmoWheel();
    wheels->Spawn(0, 0, 0.7854f);
    tt::SpriteView wheel = Live("enemy_wheel").at(0);
    EXPECT_EQ(wheel.Value(kPropLocal76), 785);
    EXPECT_GE(wheel.frame, 0);
    EXPECT_LE(wheel.frame, 2);
    EXPECT_EQ(wheel.transparency, 100);
    EXPECT_EQ(wheel.kind, kCollideEnemyBody);
    Step(25);  // 0.4 s
    wheel = Live("enemy_wheel").at(0);
    EXPECT_EQ(wheel.transparency, 0);
    EXPECT_NEAR(wheel.angle, 0.4f, 1e-3);
    const float h = 0.785f;
    EXPECT_NEAR(wheel.x, -std::cos(h + 1.57f) * 80, 0.05);
    EXPECT_NEAR(wheel.y, std::sin(h + 1.57f) * 80, 0.05);
    // More than 60 ms (100) apart: every 4th frame (7th) of 16 ms.
    const int everyFrames = difficulty == kDifficultyStandard ? 4 : 7;
    const int shots = 25 / everyFrames;
    EXPECT_EQ(Count("ammo"), static_cast<size_t>(shots));
    const tt::SpriteView last = Live("ammo").back();
    EXPECT_NEAR(last.angle, 3 * 0.016f * static_cast<float>(everyFrames * shots), 1e-3);
    EXPECT_EQ(last.frame, 1);
    EXPECT_EQ(last.scaleX, 60);
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image == "enemy_wheel" || view.image == "ammo") view.sprite->Dispose();
    }
    Step();
  }
}

// The second wheel runs for its drawn time, stands for six three-way bursts
// more than 80 ms apart (speeds 80 to 130, each turned 0.2 rad on), then
// rolls on. Its bullets dash, hang until 3 s and drift off curling.
TEST_F(OrmoEnemyTest, SecondWheelsHaltForSixBurstsThenRollOn) {
  EnginePtr<OrmoWheel2> wheels = CreateOrmoWheel2();
  const int start = tt::TimeMs();
  wheels->Spawn(0, 300, 1.57f);
  const int run = Live("enemy_wheel").at(0).Value(kPropLocal75);
  EXPECT_GE(run, 1000);
  EXPECT_LT(run, 3000);
  StepUntil([] { return Count("ammo") > 0; }, 3100);
  EXPECT_GT(tt::TimeMs() - start, run);
  EXPECT_LE(tt::TimeMs() - start, run + 16);
  const float haltX = Live("enemy_wheel").at(0).x;
  EXPECT_NEAR(haltX, 200 * static_cast<float>(tt::TimeMs() - start - 16) / 1000, 4);
  StepUntil([] { return Count("ammo") == 18; }, 700);
  std::vector<tt::SpriteView> bullets = Live("ammo");
  for (size_t burst = 0; burst < 6; ++burst) {
    const float b = 6.28f - 0.2f * static_cast<float>(burst);
    EXPECT_NEAR(bullets[3 * burst].angle, b, 1e-3) << burst;
    EXPECT_NEAR(bullets[3 * burst + 1].angle, b + 2.0933335f, 1e-3);
    EXPECT_EQ(bullets[3 * burst].Value(kPropShotSpeed), 80 + 10 * static_cast<int>(burst));
  }
  // Standing while it fires, rolling on after the last burst.
  EXPECT_GT(Live("enemy_wheel").at(0).x, haltX);
  EXPECT_LT(Live("enemy_wheel").at(0).x, haltX + 8);
  Step(10);
  EXPECT_GT(Live("enemy_wheel").at(0).x, haltX + 25);

  // The first bullet: dashed 3 × 80 px/s for 0.2 s, then stands until 3 s.
  bullets = Live("ammo");
  const tt::SpriteView first = bullets[0];
  Step(100);
  EXPECT_EQ(Live("ammo").at(0).x, first.x);
  EXPECT_EQ(Live("ammo").at(0).angle, first.angle);
  Step(100);  // past 3 s: drifting and curling
  EXPECT_GT(Live("ammo").at(0).angle, first.angle + 0.5f);
}

// ---- the corner table -----------------------------------------------------------------

TEST(CornerSpawnTest, AQuarterOfTheFirstDrawPicksEachCornerHeadingIntoTheScreen) {
  struct Case {
    float q, r;
    CornerSpawn expected;
  };
  for (const Case& c : {Case{0, 0, {0, 0, 0}}, Case{1.99f, 1, {0, 0, 1.57f}}, Case{2, 0.5f, {0, 600, 2.355f}},
                        Case{5.5f, 0, {800, 600, 3.14f}}, Case{6, 0.5f, {800, 0, 5.495f}},
                        Case{7.99f, 1, {800, 0, 6.28f}}}) {
    const CornerSpawn spawn = CornerSpawnFor(c.q, c.r);
    EXPECT_EQ(spawn.x, c.expected.x) << c.q;
    EXPECT_EQ(spawn.y, c.expected.y) << c.q;
    EXPECT_NEAR(spawn.heading, c.expected.heading, 1e-5) << c.q;
  }
}

}  // namespace
}  // namespace stage_test
