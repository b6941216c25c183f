// Pirela's gunships with their shared spiral, the liners' line-beam fans, the
// homing marker's star of reversing arrows, the beamers, and the three-sun
// trains, on the real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "stages/pirela/pirela_kinds.h"
#include "stages/pirela/pirela_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class PirelaEnemyTest : public StageTest {
 protected:
  void TearDown() override {
    gunships_.Release();
    liners_.Release();
    markers_.Release();
    beamers_.Release();
    trains_.Release();
    g_difficulty = kDifficultyStandard;
    g_playerX = 0;
    g_playerY = 0;
    StageTest::TearDown();
  }

  EnginePtr<PirelaGunship> gunships_;
  EnginePtr<PirelaLiner> liners_;
  EnginePtr<PirelaMarker> markers_;
  EnginePtr<Beamer> beamers_;
  EnginePtr<PirelaTrain> trains_;
};

// ---- gunships ------------------------------------------------------------------------

// A gunship sinks to y 150, then rings of ten follow at least 101 ms apart,
// 13 + 13 + 12 in looks 0, 1 and 2 with speeds 40..160; two gunships alive
// together share the one spiral of 38 rings, and a new gunship starts it again.
TEST_F(PirelaEnemyTest, GunshipsShareOneSpiralOfThirtyEightRings) {
  gunships_ = CreatePirelaGunship();
  gunships_->Spawn(300, -100);
  gunships_->Spawn(500, -100);
  const tt::SpriteView ship = Live("enemy_bzt_big").at(0);
  EXPECT_EQ(ship.Value(kPropHitPoints), 60000);
  EXPECT_EQ(ship.Value(kPropDropValue), 500);
  EXPECT_EQ(ship.kind, kCollideEnemyBody);

  std::map<int, int> perLook;
  std::map<int, std::set<int>> speedsPerLook;
  int rings = 0;
  int lastRing = -1000;
  for (int frame = 0; frame < 400; ++frame) {
    Step();
    const std::vector<tt::SpriteView> fresh = Fresh("ammo");
    if (fresh.empty()) continue;
    ASSERT_EQ(fresh.size() % 10, 0u);
    rings += static_cast<int>(fresh.size()) / 10;
    for (const tt::SpriteView& bullet : fresh) {
      perLook[bullet.frame] += 1;
      speedsPerLook[bullet.frame].insert(bullet.Value(kPropShotSpeed));
      EXPECT_EQ(bullet.Value(kPropDamage), 35);
      EXPECT_EQ(bullet.scaleX, 55);
      EXPECT_GE(Live("enemy_bzt_big").at(0).y, 150);
    }
    lastRing = tt::TimeMs();
  }
  EXPECT_EQ(rings, PirelaGunship::kRings);
  EXPECT_EQ(perLook[0], 130);
  EXPECT_EQ(perLook[1], 130);
  EXPECT_EQ(perLook[2], 120);
  EXPECT_EQ(speedsPerLook[0], (std::set<int>{40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160}));
  EXPECT_EQ(speedsPerLook[2].size(), 12u);
  EXPECT_LT(lastRing, 6400);  // 38 rings take under four seconds at one per 101 ms or more

  // A new gunship starts the spiral again: speed 40, look 0.
  for (const tt::SpriteView& old : Live("enemy_bzt_big")) old.sprite->Dispose();
  gunships_->Spawn(400, 200);
  std::vector<tt::SpriteView> again;
  StepUntil([&] { return !(again = Fresh("ammo")).empty(); }, 500);
  ASSERT_EQ(again.size(), 10u);
  EXPECT_EQ(again[0].frame, 0);
  EXPECT_EQ(again[0].Value(kPropShotSpeed), 40);
}

