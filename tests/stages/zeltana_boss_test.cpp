// Zeltana's boss, her bullets and beams, her second boss dreffin and the
// world remake, on the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "stages/stage_fixture.h"
#include "stages/zeltana/zeltana_boss.h"
#include "stages/zeltana/zeltana_globals.h"

namespace stage_test {
namespace {

class ZeltanaBossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_zeltanaWorldRemake = 0;
    // In play the clock is far past every attack's interval when she comes.
    while (tt::TimeMs() < 20000) Step();
    boss_ = CreateZeltanaBoss();
    boss_->Appear(400, -100);
    appeared_ = tt::TimeMs();
  }
  void TearDown() override {
    boss_.Release();
    g_difficulty = kDifficultyStandard;
    g_zeltanaWorldRemake = 0;
    StageTest::TearDown();
  }

  static tt::SpriteView Boss() { return Live("enemy_boss_zeltana").at(0); }
  static void SetHitPoints(int32_t hp) { Boss().sprite->SetUserValue(kPropHitPoints, hp); }
  void RunTo(int sinceAppear) {
    while (tt::TimeMs() - appeared_ < sinceAppear) Step();
  }
  // Into phase 2 (phase 1's change first) and on until dreffin has come.
  void BringDreffin() {
    RunTo(2100);
    SetHitPoints(400000);
    Step();
    SetHitPoints(200000);
    const int start = tt::TimeMs();
    while (Count("enemy_boss_dreffin") == 0) {
      ASSERT_LT(tt::TimeMs() - start, 4100);
      Step();
    }
    EXPECT_GT(tt::TimeMs() - start, 4000);
  }
  static int32_t Marked(const char* image) { return static_cast<int32_t>(Fresh(image).size()); }

  EnginePtr<ZeltanaBoss> boss_;
  int appeared_ = 0;
};

// The boss comes down for 1800 ms; 2000 ms after her coming four wide beams
// leave along the diagonals, harmless for their first second; each tail,
// narrowed away, lays fifteen circles 50 px apart, which fire pairs of thin
// beams 135° either side of their line at 2 and 5 s (even circles) or 3.5
// and 6.5 s (odd ones).
TEST_F(ZeltanaBossTest, WideBeamsLayRowsOfCirclesThatFireThinBeams) {
  EXPECT_TRUE(Logged("boss zeltana initialized and started"));
  RunTo(1900);
  EXPECT_NEAR(Boss().y, -100 + 200 * 1.8f, 4);
  const float bossY = Boss().y;
  RunTo(2000);
  EXPECT_EQ(Count("beam01"), 0u);
  RunTo(2016);
  std::vector<tt::SpriteView> bodies = Live("beam01");
  ASSERT_EQ(bodies.size(), 4u);
  ASSERT_EQ(Count("beam02"), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(bodies[k].angle, 0.785f + 1.57f * static_cast<float>(k));
    EXPECT_EQ(bodies[k].kind, kCollideNone);
    EXPECT_EQ(bodies[k].Value(kPropDamage), 30);
    EXPECT_EQ(bodies[k].layer, 61);
  }
  RunTo(3000);
  EXPECT_EQ(Live("beam01").at(0).kind, kCollideNone);
  RunTo(3200);
  EXPECT_EQ(Live("beam01").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 80);
  // Gone some 2580 ms after they came, leaving the circles.
  while (Count("beam01") > 0) {
    ASSERT_LT(tt::TimeMs() - appeared_, 4700);
    Step();
  }
  const int laid = tt::TimeMs();
  const std::vector<tt::SpriteView> circles = Live("cross_circle_ammo");
  ASSERT_EQ(circles.size(), 60u);
  for (size_t i = 0; i < 15; ++i) {
    const tt::SpriteView& c = circles[i];
    EXPECT_NEAR(c.x, 400 + std::sin(0.785f) * 50 * static_cast<float>(i), 0.5f);
    EXPECT_NEAR(c.y, bossY + std::cos(0.785f) * 50 * static_cast<float>(i), 4);
    EXPECT_EQ(c.Value(kPropLocal74), static_cast<int>(i % 2));
    EXPECT_EQ(c.kind, kCollideEnemyBeam);
    EXPECT_EQ(c.Value(kPropDamage), 30);
    EXPECT_EQ(c.scaleX, 15);
    EXPECT_FALSE(c.hasListener);
  }
  // Eight even circles per row, two beams each; the odd ones wait.
  while (tt::TimeMs() - laid <= 2000) Step();
  Step();
  EXPECT_EQ(Count("beam01"), 64u);
  const tt::SpriteView thin = Live("beam01").at(0);
  EXPECT_NEAR(std::remainder(thin.angle - (0.785f + 2.355f), 6.2831853f), 0, 1e-3);
  while (tt::TimeMs() - laid <= 3500) Step();
  Step();
  EXPECT_EQ(Count("beam01"), 64u + 56u);
  // Thin beams open only to 35.
  while (tt::TimeMs() - laid <= 3300) Step();
  for (const tt::SpriteView& b : Live("beam01")) EXPECT_LE(b.scaleX, 35);
}

