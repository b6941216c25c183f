// Stage piskel's enemies on the real engine: the box's one hammer ball, the
// shooters' sides, beam and fan, the flag's spring and its bucket, and the
// cat files' arc pairs from the middle cat only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "players/player_globals.h"
#include "stages/piskel/piskel_cats.h"
#include "stages/piskel/piskel_traps.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

constexpr float kDt = 0.016f;

class PiskelEnemiesTest : public PlayerWaitsTest<550> {
 protected:
  void SetUp() override {
    PlayerWaitsTest::SetUp();
    g_playerHit = false;
  }
};

class PiskelDifficultyTest : public OnEachDifficulty<PiskelEnemiesTest> {};

INSTANTIATE_TEST_SUITE_P(Difficulties, PiskelDifficultyTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- boxes ---------------------------------------------------------------------

// Below every trigger line at once: one ball on the first frame, aimed at the
// player, and never a second however long the box falls.
TEST_F(PiskelEnemiesTest, ABoxDropsOneHammerBallAimedAtThePlayer) {
  EnginePtr<PiskelTrapBoxEnemy> boxes = CreatePiskelTrapBoxEnemy();
  g_playerX = 100;
  g_playerY = 460 + 150 * kDt + 300;
  boxes->Spawn(400, 460);
  Step();
  ASSERT_EQ(Count("hammer_ball"), 1u);
  const tt::SpriteView ball = Live("hammer_ball").at(0);
  EXPECT_NEAR(ball.angle, std::atan(300.0f / -300.0f), 1e-4);
  EXPECT_EQ(ball.kind, kCollideEnemyBeam);
  EXPECT_EQ(ball.Value(kPropDamage), 30);
  EXPECT_EQ(ball.Value(kPropShotSpeed), 500);
  for (int i = 0; i < 40; ++i) {
    Step();
    EXPECT_LE(Count("hammer_ball"), 1u);
  }
  // Gone below the screen, with no jewels.
  Step(200);
  EXPECT_EQ(Count("enemy_trap_box"), 0u);
  EXPECT_EQ(Count("jewel10"), 0u);
  boxes.Release();
}

// Level with the player the ball flies straight down; from far above, the box
// falls into view before it springs.
TEST_F(PiskelEnemiesTest, ABoxLevelWithThePlayerDropsStraightDownAndOneFromAboveFallsIn) {
  EnginePtr<PiskelTrapBoxEnemy> boxes = CreatePiskelTrapBoxEnemy();
  g_playerY = 500.0f + std::sin(0.0f + 1.57f) * 150.0f * kDt;
  boxes->Spawn(200, 500);
  boxes->Spawn(600, -400);
  Step();
  ASSERT_EQ(Count("hammer_ball"), 1u);
  EXPECT_EQ(Live("hammer_ball").at(0).angle, 0);
  Step(100);  // 1.6 s: the first box and its ball have left; the second stands at y −160
  ASSERT_EQ(Count("enemy_trap_box"), 1u);
  EXPECT_NEAR(Live("enemy_trap_box").at(0).y, -400 + 150 * 1.616f, 1);
  EXPECT_EQ(Count("hammer_ball"), 0u);
  boxes.Release();
}

// ---- shooters ------------------------------------------------------------------

// They slide at 200 px/s for half a second only, so from just outside the
// screen they come to rest about 50 px in, short of the 100 px stop.
TEST_F(PiskelEnemiesTest, ShootersStandOnTheirSideAndSlideInForHalfASecond) {
  struct Case {
    int side;
    float startX, stopX;
    int direction;
  };
  for (const Case& c : {Case{0, -50, 49.2f, 1}, Case{1, 850, 750.8f, 0}}) {
    SCOPED_TRACE(c.side);
    EnginePtr<PiskelTrapShooterEnemy> shooters = CreatePiskelTrapShooterEnemy();
    shooters->Spawn(-50, 300, c.side, 1);
    tt::SpriteView shooter = Live("enemy_trap_shooter").at(0);
    EXPECT_EQ(shooter.x, c.startX);
    EXPECT_EQ(shooter.Value(kPropDirection), c.direction);
    EXPECT_EQ(shooter.kind, kCollideEnemyBody);
    Step(40);
    EXPECT_NEAR(Live("enemy_trap_shooter").at(0).x, c.stopX, 0.01);
    Step(60);
    EXPECT_NEAR(Live("enemy_trap_shooter").at(0).x, c.stopX, 0.01);
    shooters.Release();
    Step(400);
  }
}

// One beam only, harmless for its first second, opening to 60 %; it closes
// after its duration (shorter on easy, never before 1500 ms).
TEST_P(PiskelDifficultyTest, ABeamShooterFiresOneBeamThatOpensToSixtyPercent) {
  const int closesBy = GetParam() == kDifficultyStandard ? 2100 : 1600;  // ms after the beam starts
  {
    EnginePtr<PiskelTrapShooterEnemy> shooters = CreatePiskelTrapShooterEnemy();
    shooters->Spawn(-50, 300, 0, 0);
    const int spawned = tt::TimeMs();
    while (tt::TimeMs() - spawned <= 2000) {
      EXPECT_EQ(Count("beam01"), 0u);
      Step();
    }
    ASSERT_EQ(Count("beam01"), 1u);
    const int fired = tt::TimeMs();
    const tt::SpriteView body = Live("beam01").at(0);
    EXPECT_EQ(body.x, Live("enemy_trap_shooter").at(0).x + 20);
    EXPECT_EQ(body.y, 300);
    EXPECT_NEAR(body.angle, 1.57, 1e-6);
    EXPECT_EQ(body.Value(kPropDamage), 40);
    EXPECT_EQ(Live("enemy_trap_shooter").at(0).frame, 1);
    float widest = 0;
    while (Count("beam01") > 0) {
      const tt::SpriteView part = Live("beam01").at(0);
      const int age = tt::TimeMs() - fired;
      if (age < 984) {
        EXPECT_EQ(part.kind, 0) << age;
      }
      if (age > 1016) {
        EXPECT_EQ(part.kind, kCollideEnemyBeam) << age;
      }
      widest = std::max(widest, part.scaleX);
      Step();
      ASSERT_LT(tt::TimeMs() - fired, closesBy);
    }
    EXPECT_EQ(widest, 60);
    Step(100);
    EXPECT_EQ(Count("beam01"), 0u) << "never a second beam";
    shooters.Release();
  }
}

// A fan shooter fires from 2000 to 4000 ms of its age, one bullet whenever
// more than 40 ms (easy 80) have passed, across toward the far side.
TEST_P(PiskelDifficultyTest, AFanShooterSpraysOnlyInItsWindowAtItsInterval) {
  const int difficulty = GetParam();
  EnginePtr<PiskelTrapShooterEnemy> shooters = CreatePiskelTrapShooterEnemy();
  shooters->Spawn(-50, 300, 1, 1);
  const int spawned = tt::TimeMs();
  std::vector<int> times;
  size_t before = 0;
  while (tt::TimeMs() - spawned < 4600) {
    Step();
    const std::vector<tt::SpriteView> ammo = Live("ammo");
    for (size_t i = before; i < ammo.size(); ++i) {
      times.push_back(tt::TimeMs() - spawned);
      EXPECT_LE(ammo[i].angle, -1.07f);
      EXPECT_GE(ammo[i].angle, -2.07f);
      EXPECT_NEAR(ammo[i].x, Live("enemy_trap_shooter").at(0).x - 20, 2);
    }
    before = ammo.size();
  }
  ASSERT_GT(times.size(), 10u);
  EXPECT_GT(times.front(), 2000);
  EXPECT_LT(times.back(), 4000);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 40 + 40 * difficulty);
  shooters.Release();
}

