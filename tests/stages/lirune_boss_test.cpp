// Stage lirune's boss on the real engine: its phases by hit points, the
// arrow-mode cycle and the sub circles of phase 1, the arrows, corvesh shots
// and pink flashes, and the two beam spells with the companions and the
// screen shake that end with them, also when the clear flash takes a beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "stages/lirune/lirune_boss.h"
#include "stages/lirune/lirune_kinds.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 900000;
constexpr char kBody[] = "enemy_boss_lirune";

class LiruneBossTest : public BossTest<LiruneBoss, CreateLiruneBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_liruneBossDead = 0;
    g_liruneArrowMode = 0;
    g_stageScreenShake = 0;
    g_playerX = 400;
    g_playerY = 550;
  }
  void TearDown() override {
    boss_.Release();
    g_stageScreenShake = 0;
    g_liruneArrowMode = 0;
    BossTest::TearDown();
  }

  void Appear() {
    Build();
    BossTest::Appear();
  }
  static bool Shown(const char* name) {
    const tt::SpriteView* sprite = NamedNow(name);
    return sprite != nullptr && sprite->visible;
  }
};

TEST_F(LiruneBossTest, ThePhaseFollowsTheHitPointsAtItsEdges) {
  Appear();
  Step(130);
  ExpectPhases({{kMaxHp, 0}, {603000, 0}, {602999, 1}, {306000, 1}, {305999, 2}});
}

// Phase 0: the corvesh plate and the circles come with the first shots and
// lines, two seconds after the boss appeared.
TEST_F(LiruneBossTest, PhaseZeroCastsCorveshUnderItsCircles) {
  Appear();
  while (tt::TimeMs() - appearTime_ <= 2000) {
    EXPECT_EQ(Count("corvesh"), 0u);
    EXPECT_EQ(Count("pink_line_beam"), 0u);
    EXPECT_FALSE(Shown("main_magic"));
    Step();
  }
  EXPECT_EQ(Count("corvesh"), 1u);
  EXPECT_EQ(Count("pink_line_beam"), 1u);
  EXPECT_TRUE(Shown("main_magic"));
  EXPECT_TRUE(Shown("corvesh_spname"));
  Step(40);
  EXPECT_EQ(NamedNow("corvesh_spname")->x, 700);
  EXPECT_EQ(NamedNow("main_magic")->scaleX, 160);
  EXPECT_EQ(NamedNow("main_magic")->scaleY, 40);
  EXPECT_EQ(NamedNow("main_magic_blur")->scaleY, 160);
}

// Phase 1: no arrow mode until 8 s after its start; then a drawn mode (its
// plate showing it) for 4 s, none for 4 s, and so on. The sub circles show
// because phase 0 had cast.
TEST_F(LiruneBossTest, TheArrowModeCyclesFromEightSecondsIntoPhaseOne) {
  Appear();
  Step(130);
  SetHp(600000);
  Step();
  const int phaseStart = tt::TimeMs();
  while (tt::TimeMs() - phaseStart <= 8000 - 16) {
    EXPECT_EQ(g_liruneArrowMode, 0);
    Step();
  }
  EXPECT_TRUE(Shown("sub_magic01"));
  EXPECT_TRUE(Shown("sub_magic02"));
  EXPECT_EQ(NamedNow("sub_magic01")->scaleX, 50);
  Step(2);
  ASSERT_GE(g_liruneArrowMode, 1);
  EXPECT_TRUE(Shown("arrow_condition_spname"));
  EXPECT_EQ(NamedNow("arrow_condition_spname")->frame, g_liruneArrowMode - 1);
  EXPECT_GT(Count("arrow_ammo"), 0u);
  EXPECT_GT(Count("tessalune_main"), 0u);
  Step(250);  // past 12 s: none again
  EXPECT_EQ(g_liruneArrowMode, 0);
  EXPECT_FALSE(Shown("arrow_condition_spname"));
}

// Each window keeps the one mode drawn as it opened, its plate unchanged
// throughout; over several windows both modes come up.
TEST_F(LiruneBossTest, EachArrowWindowKeepsOneMode) {
  Appear();
  Step(130);
  SetHp(600000);
  Step();
  std::vector<int32_t> modes;  // one per window
  int32_t last = 0;
  for (int frame = 0; frame < 16 * 4000 / 16; ++frame) {
    Step();
    const int32_t mode = g_liruneArrowMode;
    if (mode != 0 && last == 0) modes.push_back(mode);
    if (mode != 0 && last != 0) {
      ASSERT_EQ(mode, last) << "window " << modes.size();
      ASSERT_EQ(NamedNow("arrow_condition_spname")->frame, mode - 1);
    }
    last = mode;
  }
  ASSERT_GE(modes.size(), 7u);
  EXPECT_NE(std::count(modes.begin(), modes.end(), 1), 0);
  EXPECT_NE(std::count(modes.begin(), modes.end(), 2), 0);
}

