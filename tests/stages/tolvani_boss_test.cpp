// Tolvani's boss on the real engine: the orbiting circles and their star
// streams, the five-pointed star drawn around the player, the drifting magic
// circles with their yellow beams, the great sweeping beams that shake the
// screen, the boss stars' timelines, and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/stage_fixture.h"
#include "stages/tolvani/tolvani_beams.h"
#include "stages/tolvani/tolvani_boss.h"
#include "stages/tolvani/tolvani_kinds.h"
#include "stages/tolvani/tolvani_stage_flow.h"
#include "stages/tolvani/tolvani_star_shot.h"

namespace stage_test {
namespace {

class TolvaniBossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_tolvaniBossDead = 0;
    g_stageScreenShake = 0;
    g_playerX = 400;
    g_playerY = 500;
  }
  void TearDown() override {
    g_difficulty = kDifficultyStandard;
    g_stageScreenShake = 0;
    StageTest::TearDown();
  }

  // The boss brought in as the flow does, deep into a stage (its first
  // volleys count from engine time 0), and `ms` later.
  void BringIn(int ms = 0) {
    Step(kStageDeepMs / 16);
    boss_ = CreateTolvaniBoss();
    appear_ = tt::TimeMs();
    boss_->Appear(400, -100);
    if (ms > 0) Step(ms / 16);
  }
  void SetHitPointsPercent(int percent) {
    Live("enemy_boss_tolvani").at(0).sprite->SetUserValue(kPropHitPoints, 700000 / 100 * percent);
  }
  int SinceAppear() const { return tt::TimeMs() - appear_; }

  static std::vector<tt::SpriteView> OnLayer(const std::string& image, int layer) {
    std::vector<tt::SpriteView> found;
    for (const tt::SpriteView& view : Live(image)) {
      if (view.layer == layer) found.push_back(view);
    }
    return found;
  }

  static constexpr int kStageDeepMs = 20000;

  EnginePtr<TolvaniBoss> boss_;
  int appear_ = 0;
};

// ---- phase 0 --------------------------------------------------------------------------

class TolvaniPhaseZeroTest : public TolvaniBossTest, public ::testing::WithParamInterface<int32_t> {};

