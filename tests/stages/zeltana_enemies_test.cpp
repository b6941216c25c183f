// Zeltana's side cats, dive craft, spin craft, cat parades and blue sphere,
// on the real engine.
#include <gtest/gtest.h>

#include <cmath>

#include "stages/kit/enemies/diving_craft.h"
#include "stages/stage_fixture.h"
#include "stages/zeltana/zeltana_blue_sphere.h"
#include "stages/zeltana/zeltana_enemies.h"
#include "stages/zeltana/zeltana_globals.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace stage_test {
namespace {

class ZeltanaEnemyTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_zeltanaArrowRelease = 0;
  }
  void TearDown() override {
    sideCats_.Release();
    diveCraft_.Release();
    spinCraft_.Release();
    parades_.Release();
    spheres_.Release();
    g_difficulty = kDifficultyStandard;
    StageTest::TearDown();
  }

  EnginePtr<ZeltanaSideCat> sideCats_;
  EnginePtr<DivingCraft> diveCraft_;
  EnginePtr<ZeltanaSpinCraft> spinCraft_;
  EnginePtr<ZeltanaCatParade> parades_;
  EnginePtr<ZeltanaBlueSphere> spheres_;
};

struct SideCatCase {
  int placement;
  int32_t difficulty;
  float x, y;        // where it enters
  float standY;      // where it stands (within one frame's step)
  bool firesRight;
  int minBullets, maxBullets;  // over its three seconds of spraying
};

// A cat stands 2200 ms after it came, sprays only from 3200 to 6200 ms (one
// bullet per 20 ms, 50 on easy) into one radian about the horizontal toward
// the middle, then slides on and leaves by the far edge.
TEST_F(ZeltanaEnemyTest, SideCatsStandSprayAcrossTheScreenAndLeave) {
  const SideCatCase cases[] = {
      {0, kDifficultyStandard, 50, -50, 500, true, 90, 95},
      {3, kDifficultyStandard, 750, 650, 100, false, 90, 95},
      {1, kDifficultyEasy, 750, -50, 500, false, 45, 48},
      {2, kDifficultyEasy, 50, 650, 100, true, 45, 48},
  };
  sideCats_ = CreateZeltanaSideCat();
  EXPECT_TRUE(Logged("zeltana stage01 enemy02 initialized and started"));
  for (const SideCatCase& c : cases) {
    SCOPED_TRACE(c.placement);
    g_difficulty = c.difficulty;
    const int start = tt::TimeMs();
    sideCats_->Spawn(50, -50, c.placement, 2200);
    tt::SpriteView cat = Live("enemy_neko_side").at(0);
    EXPECT_EQ(cat.x, c.x);
    EXPECT_EQ(cat.y, c.y);
    EXPECT_EQ(cat.Value(kPropHitPoints), 2500);
    EXPECT_EQ(cat.Value(kPropDropValue), 75);
    EXPECT_EQ(cat.Value(kPropDirection), c.firesRight ? 1 : 0);
    int bullets = 0;
    while (tt::TimeMs() - start < 6300) {
      Step();
      const int age = tt::TimeMs() - start;
      cat = Live("enemy_neko_side").at(0);
      if (age > 2216 && age < 6200) {
        EXPECT_NEAR(cat.y, c.standY, 5) << age;
      }
      for (const tt::SpriteView& b : Fresh("ammo")) {
        ++bullets;
        EXPECT_GT(age, 3200);
        EXPECT_LT(age, 6200);
        EXPECT_EQ(b.scaleX, 55);
        EXPECT_EQ(b.Value(kPropDamage), 25);
        EXPECT_EQ(b.kind, kCollideEnemyShot);
        EXPECT_LE(b.frame, 2);
        const float top = c.firesRight ? 2.07f : 5.21f;
        EXPECT_LE(b.angle, top);
        EXPECT_GT(b.angle, top - 1);
        EXPECT_NEAR(b.y, cat.y, 10.01f);
      }
    }
    EXPECT_GE(bullets, c.minBullets);
    EXPECT_LE(bullets, c.maxBullets);
    // Bullets fly toward the middle.
    const tt::SpriteView b = Live("ammo").front();
    Step(10);
    for (const tt::SpriteView& later : Live("ammo")) {
      if (later.sprite != b.sprite) continue;
      EXPECT_EQ(later.x > b.x, c.firesRight);
      EXPECT_NEAR(std::hypot(later.x - b.x, later.y - b.y), 120 * 0.16f, 0.5f);
    }
    while (Count("enemy_neko_side") > 0) {
      ASSERT_LT(tt::TimeMs() - start, 12000);
      Step();
    }
    for (const tt::SpriteView& view : tt::Sprites()) view.sprite->Dispose();
    Step();
  }
}