// Phase 1 before phase 0 ever cast: the arrows come, the circles stay hidden.
TEST_F(LiruneBossTest, SubCirclesStayHiddenWhenPhaseZeroNeverCast) {
  Appear();
  Step();
  SetHp(600000);
  Step(300);
  EXPECT_GT(Count("arrow_ammo"), 0u);
  EXPECT_FALSE(Shown("sub_magic01"));
  EXPECT_FALSE(Shown("sub_magic02"));
}

// At its death the dead flag, and its circles and plates go; the arrow plate
// stays as it was.
TEST_F(LiruneBossTest, ItsDeathSetsTheFlagAndTakesItsDecorations) {
  Appear();
  Step(130);
  SetHp(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, Boss().x, Boss().y, 10);
  Step(2);
  EXPECT_EQ(g_liruneBossDead, 1);
  for (const char* name : {"main_magic", "main_magic_blur", "corvesh_spname", "sub_magic01", "sub_magic02",
                           "boss_lirune_ui", "boss_hp_bar"}) {
    EXPECT_EQ(NamedNow(name), nullptr) << name;
  }
  EXPECT_NE(NamedNow("arrow_condition_spname"), nullptr);
}

// ---- its bullets -----------------------------------------------------------------------

// Still for a second, then 90 px/s at the middle of the screen, 180 in mode
// 1; mode 2 turns it once toward the player.
TEST_F(LiruneBossTest, ArrowsHangThenObeyTheArrowMode) {
  EnginePtr<LiruneArrowShot> arrows = CreateLiruneArrowShot();
  struct Case {
    int32_t mode;
    float pixelsPerFrame;
  };
  for (const Case& c : {Case{0, 90 * 0.016f}, Case{1, 180 * 0.016f}}) {
    g_liruneArrowMode = c.mode;
    arrows->Spawn(100, 300);
    EXPECT_FLOAT_EQ(Live("arrow_ammo").back().angle, 0);  // level with the middle: left as made
    arrows->Spawn(400, 100);
    EXPECT_NEAR(Live("arrow_ammo").back().angle, 0, 1e-6);
    Step(62);
    EXPECT_EQ(Live("arrow_ammo").back().y, 100);
    Step(2);
    const float y = Live("arrow_ammo").back().y;
    Step();
    EXPECT_NEAR(Live("arrow_ammo").back().y - y, c.pixelsPerFrame, 1e-3);
    arrows.Release();
    arrows = CreateLiruneArrowShot();
    Step(400);
  }
  g_liruneArrowMode = 2;
  g_playerX = 700;
  g_playerY = 100;
  arrows->Spawn(400, 400);
  Step();
  const float turned = Live("arrow_ammo").back().angle;
  EXPECT_NEAR(turned, std::atan((400.0f - 700.0f) / (400.0f - 100.0f)) + 3.14f, 1e-5);
  g_playerX = 100;
  Step();
  EXPECT_EQ(Live("arrow_ammo").back().angle, turned);
  arrows.Release();
}

// Out across at 800 px/s (down at 300), still for 1.12 s, then at the player
// at 360 px/s.
TEST_F(LiruneBossTest, ACorveshShotBurstsStandsAndFliesAtThePlayer) {
  EnginePtr<LiruneCorveshShot> shots = CreateLiruneCorveshShot();
  shots->Spawn(200, 100, 1.57f);
  EXPECT_EQ(Live("corvesh").at(0).transparency, 100);
  std::vector<float> xs;
  for (int i = 0; i < 120; ++i) {
    Step();
    xs.push_back(Live("corvesh").at(0).x);
  }
  int burstFrames = 0;
  while (burstFrames + 1 < static_cast<int>(xs.size()) && xs[burstFrames + 1] > xs[burstFrames]) ++burstFrames;
  EXPECT_NEAR(xs[1] - xs[0], 800 * 0.016f, 0.01);
  EXPECT_GE(burstFrames, 5);
  EXPECT_LE(burstFrames, 24);
  // Standing still for 70 frames after its burst.
  EXPECT_EQ(xs[burstFrames + 69], xs[burstFrames + 1]);
  Step(10);
  const tt::SpriteView flying = Live("corvesh").at(0);
  EXPECT_EQ(flying.transparency, 0);
  EXPECT_EQ(flying.scaleX, 70);
  EXPECT_EQ(flying.scaleY, 95);
  Step();
  const tt::SpriteView next = Live("corvesh").at(0);
  EXPECT_NEAR(std::hypot(next.x - flying.x, next.y - flying.y), 360 * 0.016f, 0.01);
  EXPECT_GT(next.y, flying.y);  // toward the player below
  shots.Release();
}

// The second pink flash spins its picture and keeps its course.
TEST_F(LiruneBossTest, APinkFlashOfTheFourWayVolleySpinsOnAKeptCourse) {
  EnginePtr<KitShot> flashes = CreateKitShot(kLirunePinkFlashShot2);
  flashes->Spawn(400, 300, 1.57f, 100);
  Step(30);
  const tt::SpriteView flash = Live("pink_flash_ammo").at(0);
  EXPECT_NEAR(flash.angle, 30 * 0.016f, 1e-4);
  EXPECT_NEAR(flash.y, 300, 0.1);
  EXPECT_NEAR(flash.x, 400 + 30 * 1.6f, 0.1);
  EXPECT_EQ(flash.kind, kCollideEnemyBeam);
  flashes.Release();
}