// Phase 1: fans of sixteen big reds every 5 s (7.5 s on easy) and the cross
// pair, whose named arrows spin about their circles and whose circles ring
// out forty bullets, the right one a second after the left.
TEST_F(ZeltanaBossTest, PhaseOneFiresFansAndTheCrossPair) {
  g_difficulty = kDifficultyEasy;
  RunTo(2100);
  SetHitPoints(400000);
  Step();
  EXPECT_EQ(boss_->Phase(), 1);
  const int changed = tt::TimeMs();
  while (Count("big_red_ammo") == 0) {
    ASSERT_LT(tt::TimeMs() - changed, 4100);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - changed, 4000);
  const int firstFan = tt::TimeMs();
  EXPECT_EQ(Marked("big_red_ammo"), 16);
  EXPECT_EQ(Live("big_red_ammo").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("big_red_ammo").at(0).transparency, 100);
  std::set<std::string> names;
  for (const tt::SpriteView& arrow : Live("cross_arrow_ammo")) names.insert(arrow.name);
  EXPECT_EQ(names, (std::set<std::string>{"cross_arrow_ammo01", "cross_arrow_ammo02", "cross_arrow_ammo03",
                                          "cross_arrow_ammo01_1", "cross_arrow_ammo02_1", "cross_arrow_ammo03_1"}));
  // The phase-0 beams' circles are smaller.
  std::vector<tt::SpriteView> crosses;
  for (const tt::SpriteView& c : Live("cross_circle_ammo")) {
    if (c.scaleX == 40) crosses.push_back(c);
  }
  ASSERT_EQ(crosses.size(), 2u);
  EXPECT_EQ(crosses[0].x, 100);
  EXPECT_EQ(crosses[1].x, 700);
  EXPECT_FALSE(crosses[0].hasListener);
  const int spawned = tt::TimeMs();
  Marked("ammo");
  // On easy the rings come 4 s apart: the left's first at 4 s, the right's at
  // 5 s (by then it has curved off the screen, where its bullets go at once);
  // the fans 7.5 s apart.
  std::vector<int> rings, fans;
  while (tt::TimeMs() - spawned < 8100) {
    Step();
    if (const int32_t fresh = Marked("ammo"); fresh != 0) {
      EXPECT_EQ(fresh, 40);
      rings.push_back(tt::TimeMs() - spawned);
    }
    if (Marked("big_red_ammo") != 0) fans.push_back(tt::TimeMs() - firstFan);
  }
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_GT(rings[0], 4000);
  EXPECT_LE(rings[0], 4016);
  EXPECT_GT(rings[1] - rings[0], 4000);
  EXPECT_LE(rings[1] - rings[0], 4016);
  ASSERT_EQ(fans.size(), 1u);
  EXPECT_GT(fans[0], 7500);
  EXPECT_LE(fans[0], 7516);
  for (const tt::SpriteView& c : Live("cross_circle_ammo")) {
    if (c.scaleX != 40 || c.sprite != crosses[1].sprite) continue;
    EXPECT_GT(c.tag - spawned, 5000);
    EXPECT_LE(c.tag - spawned, 5016);
  }
}

