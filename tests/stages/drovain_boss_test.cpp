// Stage drovain's boss on the real engine: phase 0's noxies and sword
// volleys, phase 1's orbs with their aimed, sweeping yellow beams that drop
// rows of sparks and the curling feather pairs, phase 2's burst and its
// seven-step feather cycle, and the death that takes the burst feathers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stages/drovain/drovain_boss.h"
#include "stages/drovain/drovain_kinds.h"
#include "stages/drovain/drovain_noxie.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 600000;
constexpr char kBody[] = "enemy_boss_drovain";

class DrovainBossTest : public BossTest<DrovainBoss, CreateDrovainBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_drovainBossDead = 0;
    g_playerX = 300;
    g_playerY = 500;
  }
  void TearDown() override {
    boss_.Release();
    noxies_.Release();
    BossTest::TearDown();
  }

  // The beams' and attacks' clocks start from engine time 0, as in a stage.
  void Appear() {
    while (tt::TimeMs() < 20000) Step(100);
    Build();
    BossTest::Appear();
  }
  static void SetPercent(int percent) { SetHpPercent(percent); }
  int Since() const { return SinceAppear(); }

  // New sprites of `image` in this frame, known by place and birth.
  std::vector<tt::SpriteView> Fresh(const std::string& image) {
    std::vector<tt::SpriteView> fresh;
    for (const tt::SpriteView& view : Live(image)) {
      if (seen_.insert({view.sprite, view.Value(kPropSpawnTime)}).second) fresh.push_back(view);
    }
    return fresh;
  }

  EnginePtr<DrovainNoxie> noxies_;
  std::set<std::pair<Sprite*, int>> seen_;
};

// ---- phase 0 --------------------------------------------------------------------------