// From 2 s the two circles fade in and orbit their points, one each way;
// each streams a star every 120 ms (200 on easy). Volleys of three circles
// and three long gray lines come every 2.5 s (3.5 on easy).
TEST_P(TolvaniPhaseZeroTest, CirclesOrbitAndStreamStarsBesideVolleysOfCirclesAndLines) {
  g_difficulty = GetParam();
  BringIn();
  std::vector<tt::SpriteView> circles = OnLayer("tolvani_magic", 64);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].name, "tolvani_magic01");
  EXPECT_EQ(circles[0].x, 250);
  EXPECT_EQ(circles[1].x, 550);
  EXPECT_EQ(circles[1].angle, 3.14f);
  EXPECT_EQ(circles[0].transparency, 100);
  StepUntil([] { return Count("star_ammo") > 0; }, 2100);
  EXPECT_GT(SinceAppear(), 2000);
  EXPECT_LE(SinceAppear(), 2016);
  circles = OnLayer("tolvani_magic", 64);
  EXPECT_FLOAT_EQ(circles[0].angle, 1.3f * 0.016f);
  EXPECT_FLOAT_EQ(circles[1].angle, 3.14f - 1.3f * 0.016f);
  EXPECT_NEAR(circles[0].x, 250 - 175 * std::cos(circles[0].angle), 1e-3);
  EXPECT_NEAR(circles[0].y, 170 - 175 * std::sin(circles[0].angle), 1e-3);
  EXPECT_NEAR(circles[1].x, 550 - 175 * std::cos(circles[1].angle), 1e-3);
  EXPECT_FLOAT_EQ(circles[0].transparency, 100 - 100 * 0.016f);
  std::vector<tt::SpriteView> stars = Live("star_ammo");
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].x, circles[0].x);
  EXPECT_EQ(stars[0].tag, static_cast<int>((circles[0].angle + 3.14f) * 1000));
  EXPECT_EQ(stars[1].x, circles[1].x);
  EXPECT_EQ(stars[1].tag, static_cast<int>(circles[1].angle * 1000));
  EXPECT_EQ(stars[0].layer, 39);
  EXPECT_EQ(stars[0].Value(kPropDamage), 25);
  EXPECT_EQ(stars[0].scaleX, 70);
  EXPECT_EQ(stars[0].transparency, 100);
  // The next pair on the first frame past the interval.
  const int interval = 120 + 80 * GetParam();
  const int first = tt::TimeMs();
  StepUntil([] { return Count("star_ammo") > 2; }, 300);
  EXPECT_EQ(tt::TimeMs() - first, (interval / 16 + 1) * 16);

  // The volley: circles, then lines, along three directions in the upper half turn.
  const std::vector<tt::SpriteView> volley = OnLayer("tolvani_magic", 40);
  const std::vector<tt::SpriteView> lines = Live("long_gray_ammo");
  ASSERT_EQ(volley.size(), 3u);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(volley[i].frame, i);
    EXPECT_EQ(volley[i].Value(kPropShotSpeed), 250);
    EXPECT_EQ(volley[i].Value(kPropStatusEffect), kStatusNoGraze);
    EXPECT_EQ(volley[i].kind, kCollideEnemyBeam);
    EXPECT_EQ(volley[i].scaleX, 80);
    EXPECT_GE(lines[i].angle, 4.71f);
    EXPECT_LT(lines[i].angle, 7.85f);
    EXPECT_EQ(volley[i].Value(kPropLocal76), static_cast<int>(lines[i].angle * 1000));
    EXPECT_EQ(lines[i].anchor, 1);
    EXPECT_EQ(lines[i].kind, kCollideEnemyBeam);
    EXPECT_EQ(lines[i].Value(kPropDamage), 50);
    EXPECT_EQ(lines[i].Value(kPropShotSpeed), 600);
  }
  // A line grows in place for 2.5 s, then flies.
  const tt::SpriteView line = lines[0];
  Step(125);
  const tt::SpriteView grown = Live("long_gray_ammo").at(0);
  EXPECT_EQ(grown.x, line.x);
  EXPECT_NEAR(grown.scaleY, line.scaleY + 100 * 0.016f * 125, 0.5);
  Step(32);
  EXPECT_NEAR(Live("long_gray_ammo").at(0).scaleY, 1 + 100 * 0.016f * 156, 2);
  EXPECT_NE(Live("long_gray_ammo").at(0).x, line.x);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TolvaniPhaseZeroTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- phase 1 --------------------------------------------------------------------------

class TolvaniPhaseOneTest : public TolvaniBossTest, public ::testing::WithParamInterface<int32_t> {};

