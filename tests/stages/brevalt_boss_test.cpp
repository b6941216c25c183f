// Stage brevalt's boss on the real engine: its aimed, sweeping beam and the
// arrow cross of phase 0, the money fan and coins of phase 1, and in phase 2
// the summoned mossalts and the sixteen coin rings that answer a burst cheese.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "stages/brevalt/brevalt_boss.h"
#include "stages/brevalt/brevalt_kinds.h"
#include "stages/brevalt/brevalt_mossalt.h"
#include "stages/brevalt/brevalt_stage_flow.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 350000;
constexpr char kBody[] = "enemy_boss_brevalt";

class BrevaltBossTest : public BossTest<BrevaltBoss, CreateBrevaltBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_brevaltBossDead = 0;
    g_brevaltCoinBurst = 0;
    Build();
  }
  void TearDown() override {
    boss_.Release();
    g_brevaltCoinBurst = 0;
    BossTest::TearDown();
  }

  // As in play, the clock is well past the first beam's interval when the
  // boss comes (its beam time starts at 0).
  void Appear() {
    Step(400);
    BossTest::Appear();
  }
  static void SetPercent(int32_t percent) { SetHpPercent(percent); }
};

class BrevaltBossDifficultyTest : public BrevaltBossTest, public ::testing::WithParamInterface<int32_t> {};

// The beam aims at the player, opens to 130 % once harmful, sweeps a third
// of a radian a second from 2.5 s and stops turning when it narrows; the
// arrow cross fires every 150 ms (300 on easy) and reverses the controls.
TEST_P(BrevaltBossDifficultyTest, PhaseZeroFiresTheAimedBeamAndTheArrowCross) {
  g_difficulty = GetParam();
  g_playerX = 600;
  g_playerY = 500;
  Appear();
  RunToAttacks();
  ASSERT_EQ(Count("beam01"), 1u);
  const tt::SpriteView boss = Boss();
  tt::SpriteView body = Live("beam01").at(0);
  EXPECT_EQ(body.layer, 61);
  EXPECT_EQ(Live("beam02").at(0).layer, 60);
  EXPECT_NEAR(body.angle, std::atan((boss.x - 600) / (boss.y - 500)), 1e-5f);
  std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  ASSERT_EQ(arrows.size(), 4u);
  const float cross[4] = {3.14f + 0.15f, 3.14f - 0.15f, 0.15f, -0.15f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(arrows[i].angle, cross[i], 1e-5f);
    EXPECT_EQ(arrows[i].Value(kPropStatusEffect), kStatusReverse);
    EXPECT_EQ(arrows[i].scaleX, 60);
  }
  const int interval = g_difficulty == kDifficultyEasy ? 300 : 150;
  Step(interval / 16);
  EXPECT_EQ(Count("arrow_ammo"), 4u);
  Step();
  EXPECT_EQ(Count("arrow_ammo"), 8u);

  Step(100 - interval / 16 - 1);  // 1600 ms into the beam: open
  body = Live("beam01").at(0);
  EXPECT_EQ(body.scaleX, 130);
  EXPECT_EQ(body.kind, kCollideEnemyBeam);
  const float before = body.angle;
  Step(100);  // 3200 ms: 700 ms into the sweep
  const float swept = Live("beam01").at(0).angle - before;
  EXPECT_NEAR(std::fabs(swept), 0.7f / 3, 0.02f);
  Step(54);  // past 4000 ms: narrowing, turning no more
  const float late = Live("beam01").at(0).angle;
  Step(1);
  if (Count("beam01") > 0) {
    EXPECT_EQ(Live("beam01").at(0).angle, late);
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BrevaltBossDifficultyTest,
                         ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         [](const auto& info) { return info.param == kDifficultyEasy ? "easy" : "standard"; });

// Over many beams both senses of the sweep come up.
TEST_F(StageTest, TheBrevaltBeamSweepsEitherWay) {
  EnginePtr<TwoPartBeam> beams = CreateTwoPartBeam(kBrevaltBeam);
  g_playerX = 400;
  g_playerY = 500;
  for (int i = 0; i < 20; ++i) beams->Spawn(400, 100, 0, 4000);
  Step(200);
  std::set<int> senses;
  for (const tt::SpriteView& body : Live("beam01")) senses.insert(body.angle > 0 ? 1 : -1);
  EXPECT_EQ(senses, (std::set<int>{-1, 1}));
  beams.Release();
}

// Level with the player the beam keeps the angle it was given; above and
// below her it aims at her.
TEST_F(StageTest, TheBrevaltBeamLevelWithThePlayerKeepsItsAngle) {
  EnginePtr<TwoPartBeam> beams = CreateTwoPartBeam(kBrevaltBeam);
  g_playerX = 600;
  g_playerY = 100;
  beams->Spawn(400, 100, 0, 4000);
  beams->Spawn(200, 100, 0.5f, 4000);
  g_playerY = 500;
  beams->Spawn(400, 100, 0.5f, 4000);
  Step();
  const std::vector<tt::SpriteView> bodies = Live("beam01");
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0].angle, 0);
  EXPECT_EQ(bodies[1].angle, 0.5f);
  EXPECT_NEAR(bodies[2].angle, std::atan((400.0f - 600) / (100.0f - 500)), 1e-5f);
  beams.Release();
}