// A craft dives along its heading at 450 px/s and drops a pair every 100 ms
// (180 on easy) at right angles to its path; the pair hangs for 3 s, then
// flies outward at 100 px/s in its second look and from 3.8 s bends toward
// the dive.
TEST_F(ZeltanaEnemyTest, DiveCraftLeaveHangingPairsThatFlyOutAndBendTowardTheDive) {
  diveCraft_ = CreateDivingCraft(kZeltanaDiveCraft, kZeltanaDiveCraftRoute, kZeltanaArcShot);
  EXPECT_TRUE(Logged("zeltana stage01 enemy03 initialized and started"));
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    const int start = tt::TimeMs();
    diveCraft_->Spawn(400, 0, 0);
    EXPECT_EQ(Live("enemy_craft").at(0).Value(kPropDropValue), 112);
    Step(25);  // 400 ms
    const tt::SpriteView craft = Live("enemy_craft").at(0);
    EXPECT_NEAR(craft.y, 450 * 0.4f, 0.5f);
    const std::vector<tt::SpriteView> arcs = Live("arc_ammo");
    const size_t pairs = arcs.size() / 2;
    EXPECT_EQ(arcs.size() % 2, 0u);
    EXPECT_EQ(pairs, difficulty == kDifficultyStandard ? 3u : 2u);
    const tt::SpriteView right = arcs[0];
    const tt::SpriteView left = arcs[1];
    EXPECT_FLOAT_EQ(right.angle, -1.57f);
    EXPECT_FLOAT_EQ(left.angle, 1.57f);
    EXPECT_EQ(right.kind, kCollideEnemyShot);
    EXPECT_EQ(right.Value(kPropDamage), 40);
    EXPECT_EQ(right.scaleX, 70);
    // Hanging: still, in its first look.
    while (tt::TimeMs() + 16 - right.Value(kPropSpawnTime) <= 3000) Step();
    tt::SpriteView r = Live("arc_ammo").at(0);
    EXPECT_EQ(r.x, right.x);
    EXPECT_EQ(r.y, right.y);
    EXPECT_EQ(r.frame, 0);
    Step(10);
    r = Live("arc_ammo").at(0);
    tt::SpriteView l = Live("arc_ammo").at(1);
    EXPECT_GT(r.x, right.x);
    EXPECT_LT(l.x, left.x);
    EXPECT_NEAR(r.y, right.y, 0.5f);
    EXPECT_EQ(r.frame, 1);
    // Bending down on both sides.
    while (tt::TimeMs() - right.Value(kPropSpawnTime) <= 4800) Step();
    r = Live("arc_ammo").at(0);
    l = Live("arc_ammo").at(1);
    EXPECT_LT(r.angle, -1.57f - 0.15f);
    EXPECT_GT(l.angle, 1.57f + 0.15f);
    EXPECT_GT(r.y, right.y);
    EXPECT_GT(l.y, left.y);
    EXPECT_EQ(Count("enemy_craft"), 0u) << "gone below the bottom";
    for (const tt::SpriteView& view : tt::Sprites()) view.sprite->Dispose();
    Step();
    (void)start;
  }
}

