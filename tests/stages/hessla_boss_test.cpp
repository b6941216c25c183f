// Hessla's boss: the companion that blinks every eight seconds and decides
// which decoy sparks hurt, the bombs that burst into shards and red beams,
// the big reds, the hidden spiral and the turrets with their blue beams.
#include <gtest/gtest.h>

#include <cmath>

#include "stages/hessla/hessla_boss.h"
#include "stages/hessla/hessla_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class HesslaBossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_hesslaBossDead = 0;
    boss_ = CreateHesslaBoss();
    EXPECT_TRUE(Logged("boss hessla initialized and started"));
    EXPECT_EQ(Count("enemy_boss_hessla"), 0u);
    boss_->Appear(400, -100);
    appear_ = tt::TimeMs();
  }
  void TearDown() override {
    boss_.Release();
    StageTest::TearDown();
  }

  int SinceAppear() const { return tt::TimeMs() - appear_; }
  static Sprite* Body() { return Live("enemy_boss_hessla").at(0).sprite; }
  static void SetPercent(int percent) { Body()->SetUserValue(kPropHitPoints, 5000 * percent); }

  EnginePtr<HesslaBoss> boss_;
  int appear_ = 0;
};

// Hidden for 8 s, shown for the next 8, hidden again, each change with one
// ring of 50; it rides at the boss's upper left. A spark hurts when its look
// matches the companion (frame 0 while shown, frame 1 while hidden); the
// other look has no kind at all.
TEST_F(HesslaBossTest, TheCompanionDecidesWhichSparksHurt) {
  int toggles = 0;
  int lastToggle = 0;
  int hurting[2] = {0, 0}, harmless[2] = {0, 0};
  bool shown = false;
  while (SinceAppear() < 17000) {
    Step();
    const tt::SpriteView companion = Live("enemy_boss_pelvra").at(0);
    const tt::SpriteView body = Live("enemy_boss_hessla").at(0);
    // Placed before the boss's wander step of the frame.
    EXPECT_NEAR(companion.x, body.x - 30, 4);
    EXPECT_NEAR(companion.y, body.y - 20, 4);
    const std::vector<tt::SpriteView> ring = Fresh("ammo");
    if (companion.visible != shown) {
      shown = companion.visible;
      ++toggles;
      // Eight seconds after the last change (the first after the boss came).
      const int at = SinceAppear();
      EXPECT_GT(at - lastToggle, 8000);
      EXPECT_LE(at - lastToggle, 8000 + 16);
      lastToggle = at;
      ASSERT_EQ(ring.size(), 50u);
      EXPECT_EQ(ring[1].angle, 0.1256f);
      EXPECT_EQ(ring[0].frame, 0);
      EXPECT_EQ(ring[0].transparency, 100);
    } else {
      EXPECT_TRUE(ring.empty());
    }
    EXPECT_EQ(g_hesslaCompanionVisible, shown ? 1 : 0);
    for (const tt::SpriteView& spark : Fresh("sexual_ammo")) {
      const bool hurts = (spark.frame == 0) == shown;
      EXPECT_EQ(spark.kind, hurts ? kCollideEnemyShot : kCollideNone);
      EXPECT_EQ(spark.Value(kPropDamage), 50);
      (hurts ? hurting : harmless)[spark.frame] += 1;
    }
  }
  EXPECT_EQ(toggles, 2);
  for (int look : {0, 1}) {
    EXPECT_GT(hurting[look], 0) << look;
    EXPECT_GT(harmless[look], 0) << look;
  }
  // Into the second phase the companion goes; the flag stays as it was.
  ASSERT_TRUE(shown == false);
  while (!Live("enemy_boss_pelvra").at(0).visible) Step();
  SetPercent(60);
  Step();
  EXPECT_FALSE(Live("enemy_boss_pelvra").at(0).visible);
  EXPECT_EQ(g_hesslaCompanionVisible, 1);
  Fresh("sexual_ammo");
  Step(10);
  EXPECT_TRUE(Fresh("sexual_ammo").empty());
}