// Phase 2: the stream, sphere triples 4 s in, the plate sliding to 700, the
// creature fading in and the darkening filter; a sphere drifts, turns
// harmless at 2.5 s and rings out fifteen rects every 250 ms, the first ring
// in the first look.
TEST_F(ZeltanaBossTest, PhaseTwoSummonsAndSpheresBurstIntoRings) {
  BringDreffin();
  EXPECT_EQ(Count("blue_sphere"), 3u);
  const std::vector<tt::SpriteView> spheres = Live("blue_sphere");
  EXPECT_EQ(spheres[0].x, 400);
  EXPECT_EQ(spheres[0].y, 100);
  EXPECT_EQ(spheres[1].y, 550);
  EXPECT_EQ(spheres[0].kind, kCollideEnemyBeam);
  const tt::SpriteView d = Live("enemy_boss_dreffin").at(0);
  EXPECT_EQ(d.layer, 64);
  EXPECT_EQ(d.Value(kPropHitPoints), 60000);
  Step(60);
  EXPECT_EQ(NamedNow("zeltana_vorrek_spname")->x, 700);
  EXPECT_TRUE(NamedNow("zeltana_vorrek_spname")->visible);
  Step(200);
  EXPECT_EQ(NamedNow("enemy_vorrek")->transparency, 0);
  EXPECT_EQ(NamedNow("enemy_vorrek_filter")->transparency, 40);
  for (const tt::SpriteView& sphere : Live("blue_sphere")) {
    if (tt::TimeMs() - sphere.Value(kPropSpawnTime) > 2500) {
      EXPECT_EQ(sphere.kind, kCollideNone);
    }
  }
  EXPECT_GT(Count("rect_ammo"), 0u);
  EXPECT_GT(Count("ammo"), 20u);
}

// Dreffin follows 20 px below the boss, shown and hittable for 10 s, hidden
// and intangible for the next 10; her bar stands at her hit points. The hit
// that spends them leaves her; the next contact ends her and starts the
// remake: the boss takes no more hit points (the combo still counts) and
// fires nothing more; eleven rows of bars come, deadly 3 s after each.
TEST_F(ZeltanaBossTest, ShootingDreffinDownRemakesTheWorld) {
  BringDreffin();
  Step();
  tt::SpriteView d = Live("enemy_boss_dreffin").at(0);
  EXPECT_EQ(d.x, Boss().x);
  EXPECT_NEAR(d.y, Boss().y + 20, 4);
  const tt::SpriteView* bar = NamedNow("dreffin_hp_bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->anchor, 5);
  EXPECT_EQ(bar->x, 785);
  // Out of the boss's way while dreffin is shot at.
  Boss().sprite->SetCollisionKind(kCollideNone);
  for (int32_t damage : {30000, 30000}) {
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, d.x, d.y, damage);
    Step();
  }
  d = Live("enemy_boss_dreffin").at(0);
  EXPECT_EQ(d.Value(kPropHitPoints), 0);
  EXPECT_EQ(NamedNow("dreffin_hp_bar")->scaleY, 0);
  EXPECT_EQ(g_zeltanaWorldRemake, 0);
  const int32_t bossHp = Boss().Value(kPropHitPoints);
  {
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, d.x, d.y, 10);
    Step();
  }
  EXPECT_EQ(Count("enemy_boss_dreffin"), 0u);
  EXPECT_EQ(g_zeltanaWorldRemake, 1);
  EXPECT_NE(NamedNow("world_remake"), nullptr);
  EXPECT_EQ(NamedNow("dreffin_photo"), nullptr);
  EXPECT_NE(NamedNow("dreffin_hp_bar"), nullptr);
  EXPECT_EQ(Count("zeltana_sp_cutin"), 1u);
  EXPECT_EQ(Count("jewel1"), 0u);
  Boss().sprite->SetCollisionKind(kCollideEnemyBody);

  // The boss: no damage, the combo counts, nothing fired any more.
  Marked("ammo");
  Marked("blue_sphere");
  const int32_t combo = g_comboCount;
  const tt::SpriteView b = Boss();
  {
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, b.x, b.y, 5000);
    Step();
  }
  EXPECT_EQ(Boss().Value(kPropHitPoints), bossHp);
  EXPECT_EQ(g_comboCount, combo + 1);
  const int remade = tt::TimeMs();
  while (tt::TimeMs() - remade < 5000) {
    Step();
    EXPECT_EQ(Marked("ammo"), 0);
    EXPECT_EQ(Marked("blue_sphere"), 0);
  }
  const std::vector<tt::SpriteView> bars = Live("recreate_black_filter");
  ASSERT_EQ(bars.size(), 44u);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(bars[static_cast<size_t>(4 * k)].y, 25 * k);
    EXPECT_EQ(bars[static_cast<size_t>(4 * k + 2)].y, 570 - 30 * k);
    EXPECT_EQ(bars[static_cast<size_t>(4 * k)].scaleX, 1600);
    EXPECT_EQ(bars[static_cast<size_t>(4 * k)].scaleY, 60);
  }
  for (const tt::SpriteView& bar : bars) {
    const bool armed = tt::TimeMs() - bar.Value(kPropSpawnTime) > 3000;
    EXPECT_EQ(bar.kind, armed ? kCollideEnemyBeam : kCollideNone);
    EXPECT_EQ(bar.Value(kPropDamage), armed ? 99999 : 0);
  }
  // An armed bar switches off the core it touches.
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, bars[0].x, bars[0].y);
  core->SetUserValue(kPropCoreActive, 1);
  Step();
  EXPECT_EQ(core->GetUserValue(kPropCoreActive), 0);
  core->Dispose();
  // The bars go 12 s after they came; the title stays.
  while (Count("recreate_black_filter") > 0) {
    ASSERT_LT(tt::TimeMs() - remade, 17000);
    Step();
  }
  EXPECT_EQ(Count("zeltana_sp_cutin"), 0u);
  EXPECT_NE(NamedNow("world_remake"), nullptr);
  EXPECT_EQ(Boss().Value(kPropHitPoints), bossHp);
}