// A craft from above stands from 1 s to 5 s, turns one radian a second its
// own way from 2 s and fires three arms a third of a turn apart every
// 100 ms (200 on easy); one from below starts upside down.
TEST_F(ZeltanaEnemyTest, SpinCraftStandTurnAndFireThreeArmedSpirals) {
  spinCraft_ = CreateZeltanaSpinCraft();
  struct Case {
    int entry, spinSide;
    int32_t difficulty;
    float startY, standY, startAngle, sense;
    size_t volleysMin, volleysMax;
  };
  const Case cases[] = {{kSpinDown, 0, kDifficultyStandard, -50, 200, 0, 1, 27, 30},
                        {kSpinUp, 1, kDifficultyEasy, 650, 400, 3.14f, -1, 13, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    g_difficulty = c.difficulty;
    const int start = tt::TimeMs();
    spinCraft_->SpawnSpinning(400, -50, c.entry, c.spinSide, 1000);
    tt::SpriteView craft = Live("enemy_craft").at(0);
    EXPECT_EQ(craft.y, c.startY);
    EXPECT_FLOAT_EQ(craft.angle, c.startAngle);
    EXPECT_EQ(craft.Value(kPropDropValue), 186);
    std::vector<tt::SpriteView> bullets;
    while (tt::TimeMs() - start < 5000) {
      Step();
      const std::vector<tt::SpriteView> fresh = Fresh("d_ammo");
      ASSERT_EQ(fresh.size() % 3, 0u);
      bullets.insert(bullets.end(), fresh.begin(), fresh.end());
      if (tt::TimeMs() - start > 1016) {
        EXPECT_NEAR(Live("enemy_craft").at(0).y, c.standY, 5);
      }
      if (tt::TimeMs() - start <= 2000) {
        EXPECT_EQ(Count("d_ammo"), 0u);
      }
    }
    craft = Live("enemy_craft").at(0);
    EXPECT_NEAR(craft.angle - c.startAngle, c.sense * 3.0f, 0.05f);
    ASSERT_FALSE(bullets.empty());
    EXPECT_GE(bullets.size() / 3, c.volleysMin);
    EXPECT_LE(bullets.size() / 3, c.volleysMax);
    EXPECT_NEAR(bullets[1].angle - bullets[0].angle, 2.0933335f, 1e-4);
    EXPECT_NEAR(bullets[2].angle - bullets[0].angle, -2.0933335f, 1e-4);
    EXPECT_EQ(bullets[0].scaleX, 50);
    EXPECT_EQ(bullets[0].Value(kPropDamage), 25);
    while (Count("enemy_craft") > 0) {
      ASSERT_LT(tt::TimeMs() - start, 9000);
      Step();
    }
    for (const tt::SpriteView& view : tt::Sprites()) view.sprite->Dispose();
    Step();
  }
}

// A row of the five looks walks in; only its first and last cat fire, two
// gapped rings each, at 2 s and 4 s: 30 of 40 steps on standard, 15 of 25 on
// easy, the second ring in the second look.
TEST_F(ZeltanaEnemyTest, ParadeRowsFireGappedRingsFromTheirEndsOnly) {
  parades_ = CreateZeltanaCatParade();
  for (int32_t difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    SCOPED_TRACE(difficulty);
    g_difficulty = difficulty;
    const int start = tt::TimeMs();
    parades_->Spawn(-50, 450, 1);
    const std::vector<tt::SpriteView> sprites = tt::Sprites();
    const char* looks[] = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor",
                           "enemy_neko_maid"};
    for (size_t i = 0; i < 5; ++i) {
      const tt::SpriteView cat = Live(looks[i]).at(0);
      EXPECT_EQ(cat.x, -50 - 64 * static_cast<float>(i));
      EXPECT_EQ(cat.y, 450);
      EXPECT_EQ(cat.Value(kPropHitPoints), 1500);
      EXPECT_EQ(cat.Value(kPropDropValue), 50);
    }
    const size_t perRing = difficulty == kDifficultyStandard ? 30u : 15u;
    const float step = 6.28f / (difficulty == kDifficultyStandard ? 40.0f : 25.0f);
    while (tt::TimeMs() - start <= 2000) {
      Step();
      if (tt::TimeMs() - start <= 2000) {
        EXPECT_EQ(Count("ammo"), 0u);
      }
    }
    std::vector<tt::SpriteView> bullets = Live("ammo");
    ASSERT_EQ(bullets.size(), 2 * perRing);
    const tt::SpriteView leader = Live("enemy_neko_smoker").at(0);
    EXPECT_NEAR(bullets[0].x, leader.x, 5);
    EXPECT_NEAR(bullets[perRing].x, Live("enemy_neko_maid").at(0).x, 5);
    for (size_t i = 1; i < perRing; ++i) EXPECT_NEAR(bullets[i].angle - bullets[i - 1].angle, step, 1e-4);
    EXPECT_EQ(bullets[0].frame, 0);
    EXPECT_EQ(bullets[0].Value(kPropDamage), 30);
    EXPECT_EQ(bullets[0].scaleX, 40);
    EXPECT_EQ(bullets[0].scaleY, 65);
    // Without its leader, the row's second ring comes from its last cat only.
    Live("enemy_neko_smoker").at(0).sprite->Dispose();
    while (tt::TimeMs() - start <= 4016) Step();
    bullets = Live("ammo");
    size_t second = 0;
    for (const tt::SpriteView& b : bullets) second += b.frame == 1 ? 1 : 0;
    EXPECT_EQ(second, perRing);
    // It turned past x 450 and leaves through the top.
    while (Count("enemy_neko_maid") > 0) {
      ASSERT_LT(tt::TimeMs() - start, 12000);
      EXPECT_LT(Live("enemy_neko_maid").at(0).screenX, 450 + 250 + 10);
      Step();
    }
    for (const tt::SpriteView& view : tt::Sprites()) view.sprite->Dispose();
    Step();
    (void)sprites;
  }
}

