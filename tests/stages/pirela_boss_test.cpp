// Pirela's boss: the spread-ring cycle and the aimed long grays, the book
// ring and the "dos" band at her post, the shield that turns shots into
// arrows, the speed fans, and the word beam that catches the player's core or
// drops burst markers that shake the screen, on the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "stages/kit/bullets/aiming.h"
#include "stages/pirela/pirela_boss.h"
#include "stages/pirela/pirela_kinds.h"
#include "stages/pirela/pirela_stage_flow.h"
#include "stages/shield_check.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class PirelaBossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_pirelaBossDefeated = 0;
    g_pirelaBookVolleyCount = 0;  // it carries over from play to play
    g_playerX = 400;
    g_playerY = 500;
    boss_ = CreatePirelaBoss();
    boss_->Appear(400, -100);
    appear_ = tt::TimeMs();
  }
  void TearDown() override {
    boss_.Release();
    g_difficulty = kDifficultyStandard;
    g_stageScreenShake = 0;
    g_pirelaBookVolleyCount = 0;
    StageTest::TearDown();
  }

  int SinceAppear() const { return tt::TimeMs() - appear_; }
  static Sprite* Body() { return Live("enemy_boss_pirela").at(0).sprite; }
  static void SetPercent(int percent) { Body()->SetUserValue(kPropHitPoints, 6000 * percent); }

  EnginePtr<PirelaBoss> boss_;
  int appear_ = 0;
};

// Phase 0 from 2 s: rings of 15 spread bullets in a 31-round cycle (ten of
// each look, the middle look curling the other way, one round resting) every
// 160 ms (260 on easy), and three long grays along the aim at the player.
class PirelaSpreadTest : public PirelaBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PirelaSpreadTest, SpreadRingsRunTheirCycleAndLongGraysAimAtThePlayer) {
  g_difficulty = GetParam();
  std::vector<int> times;
  std::vector<int> looks;
  while (looks.size() < 32) {
    ASSERT_LT(SinceAppear(), 20000);
    Step();
    const std::vector<tt::SpriteView> ring = Fresh("ammo");
    if (ring.empty()) continue;
    ASSERT_EQ(ring.size(), 15u);
    times.push_back(tt::TimeMs());
    looks.push_back(ring[0].frame);
    EXPECT_NEAR(ring[1].angle - ring[0].angle, 0.41866669f, 1e-5f);
    EXPECT_NEAR(ring[0].angle, 0.13955556f * static_cast<float>(ring[0].frame), 1e-5f);
    EXPECT_EQ(ring[0].Value(kPropDamage), 25);
    EXPECT_EQ(ring[0].transparency, 100);  // fades in
  }
  EXPECT_GT(times[0] - appear_, 2000);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(looks[static_cast<size_t>(i)], i / 10) << i;
  const int gap = 160 + 100 * GetParam();
  // Round 30 rests: two gaps between the 30th ring and the next.
  EXPECT_GT(times[30] - times[29], 2 * gap);
  EXPECT_LE(times[1] - times[0], gap + 16);