// Dreffin's blink: hidden with her bar and photo and out of reach after 10 s,
// back with the same hit points after 20 s.
TEST_F(ZeltanaBossTest, DreffinBlinksEveryTenSeconds) {
  BringDreffin();
  const int came = tt::TimeMs();
  while (tt::TimeMs() - came <= 10016) Step();
  tt::SpriteView d = Live("enemy_boss_dreffin").at(0);
  EXPECT_FALSE(d.visible);
  EXPECT_EQ(d.kind, kCollideNone);
  EXPECT_FALSE(NamedNow("dreffin_photo")->visible);
  EXPECT_FALSE(NamedNow("dreffin_hp_bar")->visible);
  while (tt::TimeMs() - came <= 20032) Step();
  d = Live("enemy_boss_dreffin").at(0);
  EXPECT_TRUE(d.visible);
  EXPECT_EQ(d.kind, kCollideEnemyBody);
  EXPECT_EQ(d.Value(kPropHitPoints), 60000);
}

class ZeltanaSphereShotTest : public StageTest {
 protected:
  void TearDown() override {
    spheres_.Release();
    StageTest::TearDown();
  }
  EnginePtr<ZeltanaSphereShot> spheres_;
};

// A sphere drifts 240 px along its heading in 2 s, stands, and past 2.5 s is
// harmless, swells and fades while it rings out fifteen rects every 250 ms:
// the first ring in the first look, the others in the second.
TEST_F(ZeltanaSphereShotTest, SpheresDriftThenBurstIntoRingsAsTheyFade) {
  spheres_ = CreateZeltanaSphereShot();
  spheres_->Spawn(400, 100, 0);
  const int start = tt::TimeMs();
  tt::SpriteView sphere = Live("blue_sphere").at(0);
  EXPECT_EQ(sphere.kind, kCollideEnemyBeam);
  EXPECT_EQ(sphere.scaleX, 40);
  EXPECT_EQ(sphere.transparency, 100);
  while (tt::TimeMs() - start < 2200) Step();
  sphere = Live("blue_sphere").at(0);
  EXPECT_NEAR(sphere.y, 100 + 240, 2.5f);
  EXPECT_EQ(sphere.x, 400);
  EXPECT_LE(sphere.transparency, 1);  // the fade-in stops within 1 of fully shown
  EXPECT_EQ(sphere.kind, kCollideEnemyBeam);
  EXPECT_EQ(Count("rect_ammo"), 0u);
  while (tt::TimeMs() - start <= 2516) Step();
  EXPECT_EQ(Live("blue_sphere").at(0).kind, kCollideNone);
  while (Count("blue_sphere") > 0) {
    ASSERT_LT(tt::TimeMs() - start, 4000);
    Step();
  }
  const std::vector<tt::SpriteView> rects = Live("rect_ammo");
  ASSERT_TRUE(rects.size() == 45u || rects.size() == 60u) << rects.size();
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i].frame, i < 15 ? 0 : 1);
    EXPECT_EQ(rects[i].kind, kCollideEnemyShot);
  }
}

}  // namespace
}  // namespace stage_test
