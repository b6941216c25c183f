// Stage dorvia's boss on the real engine: its phase-0 shells, the skyrail
// runs of phase 1 with the charged beam and the run counter they share, and
// the 13-s cycle of phase 2; the charged beam and the drumbolt shell alone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stages/dorvia/dorvia_boss.h"
#include "stages/dorvia/dorvia_kinds.h"
#include "stages/dorvia/dorvia_stage_flow.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 450000;
constexpr char kBody[] = "enemy_boss_dorvia";

class DorviaBossTest : public BossTest<DorviaBoss, CreateDorviaBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_dorviaBossDefeated = 0;
    g_playerX = 300;
    g_playerY = 500;
  }
  void TearDown() override {
    boss_.Release();
    beam_.Release();
    shells_.Release();
    BossTest::TearDown();
  }

  // The boss's cycles start from engine time 0, as in a stage where it comes at 115 s.
  void Appear() {
    while (tt::TimeMs() < 115000) Step(100);
    Build();
    BossTest::Appear();
  }
  static void SetPercent(int percent) { SetHpPercent(percent); }
  // The charge's circle, plate and beam are gone and its attack is counted.
  static void ExpectChargeEnded() {
    EXPECT_EQ(Count("corvanth_magic"), 0u);
    EXPECT_EQ(Count("corvanth_main"), 0u);
    EXPECT_EQ(Count("corvanth_spname"), 0u);
    EXPECT_EQ(g_dorviaStepCount, 5);
  }
  static const tt::SpriteView* Named(const std::string& image) {
    static std::vector<tt::SpriteView> keep;
    keep = Live(image);
    return keep.empty() ? nullptr : &keep[0];
  }

  EnginePtr<DorviaChargedBeam> beam_;
  EnginePtr<DorviaDrumbolt> shells_;
};

// Phase 0: from the first frame past 2 s a shell at the player every second
// (1.5 s on easy); the circle grows to 60 % behind the boss; the plate slides
// in to 700.
class DorviaPhaseZeroTest : public DorviaBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DorviaPhaseZeroTest, FiresAShellOnItsBeatBehindItsCircle) {
  g_difficulty = GetParam();
  Appear();
  EXPECT_EQ(Boss().Value(kPropHitPoints), kMaxHp);
  EXPECT_FALSE(Named("ostwyn_magic_blue")->visible);
  std::vector<int> shells;
  // A freed sprite's place may be taken by a new one: known by place and birth.
  std::set<std::pair<Sprite*, int>> seen;
  while (tt::TimeMs() - appearTime_ < 5200) {
    Step();
    for (const tt::SpriteView& view : Live("drumbolt")) {
      if (seen.insert({view.sprite, view.Value(kPropSpawnTime)}).second) shells.push_back(tt::TimeMs() - appearTime_);
    }
  }
  ASSERT_GE(shells.size(), 3u);
  EXPECT_GT(shells[0], 2000);
  EXPECT_LE(shells[0], 2016);
  EXPECT_GT(shells[1] - shells[0], 1000 + 500 * GetParam());
  EXPECT_LE(shells[1] - shells[0], 1016 + 500 * GetParam());
  const tt::SpriteView* circle = Named("ostwyn_magic_blue");
  EXPECT_TRUE(circle->visible);
  EXPECT_EQ(circle->scaleX, 60);
  EXPECT_EQ(circle->x, Boss().x);
  EXPECT_EQ(Named("drumbolt_spname")->x, 700);
  EXPECT_TRUE(Named("drumbolt_spname")->visible);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DorviaPhaseZeroTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Phase 1: the boss leaves upward, then runs: three edge runs of five pieces
// laid 400 ms apart from one entry point and heading, the rising run from
// (player x, 750) straight up, the beam from y 150 at counter 4, the climb
// out at 5, and the next edge run at once.
TEST_F(DorviaBossTest, PhaseOneRunsTheTracksFiresTheBeamAndStartsAgain) {
  Appear();
  Step(130);
  SetPercent(60);
  Step();
  ASSERT_EQ(boss_->Phase(), 1);
  const int changed = tt::TimeMs();
  Step(240);  // 3.84 s: off the top, and no track yet
  EXPECT_LE(Boss().y, -90);
  EXPECT_EQ(Count("skyrail"), 0u);
  EXPECT_EQ(g_dorviaStepCount, 0);

  struct Piece {
    int counter, t;
    float x, y, angle;
  };
  std::vector<Piece> pieces;
  // A freed sprite's place may be taken by a new one: known by place and birth.
  std::set<std::pair<Sprite*, int>> seen;
  std::vector<int> counters = {0};
  int beamAt = -1, beamCounter = -1;
  float beamBossY = 0;
  int leftAt = -1;
  while (tt::TimeMs() - changed < 29000) {
    Step();
    const int t = tt::TimeMs() - changed;
    for (const tt::SpriteView& view : Live("skyrail")) {
      if (seen.insert({view.sprite, view.Value(kPropSpawnTime)}).second) {
        pieces.push_back({g_dorviaStepCount, t, view.x, view.y, view.angle});
      }
    }
    if (counters.back() != g_dorviaStepCount) {
      counters.push_back(g_dorviaStepCount);
      if (g_dorviaStepCount == 0) leftAt = t;
    }
    if (beamAt < 0 && Count("corvanth_init") > 0) {
      beamAt = t;
      beamCounter = g_dorviaStepCount;
      beamBossY = Boss().y;
    }
  }
  EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
  ASSERT_GE(pieces.size(), 20u);
  EXPECT_GT(pieces[0].t, 4000);
  EXPECT_LE(pieces[0].t, 4016);
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    const Piece& first = pieces[static_cast<size_t>(run) * 5];
    EXPECT_EQ(first.counter, run);
    for (int k = 1; k < 5; ++k) {
      const Piece& piece = pieces[static_cast<size_t>(run * 5 + k)];
      EXPECT_EQ(piece.x, first.x);
      EXPECT_EQ(piece.y, first.y);
      EXPECT_EQ(piece.angle, first.angle);
      EXPECT_GT(piece.t - pieces[static_cast<size_t>(run * 5 + k - 1)].t, 400);
    }
    // Each piece starts outside the screen.
    EXPECT_TRUE(first.x <= -150 || first.x >= 950 || first.y <= -150 || first.y >= 750);
  }
  EXPECT_EQ(pieces[15].x, 300);
  EXPECT_EQ(pieces[15].y, 750);
  EXPECT_NEAR(pieces[15].angle, 3.14f, 1e-6);
  EXPECT_EQ(beamCounter, 4);
  EXPECT_NEAR(beamBossY, 150, 4);
  EXPECT_GT(leftAt - beamAt, 5500);
  // The next edge run came at once, from a new entry.
  ASSERT_GE(pieces.size(), 21u);
  EXPECT_EQ(pieces[20].counter, 0);
  EXPECT_LE(pieces[20].t - leftAt, 16);
  // Random bullets all the while.
  EXPECT_GT(Count("ammo"), 0u);
}