// Four seconds into the second phase a bomb falls; it halts, bursts into 12
// shards and a cross of four red beams that open to 30 % and hurt from their
// second second; three big reds come along one aim at 120, 170 and 70 px/s.
TEST_F(HesslaBossTest, BombsBurstIntoShardsAndRedBeamsAndBigRedsComeInThrees) {
  Step(130);
  g_playerX = 400;
  g_playerY = 500;
  SetPercent(60);
  Step();
  const int change = tt::TimeMs();
  while (Count("big_red_ammo") == 0) {
    ASSERT_LT(tt::TimeMs() - change, 4100);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - change, 4000);
  const std::vector<tt::SpriteView> reds = Live("big_red_ammo");
  ASSERT_EQ(reds.size(), 3u);
  for (const tt::SpriteView& red : reds) {
    EXPECT_EQ(red.kind, kCollideEnemyBeam);
    EXPECT_EQ(red.scaleX, 75);
    EXPECT_EQ(red.Value(kPropDamage), 30);
  }
  EXPECT_EQ(reds[0].Value(kPropShotSpeed), 120);
  EXPECT_EQ(reds[1].Value(kPropShotSpeed), 170);
  EXPECT_EQ(reds[2].Value(kPropShotSpeed), 70);

  // The first bomb, from above the top.
  std::vector<tt::SpriteView> bombs;
  for (const tt::SpriteView& view : Live("sexual_ammo")) {
    if (view.kind == kCollideEnemyBeam) bombs.push_back(view);
  }
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_NEAR(bombs[0].y, -50, 3);
  Sprite* bomb = bombs[0].sprite;
  const int halt = bomb->GetUserValue(kPropLocal75);
  EXPECT_GE(halt, 1000);
  EXPECT_LT(halt, 4000);
  const int spawned = bomb->GetUserValue(kPropSpawnTime);
  while (Count("beam01_red") == 0) {
    ASSERT_LT(tt::TimeMs() - spawned, halt + 600);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - spawned, halt + 500);
  const float haltY = bomb->GetY();
  EXPECT_EQ(Count("beam01_red"), 4u);
  EXPECT_EQ(Count("beam02_red"), 4u);
  size_t shards = 0;
  for (const tt::SpriteView& shard : Live("ammo")) {
    if (shard.Value(kPropStatusEffect) != kStatusNoGraze) continue;
    ++shards;
    EXPECT_EQ(shard.frame, 1);
    EXPECT_EQ(shard.Value(kPropDamage), 20);
  }
  EXPECT_EQ(shards, 12u);
  const std::vector<tt::SpriteView> cross = Live("beam01_red");
  EXPECT_NEAR(cross[0].angle, 3.14f, 1e-5);
  EXPECT_NEAR(cross[3].angle, 0.0f, 1e-5);
  EXPECT_EQ(cross[0].kind, kCollideNone);
  EXPECT_EQ(cross[0].Value(kPropDamage), 40);
  Step(70);  // about 1.1 s: armed and open
  EXPECT_EQ(Live("beam01_red").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("beam01_red").at(0).scaleX, 30);
  EXPECT_EQ(bomb->GetY(), haltY);  // still halted
}

// In the last phase: 33 turrets at once that spin from their fourth second
// and fire blue beams opening to 42 %; the spiral's bullets stay unseen for
// their first second.
TEST_F(HesslaBossTest, TheLastPhaseBringsTurretsAndAHiddenSpiral) {
  // The volley's timer starts at engine time 0: its first comes once 12 s
  // have passed on the engine clock.
  Step(500);
  SetPercent(60);
  Step();
  SetPercent(20);
  Step();
  const int change = tt::TimeMs();
  while (tt::TimeMs() - change <= 4000) Step();
  Step();
  std::vector<tt::SpriteView> turrets;
  for (const tt::SpriteView& view : Live("sexual_ammo")) {
    if (view.frame == 1 && view.kind == kCollideEnemyBeam) turrets.push_back(view);
  }
  EXPECT_EQ(turrets.size(), 33u);
  // The boss went home to (400, 250) before.
  EXPECT_NEAR(Live("enemy_boss_hessla").at(0).x, 400, 4);
  EXPECT_NEAR(Live("enemy_boss_hessla").at(0).y, 250, 4);
  std::vector<tt::SpriteView> spiral;
  for (const tt::SpriteView& view : Live("ammo")) {
    if (view.frame == 2) spiral.push_back(view);
  }
  ASSERT_GE(spiral.size(), 3u);
  EXPECT_EQ(spiral[0].transparency, 100);
  EXPECT_EQ(spiral[0].kind, kCollideEnemyShot);
  Step(60);
  EXPECT_EQ(spiral[0].sprite->GetTransparency(), 100);
  Step(10);
  EXPECT_LT(spiral[0].sprite->GetTransparency(), 100);
  while (Count("beam01_blue") == 0) {
    ASSERT_LT(tt::TimeMs() - change, 7200);
    Step();
  }
  EXPECT_EQ(Count("beam01_blue"), 33u);
  Step(75);
  const tt::SpriteView blue = Live("beam01_blue").at(0);
  EXPECT_EQ(blue.scaleX, 42);
  EXPECT_EQ(blue.Value(kPropDamage), 60);
  EXPECT_EQ(blue.kind, kCollideEnemyBeam);
}

}  // namespace
}  // namespace stage_test
