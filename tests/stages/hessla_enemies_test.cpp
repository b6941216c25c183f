// Hessla's smoker cats, bzt2 flyers, ghost cats, droppers and looping
// chains, on the real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "stages/hessla/hessla_kinds.h"
#include "stages/hessla/hessla_stage_flow.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class HesslaEnemyTest : public StageTest {
 protected:
  void TearDown() override {
    smokers_.Release();
    flyers_.Release();
    ghosts_.Release();
    droppers_.Release();
    chains_.Release();
    g_difficulty = kDifficultyStandard;
    StageTest::TearDown();
  }

  static void DisposeAll() {
    for (const tt::SpriteView& view : tt::Sprites()) view.sprite->Dispose();
    Step();
  }

  EnginePtr<HesslaSmokerCat> smokers_;
  EnginePtr<CrossingFlyer> flyers_;
  EnginePtr<HesslaGhostCat> ghosts_;
  EnginePtr<BandDropper> droppers_;
  EnginePtr<HesslaChain> chains_;
};

// The pair walks in from both edges, stops at its line and sweeps a fan of
// exactly 14 lasting no-shot beams back over the screen it crossed (the
// bottom cat's turned round), then walks on and leaves by the far edge.
TEST_F(HesslaEnemyTest, SmokerPairStopsAtItsLineAndSweepsFourteenBeams) {
  smokers_ = CreateHesslaSmokerCat();
  EXPECT_TRUE(Logged("zeltana stage01 enemy01 initialized and started"));
  smokers_->Spawn(300, -50, 500, 0);
  smokers_->Spawn(300, -50, 500, 1);
  std::vector<tt::SpriteView> cats = Live("enemy_neko_smoker");
  ASSERT_EQ(cats.size(), 2u);
  EXPECT_EQ(cats[0].y, -50);
  EXPECT_EQ(cats[1].y, 650);
  EXPECT_EQ(cats[0].Value(kPropHitPoints), 2500);
  EXPECT_EQ(cats[0].Value(kPropDropValue), 95);
  while (Count("blue_line_beam") < 28) {
    ASSERT_LT(tt::TimeMs(), 6000);
    Step();
    if (Count("blue_line_beam") == 0) continue;
    cats = Live("enemy_neko_smoker");
    if (Count("blue_line_beam") < 27) {
      // Standing at (or just past) their lines while they fire.
      EXPECT_GE(cats[0].y, 500);
      EXPECT_LT(cats[0].y, 504);
      EXPECT_LE(cats[1].y, 100);
      EXPECT_GT(cats[1].y, 96);
    }
  }
  Step(3);
  std::vector<tt::SpriteView> beams = Live("blue_line_beam");
  ASSERT_EQ(beams.size(), 28u);
  for (const tt::SpriteView& beam : beams) {
    EXPECT_EQ(beam.kind, kCollideEnemyBeam);
    EXPECT_EQ(beam.Value(kPropStatusEffect), kStatusNoShot);
    EXPECT_EQ(beam.Value(kPropDamage), 30);
    EXPECT_EQ(beam.scaleY, 80);
    EXPECT_EQ(beam.anchor, 1);
  }
  // The two cats fire in the same frames, the top cat first.
  std::vector<float> topAngles, bottomAngles;
  for (size_t i = 0; i < beams.size(); ++i) (i % 2 == 0 ? topAngles : bottomAngles).push_back(beams[i].angle);
  for (int k = 0; k < 14; ++k) {
    EXPECT_NEAR(topAngles[static_cast<size_t>(k)], 4.71f - 0.25f * static_cast<float>(k), 1e-4);
    EXPECT_NEAR(bottomAngles[static_cast<size_t>(k)], 4.71f - 0.25f * static_cast<float>(k) + 3.14f, 1e-4);
  }
  // A beam that touches the core stays.
  const tt::SpriteView first = beams[0];
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, first.x, first.y);
  Step();
  EXPECT_EQ(Count("blue_line_beam"), 28u);
  core->Dispose();
  // Walking on: the top cat leaves below, the bottom cat above.
  Step(20);
  cats = Live("enemy_neko_smoker");
  ASSERT_EQ(cats.size(), 2u);
  EXPECT_GT(cats[0].y, 560);
  EXPECT_LT(cats[1].y, 40);
  Step(40);
  EXPECT_EQ(Count("enemy_neko_smoker"), 0u);
}

