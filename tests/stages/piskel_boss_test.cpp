// Stage piskel's boss on the real engine: its phases by hit points, its
// opening volleys, the special phase that catching the player in its last
// phase starts (and nothing else does), and its time bomb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stages/kit/boss/time_bomb.h"
#include "stages/piskel/piskel_boss.h"
#include "stages/piskel/piskel_kinds.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 450000;
constexpr char kBody[] = "enemy_boss_piskel";

class PiskelBossTest : public BossTest<PiskelBoss, CreatePiskelBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_piskelBossDead = 0;
    g_playerX = 400;
    g_playerY = 550;
    Build();
  }

  // One contact of the player's core with the boss body.
  static void TouchCore(EnginePtr<Sprite>& core) {
    const tt::SpriteView boss = Boss();
    core->SetX(boss.x);
    core->SetY(boss.y);
    Step();
  }
};

// Above 66 % phase 0, from 66 % phase 1, from 33 % phase 2.
TEST_F(PiskelBossTest, ThePhaseFollowsTheHitPointPercentage) {
  Appear();
  RunToAttacks();
  ExpectPhases({{100, 0}, {67, 0}, {66, 1}, {34, 1}, {33, 2}, {1, 2}}, true);
}

// The first volley on the first frame past 2000 ms: five nigiri in five looks
// across the lower half-plane; only the fifth look throws needles, five every
// two seconds, which weaken the player.
TEST_F(PiskelBossTest, NigiriVolleysComeAtOnceAndOnlyTheFifthLookThrowsNeedles) {
  Appear();
  while (tt::TimeMs() - appearTime_ <= 1990) {
    Step();
    EXPECT_EQ(Count("nigiri"), 0u);
  }
  Step(2);
  const std::vector<tt::SpriteView> nigiri = Live("nigiri");
  ASSERT_EQ(nigiri.size(), 5u);
  for (int look = 0; look < 5; ++look) {
    EXPECT_EQ(nigiri[static_cast<size_t>(look)].frame, look);
    EXPECT_GE(nigiri[static_cast<size_t>(look)].angle, -1.57f);
    EXPECT_LE(nigiri[static_cast<size_t>(look)].angle, 1.57f);
    EXPECT_EQ(nigiri[static_cast<size_t>(look)].kind, kCollideEnemyBeam);
  }
  EXPECT_EQ(Count("needle_ammo"), 0u);
  Step(126);  // just past two seconds after the volley
  const std::vector<tt::SpriteView> needles = Live("needle_ammo");
  ASSERT_EQ(needles.size(), 5u);
  EXPECT_EQ(needles[0].Value(kPropStatusEffect), kStatusWeak);
  EXPECT_EQ(needles[0].Value(kPropDamage), 15);
}

// Touching the player in phase 0 or 1 does nothing; in phase 2 the player is
// held and the boss cannot be hurt any more; two seconds on, the slash over
// the player grows to full size and then cuts for 10000.
TEST_F(PiskelBossTest, CatchingThePlayerInTheLastPhaseStartsTheSpecialPhase) {
  Appear();
  RunToAttacks();
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 0, 0, 0, 300);
  core->SetUserValue(kPropCoreActive, 1);
  for (int percent : {100, 50}) {
    SetHpPercent(percent);
    Step();
    TouchCore(core);
    EXPECT_FALSE(boss_->Special()) << percent;
    EXPECT_EQ(core->GetUserValue(kPropCoreActive), 1);
    EXPECT_FALSE(Live("krendo").at(0).visible);
  }
  core->SetX(-500);
  SetHpPercent(30);
  Step(10);
  ASSERT_EQ(boss_->Phase(), 2);
  TouchCore(core);
  ASSERT_TRUE(boss_->Special());
  const int caught = tt::TimeMs();
  EXPECT_EQ(core->GetUserValue(kPropCoreActive), 0);
  Step();
  const tt::SpriteView boss = Boss();
  const tt::SpriteView krendo = Live("krendo").at(0);
  EXPECT_TRUE(krendo.visible);
  EXPECT_EQ(krendo.x, boss.x + 50);
  EXPECT_EQ(krendo.y, boss.y - 20);
  EXPECT_EQ(boss.kind, 0);
  EXPECT_EQ(boss.frame, 2);

  // The boss stands still, stops attacking and no shot hurts it.
  core->Dispose();
  const size_t nigiri = Count("nigiri");
  boss.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  g_playerX = 300;
  g_playerY = 450;
  while (tt::TimeMs() - caught <= 1990) {
    Step();
    const tt::SpriteView slash = Live("krendo_slash").at(0);
    EXPECT_TRUE(slash.visible);
    EXPECT_EQ(slash.x, 250);
    EXPECT_EQ(slash.y, 400);
    EXPECT_EQ(slash.scaleX, 1);
    EXPECT_EQ(slash.kind, 0);
  }
  EXPECT_EQ(Count("enemy_boss_piskel"), 1u);
  EXPECT_EQ(g_piskelBossDead, 0);
  EXPECT_EQ(Boss().x, boss.x);
  EXPECT_EQ(Boss().y, boss.y);
  EXPECT_LE(Count("nigiri"), nigiri);

  // The slash grows by 500 % a second; at full size it cuts.
  float lastScale = 1;
  while (Live("krendo_slash").at(0).kind == 0) {
    Step();
    ASSERT_LT(tt::TimeMs() - caught, 2300);
    const tt::SpriteView growing = Live("krendo_slash").at(0);
    EXPECT_GT(growing.scaleX, lastScale);
    EXPECT_EQ(growing.scaleY, growing.scaleX);
    if (growing.kind == 0) {
      EXPECT_LT(growing.scaleX, 100);
    }
    lastScale = growing.scaleX;
  }
  EXPECT_GT(tt::TimeMs() - caught, 2150);
  const tt::SpriteView slash = Live("krendo_slash").at(0);
  EXPECT_GE(slash.scaleX, 100);
  EXPECT_EQ(slash.kind, kCollideEnemyBeam);
  EXPECT_EQ(slash.Value(kPropDamage), 10000);
  const tt::SpriteView blood = Live("blood").at(0);
  EXPECT_TRUE(blood.visible);
  EXPECT_EQ(blood.x, 300);
  EXPECT_EQ(blood.y, 450);
  // The red filter comes up over two seconds and stays.
  EXPECT_LT(Live("krendo_red_filter").at(0).transparency, 100);
  Step(100);
  EXPECT_EQ(Live("krendo_red_filter").at(0).transparency, 0);
  EXPECT_TRUE(boss_->Special());
}