// Its plate shows and its circles go; 4 s after the change, 45 stars draw a
// five-pointed star around the player (lasting beams on standard, plain
// bullets on easy) and twenty circles leave the centre.
TEST_P(TolvaniPhaseOneTest, DrawsAFivePointedStarAroundThePlayerAndReleasesCircles) {
  g_difficulty = GetParam();
  BringIn(2500);
  SetHitPointsPercent(60);
  Step();
  EXPECT_TRUE(NamedNow("varnequil_spname")->visible);
  EXPECT_EQ(NamedNow("varnequil_spname")->x, 680);
  EXPECT_FALSE(NamedNow("tolvani_magic01")->visible);
  ASSERT_NE(NamedNow("step_clear_filter"), nullptr);
  const int change = tt::TimeMs();
  g_playerX = 300;
  g_playerY = 450;
  StepUntil([] { return OnLayer("tolvani_magic", 66).size() > 0; }, 4100);
  EXPECT_GT(tt::TimeMs() - change, 4000);
  // Home at the centre by now.
  const tt::SpriteView boss = Live("enemy_boss_tolvani").at(0);
  EXPECT_NEAR(boss.x, 400, 4);
  EXPECT_NEAR(boss.y, 300, 4);

  std::vector<tt::SpriteView> stars;
  for (const tt::SpriteView& star : Live("star_ammo")) {
    if (star.layer == 40) stars.push_back(star);
  }
  ASSERT_EQ(stars.size(), 45u);
  const float arm[9][2] = {{100, 0},    {85, 0.1f},  {85, -0.1f}, {70, 0.2f}, {70, -0.2f},
                           {55, 0.3f},  {55, -0.3f}, {40, 0.4f},  {40, -0.4f}};
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < 9; ++i) {
      const tt::SpriteView& star = stars[static_cast<size_t>(9 * k + i)];
      const float p = 3.14f + 1.256f * static_cast<float>(k) + arm[i][1];
      EXPECT_NEAR(star.x, 300 + arm[i][0] * std::sin(p), 1e-3) << k << "," << i;
      EXPECT_NEAR(star.y, 450 + arm[i][0] * std::cos(p), 1e-3) << k << "," << i;
      EXPECT_EQ(star.tag, static_cast<int>(p * 1000));
      EXPECT_EQ(star.frame, 0);
      EXPECT_EQ(star.kind, GetParam() == kDifficultyStandard ? kCollideEnemyBeam : kCollideEnemyShot);
      EXPECT_EQ(star.Value(kPropDamage), 30);
    }
  }
  // Twenty circles from the centre: four directions, five speeds each.
  const std::vector<tt::SpriteView> circles = OnLayer("tolvani_magic", 66);
  ASSERT_EQ(circles.size(), 20u);
  for (size_t i = 0; i < circles.size(); ++i) {
    EXPECT_EQ(circles[i].x, 400);
    EXPECT_EQ(circles[i].y, 300);
    EXPECT_EQ(circles[i].kind, kCollideNone);
    const int speed = static_cast<int>(20 + (i % 4 < 2 ? 37 : 40) * static_cast<float>(i / 4));
    EXPECT_EQ(circles[i].Value(kPropShotSpeed), speed) << i;
  }

  // Something touching a star: on standard it flies on, on easy it bursts.
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, stars[0].x, stars[0].y);
  Step();
  EXPECT_EQ(stars[0].sprite->IsAlive() != 0, GetParam() == kDifficultyStandard);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TolvaniPhaseOneTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- the boss stars -------------------------------------------------------------------