// After six seconds it sinks at 300 px/s and goes once below the screen.
TEST_F(PirelaEnemyTest, GunshipLeavesDownwardAfterSixSeconds) {
  gunships_ = CreatePirelaGunship();
  gunships_->Spawn(400, -100);
  const int spawned = tt::TimeMs();
  StepUntil([&] { return tt::TimeMs() - spawned > 5980; }, 7000);
  EXPECT_NEAR(Live("enemy_bzt_big").at(0).y, 150, 4);  // standing at its line
  StepUntil([&] { return tt::TimeMs() - spawned > 6050; }, 200);
  const float before = Live("enemy_bzt_big").at(0).y;
  Step();
  EXPECT_NEAR(Live("enemy_bzt_big").at(0).y - before, 300 * 0.016f, 1e-3f);
  StepUntil([] { return Count("enemy_bzt_big") == 0; }, 3000);
}

// ---- liners ---------------------------------------------------------------------------

// A pair enters at x -100 and 900, turns down 50 px inside each edge and,
// past its line, fires three line beams toward the middle every 1300 ms
// (2100 on easy), at 400 px/s.
class PirelaLinerTest : public PirelaEnemyTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PirelaLinerTest, PairsFanThreeBeamsTowardTheMiddle) {
  g_difficulty = GetParam();
  liners_ = CreatePirelaLiner();
  // High above the screen, so that they fire several fans before they leave below it.
  liners_->Spawn(-100, -300, 0);
  liners_->Spawn(-100, -300, 1);
  std::vector<tt::SpriteView> pair = Live("enemy_bzt2");
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].x, -100);
  EXPECT_EQ(pair[1].x, 900);
  EXPECT_EQ(pair[0].Value(kPropDropValue), 143);

  std::vector<int> fans;
  std::vector<std::vector<float>> angles;
  std::vector<tt::SpriteView> tracked;  // the last beam of the latest fan, a frame on
  int moved = 0;
  while (Count("enemy_bzt2") > 0) {
    ASSERT_LT(tt::TimeMs(), 8000);
    Step();
    for (const tt::SpriteView& now : tracked) {
      for (const tt::SpriteView& beam : Live("bzt_line_beam")) {
        if (beam.sprite != now.sprite) continue;
        // 400 px/s along its heading.
        ++moved;
        EXPECT_NEAR(beam.x - now.x, std::cos(4.21f - 1.57f) * 400 * 0.016f, 0.05f);
        EXPECT_NEAR(beam.y - now.y, std::sin(4.21f + 1.57f) * 400 * 0.016f, 0.05f);
      }
    }
    tracked.clear();
    const std::vector<tt::SpriteView> fresh = Fresh("bzt_line_beam");
    if (fresh.empty()) continue;
    ASSERT_EQ(fresh.size(), 6u);  // both ships fire in the same frame
    fans.push_back(tt::TimeMs());
    std::vector<float> a;
    for (const tt::SpriteView& beam : fresh) {
      a.push_back(beam.angle);
      EXPECT_EQ(beam.Value(kPropDamage), 30);
      EXPECT_EQ(beam.kind, kCollideEnemyShot);
    }
    angles.push_back(a);
    tracked.push_back(fresh.back());
    pair = Live("enemy_bzt2");
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_GE(pair[0].x, 50);
    EXPECT_LE(pair[1].x, 750);
  }
  ASSERT_GE(fans.size(), 2u);
  EXPECT_GT(moved, 0);  // those fired above the screen are gone at once
  const int interval = GetParam() == kDifficultyEasy ? 2100 : 1300;
  for (size_t i = 1; i < fans.size(); ++i) {
    EXPECT_GT(fans[i] - fans[i - 1], interval);
    EXPECT_LE(fans[i] - fans[i - 1], interval + 16);
  }
  EXPECT_EQ(angles[0], (std::vector<float>{1.57f, 2.07f, 1.07f, 4.71f, 5.21f, 4.21f}));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PirelaLinerTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- homing marker ------------------------------------------------------------------