// ---- the time bomb ---------------------------------------------------------------

class PiskelTimeBombTest : public StageTest, public ::testing::WithParamInterface<int32_t> {};

// The clock counts a face a second and goes off about four seconds after its
// spawn: a ring of 20 (easy 12) that splits once into twice as many, four
// spinning red bullets and an unseen blast that hurts for 1500 ms.
TEST_P(PiskelTimeBombTest, TheClockCountsThenExplodesIntoRingSparksAndBlast) {
  g_difficulty = GetParam();
  const size_t ring = GetParam() == kDifficultyStandard ? 20 : 12;
  EnginePtr<TimeBomb> bombs = CreateTimeBomb(kPiskelTimeBomb);
  bombs->Spawn(400, 300, 0);
  ASSERT_EQ(Count("bomb_clock"), 1u);
  EXPECT_EQ(Live("bomb_clock").at(0).kind, kCollideItem);
  const int spawned = tt::TimeMs();
  std::vector<int> faces;
  int lastFrame = 0;
  while (Count("bomb_clock") > 0) {
    Step();
    ASSERT_LT(tt::TimeMs() - spawned, 4200);
    if (Count("bomb_clock") == 0) break;
    const int frame = Live("bomb_clock").at(0).frame;
    if (frame != lastFrame) faces.push_back(tt::TimeMs() - spawned);
    lastFrame = frame;
    EXPECT_EQ(Count("ammo3"), 0u);
  }
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_GT(tt::TimeMs() - spawned, 4000);
  EXPECT_EQ(Count("ammo3"), ring);
  EXPECT_EQ(Count("red_flash_ammo"), 4u);
  ASSERT_EQ(Count("bomb_explosion"), 1u);
  const tt::SpriteView blast = Live("bomb_explosion").at(0);
  EXPECT_EQ(blast.transparency, 100);
  EXPECT_EQ(blast.kind, kCollideEnemyBeam);
  EXPECT_EQ(blast.Value(kPropDamage), 60);
  EXPECT_EQ(Live("ammo3").at(0).angle, 0);

  const int exploded = tt::TimeMs();
  while (tt::TimeMs() - exploded < 1480) Step();
  EXPECT_EQ(Count("ammo3"), ring);
  EXPECT_EQ(Count("bomb_explosion"), 1u);
  Step(3);
  EXPECT_EQ(Count("ammo3"), 2 * ring);
  EXPECT_EQ(Count("bomb_explosion"), 0u);
  // A split half never splits again.
  Step(120);
  EXPECT_EQ(Count("ammo3"), 2 * ring);
  bombs.Release();
}

// A clock taken away (the player's pickup disposes it) never goes off.
TEST_P(PiskelTimeBombTest, ACollectedClockNeverExplodes) {
  g_difficulty = GetParam();
  EnginePtr<TimeBomb> bombs = CreateTimeBomb(kPiskelTimeBomb);
  bombs->Spawn(300, 200, 0);
  Step(150);
  Live("bomb_clock").at(0).sprite->Dispose();
  Step(250);
  EXPECT_EQ(Count("ammo3"), 0u);
  EXPECT_EQ(Count("red_flash_ammo"), 0u);
  EXPECT_EQ(Count("bomb_explosion"), 0u);
  bombs.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PiskelTimeBombTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

}  // namespace
}  // namespace stage_test