// From the first frame past 2 s: a noxie from the top middle and a volley of
// fifteen swords every 2.5 s (swords every 3.7 s on easy).
class DrovainPhaseZeroTest : public DrovainBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DrovainPhaseZeroTest, SummonsNoxiesAndThrowsSwordsOnTheirBeats) {
  g_difficulty = GetParam();
  Appear();
  std::vector<int> summons, volleys;
  while (Since() < 7600) {
    Step();
    if (!Fresh("enemy_noxie").empty()) summons.push_back(Since());
    const std::vector<tt::SpriteView> swords = Fresh("drovain_sword");
    if (swords.empty()) continue;
    EXPECT_EQ(swords.size(), 15u);
    volleys.push_back(Since());
  }
  ASSERT_EQ(summons.size(), 3u);
  EXPECT_GT(summons[0], 2000);
  EXPECT_LE(summons[0], 2016);
  EXPECT_GT(summons[1] - summons[0], 2500);
  EXPECT_LE(summons[1] - summons[0], 2516);
  ASSERT_GE(volleys.size(), 2u);
  EXPECT_EQ(volleys[0], summons[0]);
  EXPECT_GT(volleys[1] - volleys[0], 2500 + 1200 * GetParam());
  EXPECT_LE(volleys[1] - volleys[0], 2516 + 1200 * GetParam());
  EXPECT_EQ(volleys.size(), GetParam() == kDifficultyEasy ? 2u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DrovainPhaseZeroTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// A volley drifts out at 50 px/s for 1 s and stands for 1 s; then the ten
// slow swords fly on their way at 160 px/s, and the five aimed ones turn once
// to where the player is, with a blur flash each, and dart at 480..320 px/s.
// Swords fly through what they touch.
TEST_F(DrovainBossTest, SwordsDriftStandAndTheAimedOnesDartAtThePlayer) {
  Appear();
  while (Fresh("drovain_sword").empty()) Step();
  const int thrown = tt::TimeMs();
  std::vector<tt::SpriteView> volley = Live("drovain_sword");
  ASSERT_EQ(volley.size(), 15u);
  std::vector<int> speeds;
  for (const tt::SpriteView& sword : volley) {
    speeds.push_back(sword.Value(kPropShotSpeed));
    EXPECT_EQ(sword.kind, kCollideEnemyBeam);
    EXPECT_EQ(sword.Value(kPropDamage), 30);
    EXPECT_EQ(sword.layer, 39);
  }
  EXPECT_EQ(speeds, (std::vector<int>{160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 480, 400, 400, 320, 320}));
  while (tt::TimeMs() - thrown < 1500) Step();
  std::vector<tt::SpriteView> standing = Live("drovain_sword");
  ASSERT_EQ(standing.size(), 15u);
  for (size_t i = 0; i < standing.size(); ++i) {
    const float moved = std::hypot(standing[i].x - volley[i].x, standing[i].y - volley[i].y);
    EXPECT_NEAR(moved, 50, 2) << i;
  }
  // The player moves away just before they turn.
  g_playerX = 650;
  g_playerY = 550;
  while (tt::TimeMs() - thrown <= 2000) Step();
  const size_t flashes = [] {
    size_t n = 0;
    for (const tt::EmitterView& e : tt::Emitters()) n += e.effect == "boss01shot07_flash" && e.image == "blur_flash";
    return n;
  }();
  EXPECT_EQ(flashes, 5u);
  const std::vector<tt::SpriteView> turned = Live("drovain_sword");
  ASSERT_EQ(turned.size(), 15u);
  for (size_t i = 0; i < turned.size(); ++i) {
    if (i < 10) {
      EXPECT_EQ(turned[i].angle, volley[i].angle) << i;
      continue;
    }
    const float aim = std::atan((standing[i].x - 650) / (standing[i].y - 550));
    EXPECT_NEAR(turned[i].angle, aim, 1e-4) << i;
  }
  // A sword through the player's core sounds and flies on.
  g_playerX = 0;
  g_playerY = 0;
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, turned[10].x, turned[10].y, 0, 300);
  Step();
  EXPECT_EQ(Count("drovain_sword"), 15u);
  core->Dispose();
  Step(10);
  const tt::SpriteView fast = Live("drovain_sword").at(10);
  EXPECT_NEAR(std::hypot(fast.x - turned[10].x, fast.y - turned[10].y), 480 * 0.176f, 3);
}

// A noxie flies at 200 px/s and sprays one bullet each 50 ms (75 on easy),
// turning 0.2 rad a bullet from 62.6 rad; its bullets weaken the player. It
// has no collision kind, so nothing can touch it; off the screen it goes.
TEST_F(DrovainBossTest, ANoxieSpraysAWeakeningStreamAndCannotBeTouched) {
  noxies_ = CreateDrovainNoxie();
  noxies_->Spawn(400, 0, 0);
  const tt::SpriteView noxie = Live("enemy_noxie").at(0);
  EXPECT_EQ(noxie.kind, kCollideNone);
  EXPECT_EQ(noxie.Value(kPropHitPoints), 0);
  Step(20);
  EXPECT_NEAR(Live("enemy_noxie").at(0).y, 200 * 0.32f, 0.5);
  const std::vector<tt::SpriteView> stream = Live("drovain_ammo3");
  // 320 ms: a bullet on each frame more than 50 ms after the last, so every fourth frame.
  ASSERT_EQ(stream.size(), 5u);
  EXPECT_NEAR(stream[0].angle, 62.6f, 1e-3);
  EXPECT_NEAR(stream[1].angle, 62.4f, 1e-3);
  EXPECT_EQ(stream[0].Value(kPropStatusEffect), kStatusWeak);
  EXPECT_EQ(stream[0].Value(kPropDamage), 15);
  EXPECT_EQ(stream[0].Value(kPropShotSpeed), 80);
  EXPECT_EQ(stream[0].kind, kCollideEnemyShot);
  Step(200);
  EXPECT_EQ(Count("enemy_noxie"), 0u);
}

// Flown off the side it sprays on from just outside until it is below the
// screen by its own height.
TEST_F(DrovainBossTest, ANoxieThatLeavesSidewaysGoesOnlyBelowTheScreen) {
  noxies_ = CreateDrovainNoxie();
  noxies_->Spawn(400, 0, 1.0f);
  float lastY = 0;
  bool beyondSide = false;
  while (Count("enemy_noxie") == 1) {
    const tt::SpriteView noxie = Live("enemy_noxie").at(0);
    beyondSide = beyondSide || noxie.x - noxie.sprite->GetWidth() / 2 > 800;
    lastY = noxie.screenY - noxie.sprite->GetHeight();
    Step();
  }
  EXPECT_TRUE(beyondSide);
  EXPECT_GT(lastY, 600 - 2);
  EXPECT_LE(lastY, 600);
}

// ---- phase 1 --------------------------------------------------------------------------

// The orbs come out; 4 s on, each fires a beam aimed at the player; 3.5 s
// later the left beam turns one way and the right the other, dropping rows
// of nine sparks 80 px apart every 350 ms; the orbs turn with their beams.
TEST_F(DrovainBossTest, TheOrbsBeamsAimSweepAndDropSparks) {
  Appear();
  Step(130);
  SetPercent(60);
  Step();
  EXPECT_TRUE(NamedNow("fizzal01")->visible);
  EXPECT_TRUE(NamedNow("fizzal02")->visible);
  const int phaseStart = tt::TimeMs();
  while (Count("beam01_yellow") == 0) {
    ASSERT_LT(tt::TimeMs() - phaseStart, 4100);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - phaseStart, 4000);
  const int fired = tt::TimeMs();
  const std::vector<tt::SpriteView> bodies = Live("beam01_yellow");
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0].x, 100);
  EXPECT_EQ(bodies[0].y, 300);
  EXPECT_EQ(bodies[1].x, 700);
  EXPECT_NEAR(bodies[0].angle, std::atan((100.0f - 300) / (300.0f - 500)), 1e-5);
  EXPECT_NEAR(bodies[1].angle, std::atan((700.0f - 300) / (300.0f - 500)), 1e-5);
  EXPECT_EQ(g_drovainBeamAngle, bodies[0].angle);
  EXPECT_EQ(g_drovainReverseBeamAngle, bodies[1].angle);
  EXPECT_EQ(bodies[0].Value(kPropStatusEffect), 0);

  // Held to 3.5 s, then swept; the first sparks come with the first turn.
  while (tt::TimeMs() - fired <= 3500) {
    Step();
    if (tt::TimeMs() - fired <= 3500) {
      EXPECT_EQ(Count("enemy_bztsun_ammo"), 0u);
    }
  }
  const std::vector<tt::SpriteView> row = Fresh("enemy_bztsun_ammo");
  ASSERT_EQ(row.size(), 18u);
  const tt::SpriteView left = Live("beam01_yellow").at(0);
  for (int i = 0; i < 9; ++i) {
    const tt::SpriteView& spark = row[static_cast<size_t>(i)];
    EXPECT_NEAR(spark.x, left.x + std::sin(left.angle) * 80 * static_cast<float>(i + 1), 0.01) << i;
    EXPECT_NEAR(spark.y, left.y + std::cos(left.angle) * 80 * static_cast<float>(i + 1), 0.01) << i;
    EXPECT_EQ(spark.frame, 2);
    EXPECT_EQ(spark.Value(kPropDamage), 20);
    EXPECT_EQ(spark.scaleX, 52);
  }
  size_t sparks = row.size();
  for (int i = 0; i < 30; ++i) {
    Step();
    sparks += Fresh("enemy_bztsun_ammo").size();
  }
  const std::vector<tt::SpriteView> swept = Live("beam01_yellow");
  EXPECT_GT(swept[0].angle, bodies[0].angle + 0.1f);
  EXPECT_LT(swept[1].angle, bodies[1].angle - 0.1f);
  EXPECT_EQ(g_drovainBeamAngle, Live("beam02_yellow").at(0).angle);
  EXPECT_NEAR(NamedNow("fizzal01")->angle, g_drovainBeamAngle + 3.14f, 1e-4);
  EXPECT_NEAR(NamedNow("fizzal02")->angle, g_drovainReverseBeamAngle + 3.14f, 1e-4);
  EXPECT_EQ(sparks, 2u * 9 * 2);  // a second row each
  // The first row still hangs where it fell (the far ones fell off the screen).
  EXPECT_EQ(Live("enemy_bztsun_ammo").at(0).x, row[0].x);

  // The beams end a little after 6 s; eight rows each; the sparks drift.
  while (Count("beam01_yellow") > 0) {
    ASSERT_LT(tt::TimeMs() - fired, 6200);
    Step();
    sparks += Fresh("enemy_bztsun_ammo").size();
  }
  EXPECT_EQ(sparks, 2u * 9 * 8);
  Step(60);
  const tt::SpriteView first = Live("enemy_bztsun_ammo").at(0);
  EXPECT_GT(std::hypot(first.x - row[0].x, first.y - row[0].y), 50);
}