// The marker sits on the player for two seconds and stays where she was; at
// 2.7 s it lays five arrowheads of nine arrows on rays 1.256 rad apart, the
// first pointing up; two seconds later each arrow turns about and flies back
// through the marked spot at 100 px/s. The marker shrinks away from 3.5 s.
TEST_F(PirelaEnemyTest, MarkerFollowsThePlayerThenLaysAStarOfReversingArrows) {
  markers_ = CreatePirelaMarker();
  markers_->Spawn(450, -50);
  EXPECT_EQ(Live("enemy_homing").at(0).kind, 0);
  EXPECT_EQ(Live("enemy_homing").at(0).layer, 39);
  g_playerX = 300;
  g_playerY = 450;
  Step();
  EXPECT_EQ(Live("enemy_homing").at(0).x, 300);
  StepUntil([] { return tt::TimeMs() > 1900; }, 3000);
  g_playerX = 320;
  g_playerY = 440;
  Step();
  EXPECT_EQ(Live("enemy_homing").at(0).scaleX, 100);
  StepUntil([] { return tt::TimeMs() > 2100; }, 3000);
  g_playerX = 600;  // it no longer follows
  StepUntil([] { return Count("arrow_ammo") > 0; }, 3000);
  EXPECT_GT(tt::TimeMs(), 2700);
  EXPECT_EQ(Live("enemy_homing").at(0).x, 320);
  const std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  ASSERT_EQ(arrows.size(), 45u);
  for (size_t i = 0; i < arrows.size(); ++i) {
    const tt::SpriteView& arrow = arrows[i];
    // On its own ray from the marked spot.
    const float dx = arrow.x - 320, dy = arrow.y - 440;
    const float d = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(dx, std::sin(arrow.angle) * d, 1e-2f);
    EXPECT_NEAR(dy, std::cos(arrow.angle) * d, 1e-2f);
    EXPECT_EQ(arrow.Value(kPropStatusEffect), kStatusReverse);
    EXPECT_EQ(arrow.Value(kPropDamage), 20);
    EXPECT_EQ(arrow.kind, kCollideEnemyShot);
  }
  EXPECT_NEAR(arrows[0].y, 440 - 100, 0.5f);  // the first point straight up
  EXPECT_NEAR(arrows[9].angle - arrows[0].angle, 1.256f, 1e-4f);
  const float a0 = arrows[0].angle;
  Step(60);  // still waiting
  EXPECT_EQ(Live("arrow_ammo").at(0).angle, a0);
  EXPECT_NEAR(Live("arrow_ammo").at(0).y, 340, 0.5f);
  StepUntil([] { return Count("enemy_homing") == 0; }, 2000);  // shrunk away from 3.5 s
  EXPECT_LT(tt::TimeMs(), 4200);
  StepUntil([&] { return Live("arrow_ammo").at(0).angle != a0; }, 1500);
  EXPECT_GT(tt::TimeMs(), 4700);
  EXPECT_NEAR(Live("arrow_ammo").at(0).angle, a0 + 3.14f, 1e-4f);
  EXPECT_GT(Live("arrow_ammo").at(0).y, 340);  // back toward the spot
}

// ---- beamers --------------------------------------------------------------------------