  const std::vector<tt::SpriteView> grays = Live("long_gray_ammo");
  ASSERT_GE(grays.size(), 3u);
  // The boss stands above the player: the middle one points at her.
  const tt::SpriteView& first = grays[0];
  EXPECT_EQ(first.Value(kPropStatusEffect), kStatusReverse);
  EXPECT_EQ(first.kind, kCollideEnemyBeam);
  EXPECT_NEAR(grays[1].angle - grays[0].angle, 0.25f, 1e-5f);
  EXPECT_NEAR(grays[2].angle - grays[0].angle, -0.25f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PirelaSpreadTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// A spread bullet curls from 2 s to 6 s of its age, the middle look the other
// way, and flies straight before and after.
using PirelaShotTest = StageTest;

TEST_F(PirelaShotTest, SpreadBulletsCurlOnlyBetweenTwoAndSixSeconds) {
  EnginePtr<KitShot> shots = CreateKitShot(kPirelaSpreadShot);
  const int start = tt::TimeMs();
  shots->SpawnCurling(400, 50, 0, 1, 0);
  shots->SpawnCurling(400, 50, 0, -1, 1);
  Step(120);
  EXPECT_EQ(Live("ammo").at(0).angle, 0);
  Step(130);
  EXPECT_GT(Live("ammo").at(0).angle, 0);
  EXPECT_NEAR(Live("ammo").at(1).angle, -Live("ammo").at(0).angle, 1e-5f);
  StepUntil([&] { return tt::TimeMs() - start > 6050; }, 7000);
  const float settled = Live("ammo").at(0).angle;
  EXPECT_NEAR(settled, 4.0f / 1.7f, 0.02f);
  Step(10);
  EXPECT_EQ(Live("ammo").at(0).angle, settled);
  shots.Release();
}

// Phase 2's shield sits on the boss and turns a normal player shot that
// touches it into an arrow that stops her firing; piercing attacks pass.
TEST_F(PirelaShotTest, TheShieldTurnsShotsIntoArrows) {
  EnginePtr<ShotShield> shields = CreateShotShield(kPirelaShield);
  g_pirelaBossX = 400;
  g_pirelaBossY = 150;
  shields->Spawn(400, 150, 0);
  ExpectShieldGrowsAndFollows("enemy_pirela_shield", 50, g_pirelaBossX, 420);

  EnginePtr<Sprite> pierce = PlayerPiece(kCollidePiercingShot, 420, 150, 500);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 460, 150, 50);
  Step();
  EXPECT_EQ(shot->IsAlive(), 0);
  EXPECT_NE(pierce->IsAlive(), 0);
  const std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_NEAR(arrows[0].x, 460, 2);
  EXPECT_EQ(arrows[0].Value(kPropStatusEffect), kStatusNoShot);
  EXPECT_EQ(arrows[0].Value(kPropDamage), 20);
  EXPECT_EQ(arrows[0].kind, kCollideEnemyShot);
  bool ring = false;
  for (const tt::EmitterView& e : tt::Emitters()) ring = ring || (e.effect == "boss01shot07_round" && e.image == "shield_round");
  EXPECT_TRUE(ring);
  pierce->Dispose();
  StepUntil([] { return Count("enemy_pirela_shield") == 0; }, 5000);
  shields.Release();
}

// Phase 1: after its pause, a ring of 15 books every 250 ms whose turn
// changes sense after 31 volleys, a big gray every 1.5 s aimed at the
// player, and the first "dos" band 10 s after the change, on the player,
// open within 100 ms, never colliding, gone a little after 3 s.
TEST_F(PirelaBossTest, PhaseOneRingsBooksAndLaysTheDosBandOnThePlayer) {
  StepUntil([&] { return SinceAppear() > 2100; }, 3000);
  SetPercent(60);
  Step();
  const int change = tt::TimeMs();
  StepUntil([] { return Count("book_ammo") > 0; }, 5000);
  EXPECT_GT(tt::TimeMs() - change, 4000);
  EXPECT_EQ(Count("book_ammo"), 15u);
  EXPECT_EQ(Live("book_ammo").at(0).kind, kCollideEnemyBeam);  // lasting on standard
  EXPECT_EQ(Count("big_gray_ammo"), 1u);
  const tt::SpriteView gray = Live("big_gray_ammo").at(0);
  float aim = 0;
  AimAt(gray.x, gray.y, g_playerX, g_playerY, aim);
  EXPECT_NEAR(gray.angle, aim, 1e-5f);
  EXPECT_EQ(g_pirelaBookVolleyCount, 1);

  StepUntil([] { return Count("dos") > 0; }, 7000);
  EXPECT_GT(tt::TimeMs() - change, 10000);
  EXPECT_LE(tt::TimeMs() - change, 10016);
  g_playerX = 250;
  g_playerY = 420;
  Step(7);
  tt::SpriteView band = Live("dos").at(0);
  EXPECT_EQ(band.x, 250);
  EXPECT_EQ(band.y, 420);
  EXPECT_EQ(band.scaleY, 100);
  EXPECT_EQ(band.kind, 0);
  EXPECT_EQ(band.layer, 8);
  StepUntil([] { return Count("dos") == 0; }, 3500);
}

// In phase 2, after its pause: the shield, two fans of three at four speeds
// (80, 136, 231, 393), the word beam, each on its own gap; the fans' base
// angles turn 0.3 per volley.
TEST_F(PirelaBossTest, PhaseTwoBringsShieldSpeedFansAndTheWordBeam) {
  // In play the engine clock is far past every gap when she comes.
  StepUntil([&] { return SinceAppear() > 4100; }, 5000);
  SetPercent(20);
  Step();
  const int change = tt::TimeMs();
  const float a = g_pirelaFanAngleA;
  StepUntil([] { return Count("book_ammo") > 0; }, 5000);
  EXPECT_GT(tt::TimeMs() - change, 4000);
  std::set<int> speeds;
  for (const tt::SpriteView& bullet : Live("book_ammo")) speeds.insert(bullet.Value(kPropShotSpeed));
  EXPECT_EQ(Count("book_ammo"), 24u);
  EXPECT_EQ(speeds, (std::set<int>{80, 136, 231, 393}));
  EXPECT_NEAR(g_pirelaFanAngleA, a + 0.3f, 1e-5f);
  EXPECT_EQ(Count("enemy_pirela_shield"), 1u);
  EXPECT_EQ(Count("beam01"), 1u);
  EXPECT_EQ(tt::SpritesByImage("pirela_enemy_word01").at(0).visible, true);
  g_pirelaFanAngleA = 0.0f;
  g_pirelaFanAngleB = 3.14f;
}

// ---- the word beam ----------------------------------------------------------------------

class PirelaWordBeamTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_playerX = 400;
    g_playerY = 500;
    beams_ = CreatePirelaWordBeam();
  }
  void TearDown() override {
    beams_.Release();
    g_stageScreenShake = 0;
    StageTest::TearDown();
  }
  EnginePtr<PirelaWordBeam> beams_;
};