// The sphere takes part in no contact; it drops 70 px, circles the middle
// and lays arrows that stand until it is 7 s old, then turn once to the
// screen's middle and fly at 220 px/s. A new sphere holds every arrow again.
TEST_F(ZeltanaEnemyTest, BlueSphereLaysArrowsThatItReleasesAtSevenSeconds) {
  spheres_ = CreateZeltanaBlueSphere();
  EXPECT_TRUE(Logged("zeltana stage01 enemy06 shot01 initialized and started"));
  g_zeltanaArrowRelease = 1;
  spheres_->Spawn(400, -50);
  EXPECT_EQ(g_zeltanaArrowRelease, 0);
  tt::SpriteView sphere = Live("blue_sphere").at(0);
  EXPECT_EQ(sphere.kind, kCollideNone);
  EXPECT_EQ(sphere.scaleX, 70);
  EXPECT_EQ(sphere.Value(kPropShotSpeed), 700);
  Step(6);  // 96 ms: still dropping
  EXPECT_NEAR(Live("blue_sphere").at(0).y, -50 + 700 * 0.096f, 0.5f);
  EXPECT_EQ(Count("arrow_ammo"), 0u);
  while (tt::TimeMs() < 6900) Step();
  const std::vector<tt::SpriteView> held = Live("arrow_ammo");
  ASSERT_GT(held.size(), 20u);
  EXPECT_EQ(held[0].kind, kCollideEnemyBeam);
  EXPECT_EQ(held[0].scaleX, 70);
  Step();
  EXPECT_EQ(Live("arrow_ammo").at(0).x, held[0].x) << "still standing";
  // A core it touches on standard leaves it flying.
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, held[0].x, held[0].y);
  Step();
  EXPECT_EQ(Live("arrow_ammo").at(0).sprite, held[0].sprite);
  core->Dispose();
  while (g_zeltanaArrowRelease == 0) {
    ASSERT_LT(tt::TimeMs(), 7200);
    Step();
  }
  Step(2);
  for (const tt::SpriteView& arrow : Live("arrow_ammo")) {
    if (arrow.Value(kPropLocal72) != 0) continue;
    // Heading at (400, 300) from wherever it stood.
    const float toX = 400 - arrow.x, toY = 300 - arrow.y;
    if (std::hypot(toX, toY) < 30) continue;
    const float heading = std::atan2(toX, toY);
    EXPECT_NEAR(std::remainder(arrow.angle - heading, 6.2831853f), 0, 0.02f);
  }
  // The sphere slows from 9 s and fades out.
  while (Count("blue_sphere") > 0) {
    ASSERT_LT(tt::TimeMs(), 22000);
    Step();
  }
}

// On easy the arrows are plain bullets, gone at their first contact.
TEST_F(ZeltanaEnemyTest, OnEasyASphereArrowBurstsAtItsFirstContact) {
  g_difficulty = kDifficultyEasy;
  spheres_ = CreateZeltanaBlueSphere();
  spheres_->Spawn(400, -50);
  while (Count("arrow_ammo") == 0) Step();
  const tt::SpriteView arrow = Live("arrow_ammo").at(0);
  EXPECT_EQ(arrow.kind, kCollideEnemyShot);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, arrow.x, arrow.y);
  Step();
  for (const tt::SpriteView& view : Live("arrow_ammo")) EXPECT_NE(view.sprite, arrow.sprite);
}

}  // namespace
}  // namespace stage_test