// ---- flags ---------------------------------------------------------------------

// The distance after the frame's drift, cut to an int: 70 does not spring,
// 69 does; not while the player is in its hit window; once only.
TEST_F(PiskelEnemiesTest, AFlagSpringsOnceWithinSeventyPixelsOutsideTheHitWindow) {
  EnginePtr<PiskelTrapFlagEnemy> flags = CreatePiskelTrapFlagEnemy();
  const float y = 100.0f + std::sin(0.0f + 1.57f) * 100.0f * (16 / 1000.0f);
  g_playerY = y;
  g_playerX = 470;
  flags->Spawn(400, 100, 0);
  EXPECT_EQ(Live("enemy_trap_flag").at(0).kind, kCollideEnemyBody);
  Step();
  EXPECT_EQ(Live("enemy_trap_flag").at(0).tag, 70);
  EXPECT_EQ(Count("bucket"), 0u);

  g_playerX = 469;
  g_playerY = Live("enemy_trap_flag").at(0).y + 1.6f;
  g_playerHit = true;
  Step();
  EXPECT_EQ(Count("bucket"), 0u) << "not in the hit window";
  g_playerHit = false;
  g_playerY = Live("enemy_trap_flag").at(0).y + 1.6f;
  Step();
  ASSERT_EQ(Count("bucket"), 1u);
  for (int i = 0; i < 20; ++i) {
    g_playerY = Live("enemy_trap_flag").at(0).y + 1.6f;
    Step();
  }
  EXPECT_EQ(Count("bucket"), 1u) << "once only";
  flags.Release();
}