struct StarCase {
  const char* name;
  const StarFlight* flight;
  float startY;
  // Distance from the start along its direction (down) at 1, 2, 3, 5 and 7 s.
  float along[5];
  int frameAt3s;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class TolvaniStarFlightTest : public TolvaniBossTest, public ::testing::WithParamInterface<StarCase> {};

// Each star fades in within half a second and spins at 1 rad/s while it
// flies its legs.
TEST_P(TolvaniStarFlightTest, FliesItsLegs) {
  const StarCase& c = GetParam();
  g_playerX = 400;  // straight below: a turn on the player keeps it heading down
  g_playerY = 590;
  EnginePtr<TolvaniStarShot> stars = CreateTolvaniStarShot(*c.flight);
  stars->Spawn(400, c.startY, 0, 1);
  const int marks[5] = {1000, 2000, 3000, 5000, 7000};
  int at = 0;
  for (int i = 0; i < 5; ++i) {
    Step((marks[i] - at) / 16);
    at = marks[i] / 16 * 16;
    const std::vector<tt::SpriteView> live = Live("star_ammo");
    ASSERT_EQ(live.size(), 1u) << marks[i];
    EXPECT_NEAR(live[0].y - c.startY, c.along[i], 2) << marks[i];
    EXPECT_EQ(live[0].x, 400);
    if (i == 0) {
      EXPECT_LE(live[0].transparency, 1);
      EXPECT_NEAR(live[0].angle, 0.992, 1e-3);
    }
    if (i == 2) {
      EXPECT_EQ(live[0].frame, c.frameAt3s);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flights, TolvaniStarFlightTest,
    ::testing::Values(StarCase{"star: still for 4 s, then 80 px/s", &kTolvaniStarShot, 100, {0, 0, 0, 80, 240}, 1},
                      StarCase{"star 2: out, a pause in frame 4, back", &kTolvaniStarShot2, 300,
                               {0, 40, 80, 0, -160}, 4},
                      StarCase{"star 3: a dart, a long stop, a crawl", &kTolvaniStarShot3, 100,
                               {76.8f, 76.8f, 115.2f, 276.48f, 436.48f},
                               1}));

// The first star turns once on the player when it is past 6 s and above
// y 300; one lower keeps its course; level with her it keeps its course
// and the turn is spent.
TEST_F(TolvaniBossTest, TheFirstStarTurnsOnceOnThePlayerFromAboveTheMiddle) {
  g_playerX = 100;
  g_playerY = 500;
  EnginePtr<TolvaniStarShot> stars = CreateTolvaniStarShot(kTolvaniStarShot);
  stars->Spawn(400, 100, 0, 0);  // at 6 s: y 260
  stars->Spawn(600, 250, 0, 0);  // at 6 s: y 410
  Step(6000 / 16 + 1);
  std::vector<tt::SpriteView> live = Live("star_ammo");
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].tag, static_cast<int>(std::atan((live[0].x - 100) / (live[0].y - 500)) * 1000));
  EXPECT_EQ(live[0].Value(kPropLocal72), 0);
  EXPECT_EQ(live[1].tag, 0);
  EXPECT_EQ(live[1].Value(kPropLocal72), 1);
  // Its new course from the next frame on, and no second turn.
  const int turned = live[0].tag;
  g_playerX = 700;
  Step(30);
  live = Live("star_ammo");
  EXPECT_LT(live[0].x, 400);
  EXPECT_EQ(live[0].tag, turned);
}

// ---- magic circles --------------------------------------------------------------------

// A circle fades in and drifts for 2 s, stands, fires its yellow beam at
// 4 s the way its variant says, swells from 8 s and is gone after 9 s.
TEST_F(TolvaniBossTest, AMagicCircleDriftsFiresItsYellowBeamAndSwellsAway) {
  EnginePtr<TolvaniMagicShot> circles = CreateTolvaniMagicShot();
  const int start = tt::TimeMs();
  circles->Spawn(400, 300, 0, 100, 0);
  circles->Spawn(200, 300, 1.57f, 50, 7);  // no beam of its own
  Step(125);
  std::vector<tt::SpriteView> live = OnLayer("tolvani_magic", 66);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_NEAR(live[0].y, 300 + 100 * 1.984f, 0.5);
  EXPECT_NEAR(live[1].x, 200 + 50 * 1.984f, 0.5);
  EXPECT_LE(live[0].transparency, 1);
  Step(10);
  EXPECT_EQ(OnLayer("tolvani_magic", 66).at(0).y, live[0].y);
  StepUntil([] { return Count("beam01_yellow") > 0; }, 2200);
  EXPECT_GT(tt::TimeMs() - start, 4000);
  EXPECT_EQ(Count("beam01_yellow"), 1u);
  const tt::SpriteView beam = Live("beam01_yellow").at(0);
  EXPECT_EQ(beam.x, live[0].x);
  EXPECT_FLOAT_EQ(beam.angle, 1.57f);
  EXPECT_EQ(beam.Value(kPropDamage), 60);
  EXPECT_EQ(Count("beam02_yellow"), 1u);
  Step(70);
  EXPECT_EQ(Live("beam01_yellow").at(0).scaleX, 50);
  EXPECT_EQ(Live("beam01_yellow").at(0).kind, kCollideEnemyBeam);
  StepUntil([] { return OnLayer("tolvani_magic", 66).empty(); }, 5200);
  EXPECT_GT(tt::TimeMs() - start, 9000);
  EXPECT_EQ(Count("beam01_yellow"), 0u);
}

// ---- phase 2 --------------------------------------------------------------------------

class TolvaniPhaseTwoTest : public TolvaniBossTest, public ::testing::WithParamInterface<int32_t> {};

// 4 s after the change the circles stand beside the boss and the first
// cycle fires two crossed beams from them: harmless until 1.5 s, 150 % wide,
// sweeping apart from 3 s with a stream of big stars, a ring of 20 (10 on
// easy) at 7.5 s, then dust. The screen shakes while they live. The plate
// slides in to 690 and goes at 7 s; every cycle brings it afresh.
TEST_P(TolvaniPhaseTwoTest, SweepsTwoBeamsThatShakeTheScreenAndCloseWithARing) {
  g_difficulty = GetParam();
  BringIn(1500);
  SetHitPointsPercent(20);
  Step();
  const int change = tt::TimeMs();
  StepUntil([] { return Count("tolvani_beam") > 0; }, 4100);
  EXPECT_GT(tt::TimeMs() - change, 4000);
  const tt::SpriteView boss = Live("enemy_boss_tolvani").at(0);
  EXPECT_NEAR(boss.x, 400, 4);
  EXPECT_NEAR(boss.y, 100, 4);
  const std::vector<tt::SpriteView> circles = OnLayer("tolvani_magic", 64);
  EXPECT_EQ(circles[0].x, boss.x - 150);
  EXPECT_EQ(circles[1].x, boss.x + 150);
  EXPECT_EQ(circles[0].transparency, 0);
  EXPECT_TRUE(circles[0].visible);
  std::vector<tt::SpriteView> beams = Live("tolvani_beam");
  ASSERT_EQ(beams.size(), 2u);
  EXPECT_EQ(beams[0].x, circles[0].x);
  EXPECT_FLOAT_EQ(beams[0].angle, 0.4f);
  EXPECT_FLOAT_EQ(beams[1].angle, -0.4f);
  EXPECT_EQ(beams[0].kind, kCollideNone);
  EXPECT_EQ(beams[0].scaleY, 140);
  EXPECT_EQ(beams[0].Value(kPropDamage), 90);
  EXPECT_EQ(g_stageScreenShake, 1);
  const int cycle = tt::TimeMs();
  // The plate at 900 at its own size; it shows and slides from the next frame.
  const tt::SpriteView* plate = NamedNow("tolvani_spark_spname");
  EXPECT_EQ(plate->x, 900);
  EXPECT_LE(plate->scaleX, 105);
  Step();
  plate = NamedNow("tolvani_spark_spname");
  EXPECT_TRUE(plate->visible);
  EXPECT_FLOAT_EQ(plate->x, 900 - 700 * 0.016f);
  Step(99);
  EXPECT_EQ(NamedNow("tolvani_spark_spname")->x, 690);
  EXPECT_EQ(Live("tolvani_beam").at(0).kind, kCollideEnemyBeam);
  Step(40);
  beams = Live("tolvani_beam");
  EXPECT_EQ(beams[0].scaleX, 150);
  EXPECT_FLOAT_EQ(beams[0].angle, 0.4f);
  EXPECT_EQ(Count("star_ammo2"), 0u);
  // The sweep: the left beam's angle falls, the right one's rises, 1.2 rad/s.
  StepUntil([] { return Count("star_ammo2") > 0; }, 2000);
  EXPECT_GT(tt::TimeMs() - cycle, 3000);
  Step(27);
  beams = Live("tolvani_beam");
  const float swept = 1.2f * 0.016f * 28;
  EXPECT_NEAR(beams[0].angle, 0.4f - swept, 1e-3);
  EXPECT_NEAR(beams[1].angle, -0.4f + swept, 1e-3);
  // A big star from each root every 400 ms (700 on easy), flying back out of it.
  const size_t streamed = Count("star_ammo2");
  EXPECT_EQ(streamed, GetParam() == kDifficultyStandard ? 2u * 2 : 2u * 1);
  for (const tt::SpriteView& star : Live("star_ammo2")) {
    EXPECT_EQ(star.kind, kCollideEnemyBeam);
    EXPECT_EQ(star.Value(kPropShotSpeed), 150);
    EXPECT_EQ(star.Value(kPropDamage), 40);
  }
  // The closing ring, once per beam, as it starts to narrow.
  size_t before = 0;
  StepUntil(
      [&before] {
        if (Live("tolvani_beam").at(0).scaleX < 150) return true;
        before = Count("star_ammo2");
        return false;
      },
      5000);
  EXPECT_GT(tt::TimeMs() - cycle, 7500);
  const int ring = 2 * (20 - 10 * GetParam());
  const int rung = static_cast<int>(Count("star_ammo2")) - static_cast<int>(before);
  EXPECT_NEAR(rung, ring, 2);
  const size_t afterRing = Count("star_ammo2");
  Step();
  EXPECT_LE(Count("star_ammo2"), afterRing + 2);
  EXPECT_FALSE(NamedNow("tolvani_spark_spname")->visible);
  // It narrows away, breaks up into dust and the shake ends.
  StepUntil([] { return Count("tolvani_beam") == 0; }, 1000);
  EXPECT_EQ(g_stageScreenShake, 0);
  int dust = 0;
  for (const tt::EmitterView& emitter : tt::Emitters()) dust += emitter.effect == "beam_part" ? 1 : 0;
  EXPECT_EQ(dust, 40);
  // The next cycle 18 s after the first: the plate afresh, at its own size.
  StepUntil([] { return Count("tolvani_beam") > 0; }, 18000 - (tt::TimeMs() - cycle) + 100);
  EXPECT_GT(tt::TimeMs() - cycle, 18000);
  Step();
  plate = NamedNow("tolvani_spark_spname");
  EXPECT_TRUE(plate->visible);
  EXPECT_LE(plate->scaleX, 105);
  EXPECT_LE(plate->transparency, 5);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TolvaniPhaseTwoTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Wiped by the clear flash (which disposes what it touches), a beam takes
// its shake with it.
TEST_F(TolvaniBossTest, ABeamWipedByTheClearFlashEndsTheShake) {
  EnginePtr<TolvaniBeam> beams = CreateTolvaniBeam();
  beams->Spawn(250, 100, 0.4f, 0);
  Step(100);
  EXPECT_EQ(g_stageScreenShake, 1);
  tt::SpriteView beam = Live("tolvani_beam").at(0);
  EXPECT_EQ(beam.kind, kCollideEnemyBeam);
  beam.sprite->Dispose();
  Step();
  EXPECT_EQ(g_stageScreenShake, 0);
}

// A beam told neither way stays where it points, and still streams and closes.
TEST_F(TolvaniBossTest, ABeamWithNoTurnHoldsItsAngle) {
  EnginePtr<TolvaniBeam> beams = CreateTolvaniBeam();
  beams->Spawn(400, 100, 0.3f, 5);
  Step(7000 / 16);
  EXPECT_FLOAT_EQ(Live("tolvani_beam").at(0).angle, 0.3f);
  EXPECT_GT(Count("star_ammo2"), 0u);
  StepUntil([] { return Count("tolvani_beam") == 0; }, 1500);
  EXPECT_EQ(g_stageScreenShake, 0);
}

// ---- death ----------------------------------------------------------------------------

// Shot down it raises the dead flag and drops 27 jewels; its circles go with
// it, both spell plates stay.
TEST_F(TolvaniBossTest, ItsDeathTakesItsCirclesLeavesItsPlatesAndDropsJewels) {
  BringIn(2500);
  Live("enemy_boss_tolvani").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  const tt::SpriteView boss = Live("enemy_boss_tolvani").at(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  Step();
  EXPECT_EQ(g_tolvaniBossDead, 1);
  EXPECT_EQ(Count("jewel100"), 9u);
  EXPECT_EQ(Count("jewel10"), 9u);
  EXPECT_EQ(Count("jewel1"), 9u);
  EXPECT_EQ(Count("drop_item"), 0u);
  Step();
  EXPECT_EQ(OnLayer("tolvani_magic", 64).size(), 0u);
  for (const char* gone : {"boss_tolvani_ui", "boss_hp_bar"}) EXPECT_EQ(NamedNow(gone), nullptr) << gone;
  for (const char* kept : {"varnequil_spname", "tolvani_spark_spname"}) EXPECT_NE(NamedNow(kept), nullptr) << kept;
  EXPECT_TRUE(Logged("boss tolvani initialized and started"));
}

}  // namespace
}  // namespace stage_test