// ---- the spells --------------------------------------------------------------------

// Valmyre: harmless until 4.7 s, then a beam at 100 % until past 8 s; at
// 9.5 s everything goes and the shake ends.
TEST_F(LiruneBossTest, ValmyreShakesWhileItRunsAndEndsWithItsCompanions) {
  EnginePtr<LiruneValmyreAttack> valmyre = CreateLiruneValmyreAttack();
  valmyre->Spawn(400, 100, 0);
  const int start = tt::TimeMs();
  EXPECT_EQ(g_stageScreenShake, 1);
  while (tt::TimeMs() - start <= 4700) {
    EXPECT_EQ(Live("enemy_valmyre").at(0).kind, kCollideNone);
    Step();
  }
  Step(20);
  const tt::SpriteView beam = Live("enemy_valmyre").at(0);
  EXPECT_EQ(beam.kind, kCollideEnemyBeam);
  EXPECT_TRUE(beam.visible);
  EXPECT_EQ(beam.scaleX, 100);
  EXPECT_EQ(NamedNow("valmyre_spname")->x, 700);
  while (tt::TimeMs() - start <= 9500) {
    EXPECT_EQ(g_stageScreenShake, 1);
    Step();
  }
  EXPECT_EQ(g_stageScreenShake, 0);
  EXPECT_EQ(Count("enemy_valmyre"), 0u);
  for (const char* name : {"valmyre_main_magic", "valmyre_magic_blur", "valmyre_spname"}) {
    EXPECT_EQ(NamedNow(name), nullptr) << name;
  }
  valmyre.Release();
}

// Taken by the clear flash mid-beam, the attack still ends its shake and
// takes its circles and plate.
TEST_F(LiruneBossTest, ValmyreTakenByTheClearFlashEndsItsShakeAndCompanions) {
  EnginePtr<LiruneValmyreAttack> valmyre = CreateLiruneValmyreAttack();
  valmyre->Spawn(400, 100, 0);
  Step(350);
  ASSERT_EQ(g_stageScreenShake, 1);
  // As the clear flash does with whatever it touches.
  Live("enemy_valmyre").at(0).sprite->Dispose();
  Step();
  EXPECT_EQ(g_stageScreenShake, 0);
  for (const char* name : {"valmyre_main_magic", "valmyre_magic_blur", "valmyre_spname"}) {
    EXPECT_EQ(NamedNow(name), nullptr) << name;
  }
  valmyre.Release();
}

// Tessalune: the beam follows the player until its charge is full, hurts
// only from 2 s to about 4.08 s, and everything has gone by 5 s.
TEST_F(LiruneBossTest, TessaluneAimsWhileChargingAndHurtsForTwoSeconds) {
  EnginePtr<LiruneTessaluneAttack> tessalune = CreateLiruneTessaluneAttack();
  g_playerX = 200;
  tessalune->Spawn(400, 100, 0);
  const int start = tt::TimeMs();
  Step(80);
  const float aimed = NamedNow("tessalune_main")->angle;
  EXPECT_NEAR(aimed, std::atan((400.0f - 200.0f) / (150.0f - 550.0f)), 1e-5);
  Step(20);  // 1600 ms: the charge is full, the beam stays where it pointed
  g_playerX = 600;
  Step(5);
  EXPECT_EQ(NamedNow("tessalune_main")->angle, aimed);
  while (tt::TimeMs() - start <= 2000) {
    EXPECT_EQ(NamedNow("tessalune_main")->kind, kCollideNone);
    Step();
  }
  EXPECT_EQ(NamedNow("tessalune_main")->kind, kCollideEnemyBeam);
  Step(10);
  EXPECT_EQ(NamedNow("tessalune_main")->scaleX, 40);
  while (tt::TimeMs() - start <= 4100) Step();
  EXPECT_EQ(NamedNow("tessalune_main")->kind, kCollideNone);
  EXPECT_FALSE(NamedNow("tessalune_main")->visible);
  Step(60);
  for (const char* name : {"tessalune_main", "tessalune_main_magic", "tessalune_magic_blur", "tessalune_spname"}) {
    EXPECT_EQ(NamedNow(name), nullptr) << name;
  }
  EXPECT_EQ(Count("tessalune_init"), 0u);
  tessalune.Release();
}

// Its charge taken by the clear flash, the attack's beam, circles and plate go too.
TEST_F(LiruneBossTest, TessaluneTakenByTheClearFlashTakesItsParts) {
  EnginePtr<LiruneTessaluneAttack> tessalune = CreateLiruneTessaluneAttack();
  tessalune->Spawn(400, 100, 0);
  Step(40);
  Live("tessalune_init").at(0).sprite->Dispose();
  Step();
  for (const char* name : {"tessalune_main", "tessalune_main_magic", "tessalune_magic_blur", "tessalune_spname"}) {
    EXPECT_EQ(NamedNow(name), nullptr) << name;
  }
  tessalune.Release();
}

}  // namespace
}  // namespace stage_test