// Pirela's beamer is the kit's with its own row: full size, 2500 hit points,
// worth 111, and a beam on layers 61 and 60 of damage 40 whose charge
// effects use the keys every beam uses.
TEST_F(PirelaEnemyTest, BeamerFiresItsOwnBeamAtTheLine) {
  beamers_ = CreateBeamer(kPirelaBeamer);
  beamers_->Spawn(300, -50);
  const tt::SpriteView beamer = Live("enemy_bzt").at(0);
  EXPECT_EQ(beamer.scaleX, 100);
  EXPECT_EQ(beamer.layer, 65);
  EXPECT_EQ(beamer.Value(kPropHitPoints), 2500);
  EXPECT_EQ(beamer.Value(kPropDropValue), 111);
  StepUntil([] { return Count("beam01") > 0; }, 2000);
  EXPECT_GE(Live("enemy_bzt").at(0).y, 200);
  const tt::SpriteView body = Live("beam01").at(0), tail = Live("beam02").at(0);
  EXPECT_EQ(body.layer, 61);
  EXPECT_EQ(tail.layer, 60);
  EXPECT_EQ(body.Value(kPropDamage), 40);
  EXPECT_EQ(body.kind, 0);
  std::map<std::string, std::string> effects;
  for (const tt::EmitterView& e : tt::Emitters()) effects[e.effect] = e.image;
  EXPECT_EQ(effects["boss01_close"], "close");
  EXPECT_EQ(effects["boss01_flash"], "flash");
  StepUntil([] { return Count("beam01") == 0; }, 3000);
  StepUntil([] { return Count("enemy_bzt") == 0; }, 3000);
}

// One standing exactly on the line has arrived: it fires there.
TEST_F(PirelaEnemyTest, BeamerExactlyOnTheLineFires) {
  beamers_ = CreateBeamer(kPirelaBeamer);
  beamers_->Spawn(300, 200);
  Step();
  EXPECT_EQ(Count("beam01"), 1u);
  EXPECT_EQ(Live("beam01").at(0).y, 200);
}

// ---- three-sun trains -------------------------------------------------------------------

// A train runs 64 px apart, halts from 3110 to 5000 ms, fires one ring each
// at 4 s (40 bullets, 20 on easy, the first straight down, in its member's
// look), then runs on and turns at its line.
class PirelaTrainTest : public PirelaEnemyTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PirelaTrainTest, TrainHaltsFiresOneRingEachAndTurnsAtItsLine) {
  g_difficulty = GetParam();
  trains_ = CreatePirelaTrain();
  trains_->Spawn(-50, 550, 1);
  trains_->Spawn(-50, 550, 0);  // no such route: nothing comes
  trains_->Spawn(-50, 550, 5);
  EXPECT_EQ(Live("enemy_bztsun_1").size(), 1u);
  EXPECT_EQ(Live("enemy_bztsun_2").at(0).x, -114);
  EXPECT_EQ(Live("enemy_bztsun_3").at(0).x, -178);
  EXPECT_EQ(Live("enemy_bztsun_1").at(0).Value(kPropDropValue), 76);

  StepUntil([] { return tt::TimeMs() > 3200; }, 4000);
  const float halted = Live("enemy_bztsun_3").at(0).x;
  const float leaderY = Live("enemy_bztsun_1").at(0).y;
  EXPECT_LT(leaderY, 550);  // the leader had turned up before the halt
  StepUntil([] { return Count("enemy_bztsun_ammo") > 0; }, 2000);
  EXPECT_GT(tt::TimeMs(), 4000);
  EXPECT_EQ(Live("enemy_bztsun_3").at(0).x, halted);
  const int perRing = GetParam() == kDifficultyEasy ? 20 : 40;
  const std::vector<tt::SpriteView> bullets = Live("enemy_bztsun_ammo");
  ASSERT_EQ(bullets.size(), static_cast<size_t>(3 * perRing));
  for (int place = 0; place < 3; ++place) {
    const tt::SpriteView& first = bullets[static_cast<size_t>(place * perRing)];
    EXPECT_EQ(first.frame, place);
    EXPECT_EQ(first.angle, 0);
    EXPECT_EQ(first.Value(kPropDamage), 30);
  }
  Step(20);
  EXPECT_EQ(Count("enemy_bztsun_ammo"), static_cast<size_t>(3 * perRing));  // one ring each
  StepUntil([] { return tt::TimeMs() > 5100; }, 2000);
  Step();
  EXPECT_GT(Live("enemy_bztsun_3").at(0).x, halted);
  StepUntil([] { return Count("enemy_bztsun_3") == 0; }, 8000);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PirelaTrainTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

}  // namespace
}  // namespace stage_test
