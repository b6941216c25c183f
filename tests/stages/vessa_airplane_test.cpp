// Stage vessa's airplanes and their bullets on the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "stages/kit/enemies/kit_patterns.h"
#include "stages/stage_fixture.h"
#include "stages/vessa/vessa_kinds.h"

namespace stage_test {
namespace {

class VessaAirplaneTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    airplanes_ = CreateRingDiver(kVessaAirplane);
  }
  void TearDown() override {
    airplanes_.Release();
    StageTest::TearDown();
  }
  EnginePtr<RingDiver> airplanes_;
};

struct RingCase {
  int32_t difficulty;
  int firstRingFrame;  // frames after the spawn (16 ms each)
  size_t bullets;
  float spawnY;  // high enough that the second ring comes before it leaves the bottom
  float y;       // its height at its first ring
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << (c.difficulty != 0 ? "easy" : "standard"); }

class AirplaneRingTest : public VessaAirplaneTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(AirplaneRingTest, FliesDownAndFiresEvenRingsAtItsInterval) {
  const RingCase& c = GetParam();
  g_difficulty = c.difficulty;
  g_playerX = 400;  // the aimed bullets stay on screen
  g_playerY = 300;
  airplanes_->Spawn(400, c.spawnY);
  EXPECT_EQ(Live("enemy_airplane").at(0).Value(kPropHitPoints), 2500);
  EXPECT_EQ(Live("enemy_airplane").at(0).Value(kPropDropValue), 90);
  Step(c.firstRingFrame - 1);
  EXPECT_EQ(Count("ammo3"), 0u);
  Step();
  const std::vector<tt::SpriteView> ring = Live("ammo3");
  ASSERT_EQ(ring.size(), c.bullets);
  EXPECT_NEAR(Live("enemy_airplane").at(0).y, c.y, 0.01f);
  for (size_t k = 0; k < ring.size(); ++k) {
    EXPECT_NEAR(ring[k].angle, 6.28f / static_cast<float>(c.bullets) * static_cast<float>(k), 1e-4f);
    EXPECT_EQ(ring[k].frame, 2);
    EXPECT_EQ(ring[k].scaleX, 50);
    EXPECT_EQ(ring[k].layer, 40);
    EXPECT_EQ(ring[k].kind, kCollideEnemyShot);
    EXPECT_EQ(ring[k].Value(kPropDamage), 30);
  }
  // The next ring one interval later.
  Step(c.firstRingFrame - 1);
  EXPECT_EQ(Count("ammo3"), c.bullets);
  Step();
  EXPECT_EQ(Count("ammo3"), 2 * c.bullets);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, AirplaneRingTest,
                         ::testing::Values(RingCase{kDifficultyStandard, 94, 20, -100, 200.8f},
                                           RingCase{kDifficultyEasy, 144, 12, -300, 160.8f}));

TEST_F(VessaAirplaneTest, BulletsBurstOutHoverThenFlyOnceAtThePlayer) {
  g_playerX = 600;
  g_playerY = 500;
  airplanes_->Spawn(400, 100);
  Step(94);
  const tt::SpriteView down = Live("ammo3").at(0);  // angle 0: straight down
  ASSERT_EQ(down.angle, 0);
  const float x0 = down.x, y0 = down.y;
  Step(21);  // 336 ms of burst at 200 px/s
  EXPECT_NEAR(Live("ammo3").at(0).y, y0 + 200 * 0.016f * 21, 0.01f);
  Step(10);  // hovering
  const float hoverY = Live("ammo3").at(0).y;
  Step(31);  // 992 ms: still hovering
  EXPECT_EQ(Live("ammo3").at(0).y, hoverY);
  EXPECT_EQ(Live("ammo3").at(0).x, x0);
  Step();  // 1008 ms: it turns toward the player once and flies at 100 px/s
  const tt::SpriteView aimed = Live("ammo3").at(0);
  const float angle = std::atan((x0 - 600) / (hoverY - 500));
  EXPECT_NEAR(aimed.angle, angle, 1e-5f);
  EXPECT_NEAR(std::hypot(aimed.x - x0, aimed.y - hoverY), 100 * 0.016f, 0.01f);
  g_playerX = 0;  // it does not follow
  Step(5);
  EXPECT_NEAR(Live("ammo3").at(0).angle, angle, 1e-5f);
}

TEST_F(VessaAirplaneTest, ABulletLevelWithThePlayerKeepsItsRingAngle) {
  airplanes_->Spawn(400, 100);
  Step(94);
  const float angle = Live("ammo3").at(5).angle;
  Step(62);
  // Level with the bullet when it turns: the angle stays.
  g_playerX = 0;
  g_playerY = Live("ammo3").at(5).y;
  Step();
  EXPECT_EQ(Live("ammo3").at(5).angle, angle);
}

TEST_F(VessaAirplaneTest, AnAirplanePastTheBottomEdgeIsRemoved) {
  airplanes_->Spawn(400, 560);
  Step(40);
  EXPECT_EQ(Count("enemy_airplane"), 0u);
  EXPECT_TRUE(Logged("zeltana stage01 enemy01 initialized and started"));
  EXPECT_TRUE(Logged("zeltana stage01 enemy01 shot01 initialized and started"));
}

// The wave-6 file walks past the right edge: those airplanes fly down out of
// sight like the others, firing their rings, and go only past the bottom.
TEST_F(VessaAirplaneTest, AnAirplaneBesideTheScreenFliesOnUntilPastTheBottomEdge) {
  airplanes_->Spawn(840, -100);
  Step();
  ASSERT_EQ(Count("enemy_airplane"), 1u);
  Sprite* airplane = Live("enemy_airplane").at(0).sprite;
  ASSERT_TRUE(PastEdge(airplane, ScreenEdge::kRight));
  const float bottom = 600 + airplane->GetHeight();
  int frames = 1, rings = 0;
  int lastRing = airplane->GetTag();
  float lastY = airplane->GetScreenY();
  while (Count("enemy_airplane") == 1 && frames < 400) {
    lastY = airplane->GetScreenY();
    Step();
    ++frames;
    if (Count("enemy_airplane") == 1 && airplane->GetTag() != lastRing) {
      ++rings;
      lastRing = airplane->GetTag();
    }
  }
  ASSERT_EQ(Count("enemy_airplane"), 0u);
  EXPECT_GT(frames, 200);                  // about four seconds, not one frame
  EXPECT_LE(lastY, bottom);                // it went at the bottom edge,
  EXPECT_GT(lastY + 200 * 0.016f, bottom);  // not before
  EXPECT_EQ(rings, 2);                     // at 1.5 and 3 s
}

}  // namespace
}  // namespace stage_test
