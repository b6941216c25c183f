// Ulmika's crossers with their curling line bullets, and its sprayers, on
// the real engine.
#include <gtest/gtest.h>

#include <cmath>

#include "stages/stage_fixture.h"
#include "stages/ulmika/ulmika_crosser.h"
#include "stages/ulmika/ulmika_sprayer.h"

namespace stage_test {
namespace {

class UlmikaCrosserTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    crossers_ = CreateUlmikaCrosser();
  }
  void TearDown() override {
    crossers_.Release();
    g_difficulty = kDifficultyStandard;
    StageTest::TearDown();
  }
  EnginePtr<UlmikaCrosser> crossers_;
};

// The first pair comes on the first frame past 1000 ms (1500 on easy), from
// where the crosser is then, at ±1 rad; they curl 2 rad through each other
// and fly straight from 2 s on.
TEST_F(UlmikaCrosserTest, PairsComeOnTimeAndCurlThroughEachOther) {
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    const int start = tt::TimeMs();
    crossers_->Spawn(-50, 200, 0);
    const tt::SpriteView crosser = Live("enemy_bzt2").at(0);
    EXPECT_EQ(crosser.x, -50);
    EXPECT_EQ(crosser.Value(kPropDirection), 1);
    EXPECT_EQ(crosser.Value(kPropHitPoints), 2000);
    EXPECT_EQ(crosser.Value(kPropDropValue), 203);
    while (Count("bzt_line_beam") == 0) {
      ASSERT_LT(tt::TimeMs() - start, 3000);
      Step();
    }
    const int wait = 1000 + 500 * difficulty;
    EXPECT_GT(tt::TimeMs() - start, wait);
    EXPECT_LE(tt::TimeMs() - start, wait + 16);
    const std::vector<tt::SpriteView> pair = Live("bzt_line_beam");
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(pair[0].angle, 1.0f, 0.02);
    EXPECT_NEAR(pair[1].angle, -1.0f, 0.02);
    EXPECT_EQ(pair[0].x, Live("enemy_bzt2").at(0).x);
    EXPECT_EQ(pair[0].scaleY, 50);
    EXPECT_EQ(pair[0].Value(kPropDamage), 25);
    Step(130);  // 2.08 s
    const std::vector<tt::SpriteView> late = Live("bzt_line_beam");
    ASSERT_GE(late.size(), 2u);
    EXPECT_NEAR(late[0].angle, -1.0f, 0.05);
    EXPECT_NEAR(late[1].angle, 1.0f, 0.05);
    Step(10);
    EXPECT_EQ(Live("bzt_line_beam").at(0).angle, late[0].angle);
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image == "bzt_line_beam" || view.image == "enemy_bzt2") view.sprite->Dispose();
    }
    Step();
  }
}

// From the right it starts at 800 − x, flies left at 200 px/s, and goes as
// soon as its screen x is below 0; from the left it goes only once past the
// screen and its own width.
TEST_F(UlmikaCrosserTest, CrossesAtItsSpeedAndLeavesByItsOwnEdgeRule) {
  crossers_->Spawn(-50, 100, 1);
  tt::SpriteView crosser = Live("enemy_bzt2").at(0);
  EXPECT_EQ(crosser.x, 850);
  EXPECT_EQ(crosser.Value(kPropDirection), 0);
  Step(50);
  EXPECT_NEAR(Live("enemy_bzt2").at(0).x, 850 - 200 * 0.8f, 0.5);
  crosser.sprite->SetX(2);
  Step();
  EXPECT_EQ(Count("enemy_bzt2"), 0u);

  crossers_->Spawn(-50, 100, 0);
  crosser = Live("enemy_bzt2").at(0);
  crosser.sprite->SetX(800 + 60);
  Step();
  EXPECT_EQ(Count("enemy_bzt2"), 1u);
  crosser.sprite->SetX(800 + 66);
  Step();
  EXPECT_EQ(Count("enemy_bzt2"), 0u);
}

class UlmikaSprayerTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    sprayers_ = CreateUlmikaSprayer();
  }
  void TearDown() override {
    sprayers_.Release();
    StageTest::TearDown();
  }
  EnginePtr<UlmikaSprayer> sprayers_;
};

// Above the band it falls fast and fires nothing; in the band it slows, shows
// frame 2 and sprays at the player within half a radian either way; below
// the player it fires upward.
TEST_F(UlmikaSprayerTest, SpraysAtThePlayerOnlyInsideItsBand) {
  g_playerX = 400;
  g_playerY = 500;
  sprayers_->Spawn(300, 50);
  Step(30);  // 0.48 s at 200 px/s: still above 150
  tt::SpriteView sprayer = Live("enemy_bzt").at(0);
  EXPECT_NEAR(sprayer.y, 50 + 96, 0.5);
  EXPECT_EQ(Count("ammo"), 0u);
  Step(10);
  sprayer = Live("enemy_bzt").at(0);
  ASSERT_GT(sprayer.y, 150);
  const float y = sprayer.y;
  Step(30);
  EXPECT_NEAR(Live("enemy_bzt").at(0).y, y + 100 * 0.48f, 0.5);
  EXPECT_EQ(Live("enemy_bzt").at(0).frame, 2);
  const std::vector<tt::SpriteView> bullets = Live("ammo");
  ASSERT_GE(bullets.size(), 5u);
  ASSERT_LE(bullets.size(), 8u);  // one per 70 ms at most
  for (const tt::SpriteView& bullet : bullets) {
    EXPECT_EQ(bullet.Value(kPropDamage), 10);
    EXPECT_GE(bullet.angle, std::atan(-100.0f / (y - 500)) - 0.6f);  // aimed down-right at the player
    EXPECT_LE(bullet.angle, std::atan(100.0f / 300) + 0.6f);
    EXPECT_GE(bullet.frame, 0);
    EXPECT_LE(bullet.frame, 2);
  }
  // The player above: upward.
  g_playerY = 100;
  const size_t before = Count("ammo");
  Step(10);
  ASSERT_GT(Count("ammo"), before);
  EXPECT_GT(Live("ammo").back().angle, 1.9f);
}

TEST_F(UlmikaSprayerTest, FallsThroughAndGoesPast650) {
  sprayers_->Spawn(300, 600);
  Step();
  EXPECT_EQ(Count("enemy_bzt"), 1u);
  Live("enemy_bzt").at(0).sprite->SetY(651);
  Step();
  EXPECT_EQ(Count("enemy_bzt"), 0u);
}

}  // namespace
}  // namespace stage_test