struct FlyerCase {
  int side;
  int32_t difficulty;
  int waitMs;
};

// Only the flyers heading left slow down on easy.
TEST_F(HesslaEnemyTest, FlyersFirePairsOnTimeAndSlowOnEasyOnlyHeadingLeft) {
  flyers_ = CreateCrossingFlyer(kHesslaFlyer);
  const FlyerCase cases[] = {{0, kDifficultyStandard, 1000}, {1, kDifficultyStandard, 1000},
                             {0, kDifficultyEasy, 1000}, {1, kDifficultyEasy, 1700}};
  for (const FlyerCase& c : cases) {
    SCOPED_TRACE(c.side * 10 + c.difficulty);
    g_difficulty = c.difficulty;
    const int start = tt::TimeMs();
    flyers_->Spawn(-50, 120, c.side);
    const tt::SpriteView flyer = Live("enemy_bzt2").at(0);
    EXPECT_EQ(flyer.x, c.side == 0 ? -50 : 850);
    EXPECT_EQ(flyer.Value(kPropHitPoints), 2500);
    EXPECT_EQ(flyer.Value(kPropDropValue), 140);
    while (Count("bzt_line_beam") == 0) {
      ASSERT_LT(tt::TimeMs() - start, 3000);
      Step();
    }
    EXPECT_GT(tt::TimeMs() - start, c.waitMs);
    EXPECT_LE(tt::TimeMs() - start, c.waitMs + 16);
    const std::vector<tt::SpriteView> pair = Live("bzt_line_beam");
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(pair[0].angle, 1.0f, 0.02);
    EXPECT_NEAR(pair[1].angle, -1.0f, 0.02);
    EXPECT_EQ(pair[0].scaleY, 60);
    EXPECT_EQ(pair[0].Value(kPropDamage), 25);
    DisposeAll();
  }
}

// Unseen and untouchable at first, hittable once more than half shown (a
// frame late), one beam on easy and two on standard at the first frame past
// 2 s, untouchable again as it fades, gone once faded out.
TEST_F(HesslaEnemyTest, GhostIsHittableOnlyWhileShownAndFiresItsBeams) {
  ghosts_ = CreateHesslaGhostCat();
  EXPECT_TRUE(Logged("zeltana stage01 enemy04 shot01 initialized and started"));
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    const int start = tt::TimeMs();
    ghosts_->Spawn(300, 200);
    tt::SpriteView ghost = Live("enemy_neko_ghost").at(0);
    EXPECT_EQ(ghost.kind, kCollideNone);
    EXPECT_EQ(ghost.transparency, 100);
    float before = 100;
    while (tt::TimeMs() - start < 1500) {
      Step();
      ghost = Live("enemy_neko_ghost").at(0);
      EXPECT_EQ(ghost.kind, before < 50 ? kCollideEnemyBody : kCollideNone) << "at " << tt::TimeMs() - start;
      before = ghost.transparency;
    }
    // The fade stops once at or below 1.
    EXPECT_LE(ghost.transparency, 1);
    EXPECT_GE(ghost.transparency, 0);
    while (Count("beam01") == 0) {
      ASSERT_LT(tt::TimeMs() - start, 2100);
      Step();
    }
    EXPECT_GT(tt::TimeMs() - start, 2000);
    EXPECT_LE(tt::TimeMs() - start, 2016);
    const size_t beams = difficulty == kDifficultyStandard ? 2 : 1;
    EXPECT_EQ(Count("beam01"), beams);
    EXPECT_EQ(Count("beam02"), beams);
    EXPECT_EQ(Live("beam01").at(0).Value(kPropDamage), 40);
    EXPECT_EQ(Live("beam01").at(0).layer, 61);
    while (Count("enemy_neko_ghost") == 1) {
      ASSERT_LT(tt::TimeMs() - start, 5200);
      Step();
      if (Count("enemy_neko_ghost") == 1 && tt::TimeMs() - start > 4600) {
        EXPECT_EQ(Live("enemy_neko_ghost").at(0).kind, kCollideNone);
      }
    }
    EXPECT_GT(tt::TimeMs() - start, 4900);
    DisposeAll();
  }
}