// A beam that reaches the core switches it off and shows the second panel;
// 1500 ms later it strikes 999 and closes; "deleted" follows "deleting".
TEST_F(PirelaWordBeamTest, ACaughtCoreIsSwitchedOffAndStruckNineHundredNinetyNine) {
  beams_->Spawn(400, 100, 0);
  EXPECT_TRUE(Logged("boss computer shot01:beam initialized and started"));
  // Within the beam's reach: it grows to 30 % of its 600-px picture.
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 200, 0, 20);
  core->SetUserValue(kPropCoreActive, 1);
  StepUntil([&] { return core->GetUserValue(kPropCoreActive) == 0; }, 3000);
  const int caught = tt::TimeMs();
  EXPECT_FALSE(NamedNow("pirela_enemy_word01")->visible);
  EXPECT_TRUE(NamedNow("pirela_enemy_word02")->visible);
  bool deleting = false;
  for (const tt::EmitterView& e : tt::Emitters()) deleting = deleting || e.effect == "deleting";
  EXPECT_TRUE(deleting);
  // The beam stops growing and keeps its width until the strike.
  const float length = Live("beam01").at(0).scaleY;
  Step(60);
  EXPECT_EQ(Live("beam01").at(0).scaleY, length);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 20);
  EXPECT_NE(Live("beam01").at(0).Value(kPropDamage), 999);
  StepUntil([] { return Live("beam01").at(0).Value(kPropDamage) == 999; }, 1000);
  EXPECT_GT(tt::TimeMs() - caught, 1500);
  StepUntil([] { return Count("beam01") == 0; }, 1000);
  EXPECT_EQ(NamedNow("pirela_enemy_word02"), nullptr);
  StepUntil(
      [] {
        for (const tt::EmitterView& e : tt::Emitters()) {
          if (e.effect == "deleted") return true;
        }
        return false;
      },
      1000);
  EXPECT_EQ(Count("pirela_enemy_sp"), 0u);  // a catch drops no markers
}

// A beam that misses narrows from 3 s and drops markers 110 px apart along
// its line, each a shown and an unseen sprite; they burst 1700 ms later into
// hurting rings that shake the screen until they have faded.
TEST_F(PirelaWordBeamTest, AMissDropsMarkersThatBurstAndShakeTheScreen) {
  beams_->Spawn(400, 100, 0);
  StepUntil([] { return Count("beam01") == 0; }, 4000);
  const std::vector<tt::SpriteView> shown = Live("pirela_enemy_sp");
  const std::vector<tt::SpriteView> unseen = Live("pirela_enemy_sp_detect");
  ASSERT_GE(shown.size(), 4u);
  ASSERT_LE(shown.size(), 6u);
  EXPECT_EQ(unseen.size(), shown.size());
  for (size_t k = 0; k < shown.size(); ++k) {
    EXPECT_NEAR(shown[k].y, 100 + 110 * static_cast<float>(k + 1), 0.5f);
    EXPECT_EQ(shown[k].kind, 0);
    EXPECT_FALSE(unseen[k].visible);
  }
  EXPECT_EQ(NamedNow("pirela_enemy_word01"), nullptr);
  EXPECT_EQ(g_stageScreenShake, 0);
  StepUntil([] { return Live("pirela_enemy_sp").at(0).kind != 0; }, 2000);
  EXPECT_EQ(g_stageScreenShake, 1);
  EXPECT_EQ(Live("pirela_enemy_sp").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("pirela_enemy_sp").at(0).Value(kPropDamage), 40);
  StepUntil([] { return Count("pirela_enemy_sp") + Count("pirela_enemy_sp_detect") == 0; }, 2000);
  EXPECT_EQ(g_stageScreenShake, 0);
}

// A burst marker that the clear flash takes away ends the shake with it, long
// before its own fade would have.
using PirelaClearFlashTest = StageTest;

TEST_F(PirelaClearFlashTest, AMarkerTakenByTheClearFlashEndsTheShake) {
  EnginePtr<PirelaStageFlow> flow = CreatePirelaStageFlow();
  EnginePtr<PirelaSpRound> markers = CreatePirelaSpRound();
  markers->Spawn(400, 300, 0);
  StepUntil([] { return g_stageScreenShake == 1; }, 2000);
  g_pirelaBossDefeated = 1;  // the clear flash sweeps the screen
  StepUntil([] { return Count("pirela_enemy_sp") + Count("pirela_enemy_sp_detect") == 0; }, 80);
  Step();
  EXPECT_EQ(g_stageScreenShake, 0);
  markers.Release();
  flow.Release();
  g_pirelaBossDefeated = 0;
}

}  // namespace
}  // namespace stage_test