// Level with the player, the beam keeps the angle it was given.
TEST_F(DrovainBossTest, ABeamLevelWithThePlayerKeepsItsGivenAngle) {
  EnginePtr<TwoPartBeam> beams = CreateTwoPartBeam(kDrovainYellowBeam);
  g_playerY = 300;
  beams->Spawn(100, 300, 2.5f, 6000);
  EXPECT_EQ(Live("beam01_yellow").at(0).angle, 2.5f);
  EXPECT_EQ(g_drovainBeamAngle, 2.5f);
  beams.Release();
}

// Pairs of feathers every 150 ms (250 on easy) beside the boss: the left one
// curls toward larger angles for 2 s, the right one the other way; both then
// fly straight and go only 50 px below the screen.
TEST_F(DrovainBossTest, FeatherPairsCurlApartAndFallOut) {
  Appear();
  Step(130);
  SetPercent(60);
  Step();
  const int phaseStart = tt::TimeMs();
  while (Count("feather_ammo") == 0) Step();
  EXPECT_GT(tt::TimeMs() - phaseStart, 4000);
  const std::vector<tt::SpriteView> pair = Live("feather_ammo");
  ASSERT_EQ(pair.size(), 2u);
  const tt::SpriteView boss = Boss();
  EXPECT_EQ(pair[0].x, boss.x - 40);
  EXPECT_EQ(pair[1].x, boss.x + 40);
  EXPECT_EQ(pair[0].y, boss.y - 20);
  EXPECT_GE(pair[0].angle, 4.11f);
  EXPECT_LE(pair[1].angle, 2.17f);
  EXPECT_EQ(pair[0].Value(kPropDamage), 30);
  EXPECT_EQ(pair[0].kind, kCollideEnemyShot);
  EXPECT_EQ(pair[0].scaleX, 30);
  Step(60);
  const std::vector<tt::SpriteView> later = Live("feather_ammo");
  EXPECT_NEAR(later[0].angle - pair[0].angle, 0.96f / 1.7f, 0.02);
  EXPECT_NEAR(later[1].angle - pair[1].angle, -0.96f / 1.7f, 0.02);
  // Ten pairs in 1.5 s on standard.
  EXPECT_NEAR(static_cast<double>(later.size()), 2 * (1 + 960 / 150), 2);
}