// Phase 2: a second into each cycle two rings of ten arrows (frames 0 and 1)
// every 600 ms; at 5 s three rings of ten big blue bullets once; at 9 s the
// boss jumps to (400, −100); the arrows' base turns on by 0.2 a volley.
TEST_F(DorviaBossTest, PhaseTwoRunsItsThirteenSecondCycle) {
  g_dorviaArrowAngle = 0;
  Appear();
  Step(130);
  SetPercent(20);
  Step();
  ASSERT_EQ(boss_->Phase(), 2);
  const int changed = tt::TimeMs();
  while (tt::TimeMs() - changed <= 4000) Step();
  const int cycle = tt::TimeMs();
  EXPECT_EQ(Boss().frame, 1);
  EXPECT_TRUE(Named("grimspire_spname")->visible);
  while (tt::TimeMs() - cycle <= 1000) Step();
  Step();
  std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  ASSERT_EQ(arrows.size(), 20u);
  EXPECT_EQ(arrows[0].frame, 0);
  EXPECT_EQ(arrows[1].frame, 1);
  EXPECT_NEAR(arrows[0].x, Boss().x - 35, 2);  // a frame's flight from their origins
  EXPECT_NEAR(arrows[1].x, Boss().x + 35, 2);
  EXPECT_NEAR(g_dorviaArrowAngle, 0.2f, 1e-6);
  while (tt::TimeMs() - cycle <= 5000) Step();
  Step();
  EXPECT_EQ(Count("big_blue_ammo"), 30u);
  EXPECT_EQ(Boss().frame, 2);
  EXPECT_NEAR(g_dorviaArrowAngle, 0.2f * 7, 1e-4);
  while (tt::TimeMs() - cycle <= 7100) Step();
  const float diveFrom = Boss().y;
  while (tt::TimeMs() - cycle <= 8000) Step();
  EXPECT_GT(Boss().y, diveFrom + 200);
  while (tt::TimeMs() - cycle <= 9000) Step();
  Step();
  EXPECT_EQ(Boss().x, 400);
  EXPECT_EQ(Boss().y, -100);
  EXPECT_EQ(Boss().frame, 0);
}

// ---- the charged beam alone -------------------------------------------------------------