// The dropper's frame out of the band is one below ulmika's form: its last
// frame never shows; in the band it shows frame 2 and streams aimed
// bullets every 70 ms (140 on easy).
TEST_F(HesslaEnemyTest, DropperStreamsAimedBulletsInTheBandOnly) {
  droppers_ = CreateBandDropper(kHesslaDropper);
  EXPECT_TRUE(Logged("zeltana stage01 enemy04 initialized and started"));
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    g_playerX = 400;
    g_playerY = 550;
    droppers_->Spawn(300, -50);
    std::set<int> framesAbove;
    std::vector<int> shotTimes;
    size_t shots = 0;
    while (Count("enemy_bzt") == 1) {
      Step();
      if (Count("enemy_bzt") == 0) break;
      const tt::SpriteView dropper = Live("enemy_bzt").at(0);
      if (dropper.screenY <= 150 || dropper.screenY >= 400) framesAbove.insert(dropper.frame);
      if (Count("ammo") > shots) {
        shots = Count("ammo");
        shotTimes.push_back(tt::TimeMs());
        const tt::SpriteView bullet = Live("ammo").back();
        EXPECT_EQ(bullet.Value(kPropDamage), 20);
        EXPECT_EQ(bullet.scaleX, 50);
        EXPECT_NEAR(bullet.x, dropper.x, 0.01);
        EXPECT_NEAR(bullet.y, dropper.y - 10, 0.01);
        const float aim = std::atan((dropper.x - 400) / (dropper.y - 550));
        EXPECT_LE(std::fabs(bullet.angle - aim), 0.5f + 1e-4);
      }
    }
    EXPECT_EQ(framesAbove.count(3), 0u);
    EXPECT_GT(framesAbove.size(), 1u);
    ASSERT_GE(shotTimes.size(), 10u);
    for (size_t i = 1; i < shotTimes.size(); ++i) {
      EXPECT_GT(shotTimes[i] - shotTimes[i - 1], 70 + 70 * difficulty);
      EXPECT_LE(shotTimes[i] - shotTimes[i - 1], 70 + 70 * difficulty + 16);
    }
    DisposeAll();
  }
}

// Three members 64 px apart in the three looks; each loops once it is past
// the middle (corner 1 turns down), rings at the first frame past 5 s with
// 30 bullets (15 on easy) in its own look, the first straight down, leaves
// the loop on the far side after 6 s, and goes past x 850.
TEST_F(HesslaEnemyTest, ChainLoopsRingsAndLeaves) {
  chains_ = CreateHesslaChain();
  EXPECT_TRUE(Logged("zeltana stage01 enemy05 initialized and started"));
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    const int start = tt::TimeMs();
    chains_->Spawn(-50, 40, 1);
    const char* looks[] = {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"};
    for (int i = 0; i < 3; ++i) {
      const tt::SpriteView member = Live(looks[i]).at(0);
      EXPECT_EQ(member.x, -50 - 64 * i);
      EXPECT_EQ(member.y, 40);
      EXPECT_EQ(member.Value(kPropHitPoints), 1500);
      EXPECT_EQ(member.Value(kPropDamage), 25);
    }
    float lowest = 40;
    while (Count("enemy_bztsun_ammo") == 0) {
      ASSERT_LT(tt::TimeMs() - start, 5100);
      Step();
      lowest = std::max(lowest, Live("enemy_bztsun_1").at(0).y);
    }
    EXPECT_GT(tt::TimeMs() - start, 5000);
    EXPECT_LE(tt::TimeMs() - start, 5016);
    // Looping down from the top line: about twice the radius below it.
    EXPECT_GT(lowest, 40 + 400);
    const std::vector<tt::SpriteView> bullets = Live("enemy_bztsun_ammo");
    const size_t n = difficulty == kDifficultyStandard ? 30 : 15;
    ASSERT_EQ(bullets.size(), 3 * n);
    for (size_t i = 0; i < bullets.size(); ++i) {
      EXPECT_EQ(bullets[i].frame, static_cast<int>(i / n));
      EXPECT_NEAR(bullets[i].angle, static_cast<float>(i % n) * 6.28f / static_cast<float>(n), 1e-3);
      EXPECT_EQ(bullets[i].scaleX, 40);
      EXPECT_EQ(bullets[i].scaleY, 60);
      EXPECT_EQ(bullets[i].Value(kPropDamage), 20);
    }
    while (Count("enemy_bztsun_1") == 1) {
      ASSERT_LT(tt::TimeMs() - start, 12000);
      Step();
    }
    EXPECT_GT(tt::TimeMs() - start, 6000);
    DisposeAll();
  }
}

}  // namespace
}  // namespace stage_test