TEST_F(StageTest, BrevaltArrowsTurnTheOneWayAndEndAtFiveSecondsOnScreen) {
  EnginePtr<KitShot> arrows = CreateKitShot(kBrevaltArrowShot);
  arrows->SpawnCurling(400, 0, 3.14f, 1);  // up and off the top at once
  arrows->SpawnCurling(10, 300, 1.57f, 1);  // slow circles near the left edge
  Step(100);
  EXPECT_EQ(Count("arrow_ammo"), 2u);  // the one off screen stays until its age ends it
  Step(212);  // 4992 ms
  EXPECT_EQ(Count("arrow_ammo"), 2u);
  EXPECT_NEAR(Live("arrow_ammo").at(1).angle, 1.57f + 0.1f * 4.992f, 0.01f);
  Step(2);
  EXPECT_EQ(Count("arrow_ammo"), 0u);
  arrows.Release();
}

// Money flies on through the player's core.
TEST_F(StageTest, BrevaltMoneySurvivesItsContacts) {
  EnginePtr<KitShot> money = CreateKitShot(kBrevaltMoneyShot);
  money->Spawn(400, 300, 0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  Step(3);
  ASSERT_EQ(Count("money"), 1u);
  EXPECT_EQ(Live("money").at(0).kind, kCollideEnemyBeam);
  EXPECT_NEAR(Live("money").at(0).y, 300 + 80 * 0.016f * 3, 0.01f);
  money.Release();
}

TEST_F(BrevaltBossTest, PhaseOneComesHomeThenFiresMoneyFansAndCoins) {
  Appear();
  RunToAttacks();
  SetPercent(66);  // exactly 66 %: phase 1
  Step();
  EXPECT_EQ(boss_->Phase(), 1);
  Step(250);  // 4000 ms since the change: home at (400, 250), not firing yet
  EXPECT_EQ(Count("money"), 0u);
  EXPECT_NEAR(Boss().x, 400, 3.3f);
  EXPECT_NEAR(Boss().y, 250, 3.3f);
  Step(2);
  EXPECT_EQ(Count("money"), 110u);
  EXPECT_EQ(Count("coin"), 1u);
}

// A burst cheese during phase 2's pause leaves the flag up; once the attacks
// begin, sixteen rings of ten follow, 100 ms apart, each 0.1 rad further and
// 10 px/s faster (40 to 160, then 40 again), and the flag goes down.
TEST_F(BrevaltBossTest, ABurstCheeseIsAnsweredBySixteenCoinRings) {
  Appear();
  RunToAttacks();
  SetPercent(33);  // exactly 33 %: phase 2, phase 1 set up first
  Step();
  EXPECT_EQ(boss_->Phase(), 2);
  EXPECT_EQ(boss_->PhaseStep(), 2);
  g_brevaltCoinBurst = 1;
  Step(250);  // the pause
  EXPECT_EQ(Count("coin"), 0u);
  EXPECT_EQ(g_brevaltCoinBurst, 1);
  std::vector<int> ringSpeeds;
  std::vector<float> ringTurns;
  std::set<Sprite*> seen;
  for (int frame = 0; frame < 200; ++frame) {
    Step();
    std::vector<tt::SpriteView> fresh;
    for (const tt::SpriteView& coin : Live("coin")) {
      if (seen.insert(coin.sprite).second) fresh.push_back(coin);
    }
    if (fresh.empty()) continue;
    ASSERT_EQ(fresh.size(), 10u);
    ringSpeeds.push_back(fresh[0].Value(kPropShotSpeed));
    ringTurns.push_back(fresh[0].angle);
    EXPECT_NEAR(fresh[1].angle - fresh[0].angle, 0.628f, 1e-5f);
    EXPECT_EQ(fresh[0].layer, 39);
    if (ringSpeeds.size() == 16) {
      EXPECT_EQ(g_brevaltCoinBurst, 0);
    }
  }
  ASSERT_EQ(ringSpeeds.size(), 16u);
  EXPECT_EQ(ringSpeeds, (std::vector<int>{40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 40, 50, 60}));
  for (size_t i = 0; i < ringTurns.size(); ++i) EXPECT_NEAR(ringTurns[i], 0.1f * static_cast<float>(i), 1e-4f);
}

TEST_F(StageTest, CoinRingBulletsCreepForThirtyMillisecondsThenFly) {
  EnginePtr<KitShot> coins = CreateKitShot(kBrevaltCoinRingShot);
  coins->Spawn(400, 300, 0, 40);
  Step();  // 16 ms old: creeping 0.7 px
  EXPECT_NEAR(Live("coin").at(0).y, 300.7f, 1e-3f);
  Step(10);  // from 32 ms on at its own 40 px/s
  EXPECT_NEAR(Live("coin").at(0).y, 300.7f + 40 * 0.016f * 10, 1e-2f);
  coins.Release();
}

// Mossalts come from the set-up of phase 2 on, every 6 s (10 s on easy), at
// the boss's height.
TEST_P(BrevaltBossDifficultyTest, PhaseTwoSummonsTheMossaltAtItsInterval) {
  g_difficulty = GetParam();
  const int interval = g_difficulty == kDifficultyEasy ? 10000 : 6000;
  Appear();
  RunToAttacks();
  SetPercent(20);
  Step();
  Step(interval / 16 - 1);
  EXPECT_EQ(Count("enemy_mossalt"), 0u);
  Step(2);
  ASSERT_EQ(Count("enemy_mossalt"), 1u);
  const tt::SpriteView m = Live("enemy_mossalt").at(0);
  EXPECT_NEAR(m.y, Boss().y, 4);
  EXPECT_TRUE(m.x == -50 || m.x == 850) << m.x;
}

TEST_F(BrevaltBossTest, DeathDropsThePartnerItemForTheComposerAndSetsTheFlag) {
  g_playerCharacter = kCharComposer;
  Appear();
  RunToAttacks();
  const tt::SpriteView boss = Boss();
  boss.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  Step();
  EXPECT_EQ(g_brevaltBossDead, 1);
  EXPECT_EQ(Count("jewel100"), 9u);
  Step();
  EXPECT_EQ(Count("enemy_boss_brevalt"), 0u);
  EXPECT_EQ(Count("boss_brevalt_ui"), 0u);
}

}  // namespace
}  // namespace stage_test