// ---- phase 2 --------------------------------------------------------------------------

// The orbs go; 4 s on, 250 feathers (150 on easy) burst from the centre, one
// a frame more than 20 ms apart; then the step goes round its cycle of holds.
class DrovainPhaseTwoTest : public DrovainBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DrovainPhaseTwoTest, TheBurstThenTheSevenStepCycle) {
  g_difficulty = GetParam();
  const size_t burst = GetParam() == kDifficultyEasy ? 150 : 250;
  Appear();
  Step(130);
  SetPercent(20);
  Step();
  EXPECT_FALSE(NamedNow("fizzal01")->visible);
  EXPECT_FALSE(NamedNow("fizzal02")->visible);
  while (static_cast<size_t>(boss_->BurstCount()) < burst) Step();
  EXPECT_EQ(Count("feather_ammo"), burst);
  const std::vector<tt::SpriteView> feathers = Live("feather_ammo");
  EXPECT_EQ(feathers[0].kind, kCollideEnemyBeam);
  EXPECT_EQ(feathers[0].Value(kPropDamage), 35);
  // The last one left the centre in this frame; the first has stood for a while.
  EXPECT_EQ(feathers.back().x, 400);
  EXPECT_LE(feathers[0].transparency, 1);
  EXPECT_EQ(g_drovainFeatherStep, 0);