// It follows the player while it charges, stops short of 1.5 s, is harmful
// at 40 % from 2 s to its collapse, and at its end takes its circle, plate
// and beam with it and sends the boss off (counter 5).
TEST_F(DorviaBossTest, TheChargedBeamAimsFiresAndEndsWithItsCompanions) {
  g_dorviaStepCount = 4;
  beam_ = CreateDorviaChargedBeam();
  beam_->Spawn(400, 150, 0);
  const int start = tt::TimeMs();
  const tt::SpriteView charge = Live("corvanth_init").at(0);
  EXPECT_EQ(charge.y, 200);
  EXPECT_EQ(charge.kind, kCollideEnemyBeam);
  EXPECT_EQ(charge.Value(kPropDamage), 60);
  Step();
  const float first = Named("corvanth_main")->angle;
  EXPECT_NEAR(first, std::atan(100.0f / -300.0f), 1e-4);
  EXPECT_EQ(Named("corvanth_main")->kind, kCollideNone);
  g_playerX = 500;
  Step(30);
  EXPECT_NEAR(Named("corvanth_main")->angle, std::atan(-100.0f / -300.0f), 1e-4);
  while (tt::TimeMs() - start < 1600) Step();
  EXPECT_EQ(Named("corvanth_spname")->x, 700);
  g_playerX = 100;
  const float kept = Named("corvanth_main")->angle;
  while (tt::TimeMs() - start < 2200) Step();
  const tt::SpriteView* main = Named("corvanth_main");
  EXPECT_EQ(main->angle, kept);
  EXPECT_EQ(main->kind, kCollideEnemyBeam);
  EXPECT_EQ(main->scaleX, 40);
  EXPECT_EQ(g_dorviaStepCount, 4);
  while (Count("corvanth_init") > 0) {
    ASSERT_LT(tt::TimeMs() - start, 7000);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - start, 5500);
  ExpectChargeEnded();
}

// Taken by anything else mid-attack (the clear flash), the charge still
// ends its attack: circle, plate and beam go in the next frame.
TEST_F(DorviaBossTest, AChargeTakenMidAttackTakesItsCompanions) {
  g_dorviaStepCount = 4;
  beam_ = CreateDorviaChargedBeam();
  beam_->Spawn(400, 150, 0);
  Step(180);
  ASSERT_EQ(Count("corvanth_main"), 1u);
  Live("corvanth_init").at(0).sprite->Dispose();
  Step();
  ExpectChargeEnded();
}

// ---- the drumbolt shell alone -----------------------------------------------------------

// Aimed at the player, at 350 px/s; a pair every 150 ms (225 on easy) 40 px
// ahead of it, backward to both sides by its own spread; a hit only sounds.
TEST_F(DorviaBossTest, AShellShedsPairsBackwardAndOnlySoundsWhenHit) {
  g_playerX = 400;
  shells_ = CreateDorviaDrumbolt();
  shells_->Spawn(400, 100);
  const tt::SpriteView shell = Live("drumbolt").at(0);
  EXPECT_EQ(shell.angle, 0);
  EXPECT_EQ(shell.scaleX, 75);
  const float spread = static_cast<float>(shell.Value(kPropLocal76)) * 0.001f;
  EXPECT_GE(spread, 1.8f);
  EXPECT_LT(spread, 2.8f);
  Step(9);  // 144 ms
  EXPECT_EQ(Count("ammo"), 0u);
  Step();
  const std::vector<tt::SpriteView> pair = Live("ammo");
  ASSERT_EQ(pair.size(), 2u);
  const float y = Live("drumbolt").at(0).y;
  EXPECT_NEAR(y, 100 + 350 * 0.16f, 1);
  EXPECT_NEAR(pair[0].y, y + 40, 0.01);
  EXPECT_NEAR(pair[0].angle, spread, 1e-3);
  EXPECT_NEAR(pair[1].angle, -spread, 1e-3);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, Live("drumbolt").at(0).y - 10, 0, 30);
  tt::ClearRecords();
  Step();
  EXPECT_EQ(Count("drumbolt"), 1u);
  EXPECT_FALSE(tt::Sounds().empty());
  for (const tt::EmitterView& emitter : tt::Emitters()) EXPECT_NE(emitter.effect, "explode_circle");
  core->Dispose();
}

// ---- the track piece alone --------------------------------------------------------------

// Laid outside the screen, a piece is kept for its first second so it can fly
// in; one that is still outside after it goes. A hit leaves it flying.
TEST_F(DorviaBossTest, ATrackPieceMayFlyInFromOutsideTheScreen) {
  EnginePtr<KitShot> pieces = CreateKitShot(kDorviaTrackPiece);
  pieces->Spawn(300, 750, 3.14f);  // up into the screen
  pieces->Spawn(500, 750, 0);      // down, away from it
  Step(30);                        // 480 ms
  std::vector<tt::SpriteView> now = Live("skyrail");
  ASSERT_EQ(now.size(), 2u);
  EXPECT_NEAR(now[0].y, 750 - 700 * 0.48f, 2);
  EXPECT_EQ(now[0].kind, kCollideEnemyBeam);
  EXPECT_EQ(now[0].Value(kPropDamage), 35);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, now[0].x, now[0].y - 10);
  Step();
  core->Dispose();
  Step(33);  // past 1 s
  now = Live("skyrail");
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NEAR(now[0].x, 300, 2);
  pieces.Release();
}

}  // namespace
}  // namespace stage_test