// The bucket sits on the player wherever it goes: harmful with the reverse
// effect for 500 ms, a picture then, gone after 5000 ms.
TEST_F(PiskelEnemiesTest, TheBucketFollowsThePlayerHurtsBrieflyAndGoesAfterFiveSeconds) {
  EnginePtr<PiskelTrapFlagEnemy> flags = CreatePiskelTrapFlagEnemy();
  g_playerX = 400;
  g_playerY = 130;
  flags->Spawn(400, 100, 0);
  Step();
  ASSERT_EQ(Count("bucket"), 1u);
  const int dropped = tt::TimeMs();
  tt::SpriteView bucket = Live("bucket").at(0);
  EXPECT_EQ(bucket.Value(kPropDamage), 20);
  EXPECT_EQ(bucket.Value(kPropStatusEffect), kStatusReverse);
  while (Count("bucket") > 0) {
    g_playerX += 3;
    g_playerY += 1;
    Step();
    if (Count("bucket") == 0) break;
    bucket = Live("bucket").at(0);
    const int age = tt::TimeMs() - dropped;
    EXPECT_EQ(bucket.x, g_playerX);
    EXPECT_EQ(bucket.y, g_playerY);
    if (age < 484 || age > 516) {
      EXPECT_EQ(bucket.kind, age > 500 ? 0 : kCollideEnemyBeam) << age;
    }
  }
  EXPECT_GE(tt::TimeMs() - dropped, 4984);
  EXPECT_LE(tt::TimeMs() - dropped, 5040);
  flags.Release();
}

// The flag collides as an enemy body: shots wear it down and it dies into jewels.
TEST_F(PiskelEnemiesTest, AFlagCanBeShotDown) {
  EnginePtr<PiskelTrapFlagEnemy> flags = CreatePiskelTrapFlagEnemy();
  flags->Spawn(400, 300, 0);
  Live("enemy_trap_flag").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 302, 10);
  Step(2);
  EXPECT_EQ(Count("enemy_trap_flag"), 0u);
  EXPECT_GT(Count("jewel100") + Count("jewel10") + Count("jewel1"), 0u);
  flags.Release();
}

// ---- cats ----------------------------------------------------------------------

// Only the middle cat fires: a pair every 150 ms (easy 300), across its
// march, each bullet hanging at the cat's place.
TEST_P(PiskelDifficultyTest, TheMiddleCatDropsAPairInEachWindow) {
  {
    const int difficulty = GetParam();
    EnginePtr<PiskelCatFile> columns = CreatePiskelNekoColumnEnemy();
    static_cast<FormationRoute&>(*columns.Get()).Spawn(400, 300, 1);
    ASSERT_EQ(Count("enemy_neko_rooter"), 1u);
    const int spawned = tt::TimeMs();
    while (tt::TimeMs() - spawned < 1000) Step();
    const std::vector<tt::SpriteView> arcs = Live("arc_ammo");
    const size_t pairs = difficulty == kDifficultyStandard ? 6 : 3;
    ASSERT_EQ(arcs.size(), 2 * pairs);
    for (size_t i = 0; i < arcs.size(); i += 2) {
      EXPECT_NEAR(arcs[i].angle, 1.57, 1e-5);
      EXPECT_NEAR(arcs[i + 1].angle, -1.57, 1e-5);
      EXPECT_EQ(arcs[i].x, 400);
      EXPECT_EQ(arcs[i].Value(kPropDamage), 25);
      EXPECT_EQ(arcs[i].frame, 0);
    }
    columns.Release();
  }
}

// With the middle cat shot down the others never fire.
TEST_F(PiskelEnemiesTest, WithoutItsMiddleCatAFileStaysSilent) {
  EnginePtr<PiskelCatFile> rows = CreatePiskelNekoRowEnemy();
  static_cast<FormationRoute&>(*rows.Get()).Spawn(300, 400, 1);
  ASSERT_EQ(Count("enemy_neko_rooter"), 1u);
  const tt::SpriteView rooter = Live("enemy_neko_rooter").at(0);
  rooter.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, rooter.x, rooter.y, 10);
  Step();
  shot->Dispose();
  ASSERT_EQ(Count("enemy_neko_rooter"), 0u);
  Step(60);
  EXPECT_EQ(Count("arc_ammo"), 0u);
  rows.Release();
}

}  // namespace
}  // namespace stage_test