  std::vector<int> changes;
  int last = tt::TimeMs();
  int32_t step = 0;
  while (changes.size() < 8) {
    ASSERT_LT(tt::TimeMs() - last, 4100);
    Step();
    if (g_drovainFeatherStep != step) {
      EXPECT_EQ(g_drovainFeatherStep, step + 1);
      step = g_drovainFeatherStep;
      changes.push_back(tt::TimeMs() - last);
      last = tt::TimeMs();
      // Measured in step 1: each feather's tag is its distance from the centre.
      if (step == 2) {
        const tt::SpriteView f = Live("feather_ammo").at(7);
        EXPECT_NEAR(f.tag, std::hypot(f.x - 400, f.y - 300), 1);
      }
    }
  }
  const std::vector<int> holds = {1000, 1000, 3000, 4000, 1000, 3000, 4000, 1000};
  for (size_t i = 0; i < holds.size(); ++i) {
    EXPECT_GT(changes[i], holds[i]) << i;
    EXPECT_LE(changes[i], holds[i] + 16) << i;
  }
  EXPECT_EQ(Count("feather_ammo"), burst);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DrovainPhaseTwoTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// In the orbit step every feather keeps its measured distance from the centre.
TEST_F(DrovainBossTest, OrbitingFeathersKeepTheirRadius) {
  Appear();
  Step(130);
  SetPercent(20);
  while (g_drovainFeatherStep != 2) Step();
  Step(60);
  for (const tt::SpriteView& f : Live("feather_ammo")) {
    EXPECT_NEAR(std::hypot(f.x - 400, f.y - 300), static_cast<float>(f.tag), 0.05);
  }
}

// The death: the dead flag and step 100; the burst feathers go with that
// frame's move, and the panel goes too; the orbs stay.
TEST_F(DrovainBossTest, TheDeathTakesTheBurstFeathersAndLeavesTheOrbs) {
  g_playerCharacter = kCharConductor;
  Appear();
  Step(130);
  SetPercent(20);
  while (boss_->BurstCount() < 10) Step();
  ASSERT_EQ(Count("feather_ammo"), 10u);
  tt::SpriteView boss = Boss();
  boss.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  Step();
  EXPECT_EQ(g_drovainBossDead, 1);
  EXPECT_EQ(g_drovainFeatherStep, 100);
  EXPECT_EQ(Count("enemy_boss_drovain"), 0u);
  EXPECT_EQ(Count("jewel100"), 9u);
  EXPECT_EQ(Count("drop_item"), 0u);  // only the composer may find it
  Step();
  EXPECT_EQ(Count("feather_ammo"), 0u);
  EXPECT_NE(NamedNow("fizzal01"), nullptr);
  EXPECT_NE(NamedNow("fizzal02"), nullptr);
  EXPECT_EQ(NamedNow("boss_drovain_ui"), nullptr);
}

// Killed with the composer flying, about half the bosses drop partner 10's
// item (type 20); with the conductor none does.
TEST_F(DrovainBossTest, TheComposerFindsPartnerTensItemAboutHalfTheTime) {
  for (const int32_t character : {kCharComposer, kCharConductor}) {
    g_playerCharacter = character;
    int found = 0;
    for (int i = 0; i < 60; ++i) {
      EnginePtr<DrovainBoss> boss = CreateDrovainBoss();
      boss->Appear(400, 200);
      Step();
      const tt::SpriteView body = Live("enemy_boss_drovain").at(0);
      body.sprite->SetUserValue(kPropHitPoints, 0);
      EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, body.x, body.y, 10);
      Step();
      ASSERT_EQ(Count("enemy_boss_drovain"), 0u);
      for (const tt::SpriteView& item : Live("drop_item")) {
        found += item.Value(kPropItemType) == 20 ? 1 : 0;
        item.sprite->Dispose();
      }
      for (const char* jewel : {"jewel1", "jewel10", "jewel100"}) {
        for (const tt::SpriteView& j : Live(jewel)) j.sprite->Dispose();
      }
    }
    if (character == kCharComposer) {
      EXPECT_GT(found, 15);
      EXPECT_LT(found, 45);
    } else {
      EXPECT_EQ(found, 0);
    }
  }
}

}  // namespace
}  // namespace stage_test
