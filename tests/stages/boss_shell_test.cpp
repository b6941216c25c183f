// The kit's boss shell and two-part beam settings on the real engine, with a
// boss made only of them: named bar and flash, no panel, the hidden hit-point
// number, phase floors, a held phase, the damage switch, the after-hit hook,
// the wander bounds, the two home steps, the attack table and the beam's
// width, status, aim, ring and end hook, and the name plate's slide.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/factory.h"
#include "stages/kit/boss/beam.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

// Tests a small boss built only from the kit's boss shell, a counting two-part beam and the
// name-plate slide helper, all on the real engine; each test steps frames and reads live sprites
// by image or by name. TestBoss appends every phase the shell hands to PhaseFrame, counts AfterHit
// calls and counts each attack row's volleys, so the tests can check the shell's choices from
// outside. The fixture creates one boss per test and releases it before the stage fixture tears
// down. The beam test counts tail ends through a global bumped by its hook, and the plate test
// runs once held and once overshooting.
uint8_t g_testBossDead = 0;

// With 100000 hit points these floors put 80000 in phase 0, 60000 in phase 1, 30000 in phase 2 and
// 20000 in phase 3, as the floors test checks. The wander test clamps a y of 10 up to wanderTop 90
// and a y of 500 down to wanderBottom 300, less half the sprite's height.
const BossKind kTestBossKind{
    .startLog = "test boss started",
    .endLog = "test boss ended",
    .image = "enemy_boss_vessa",
    .panel = nullptr,
    .panelX = 0,
    .hitPoints = 100000,
    .damage = 40,
    .dropValue = 0,
    .entryMs = 0,
    .flashLayer = 1,
    .deadFlag = &g_testBossDead,
    .hpBarName = "boss2_hp_bar",
    .hpBarY = 15,
    .flashName = "step_clear_filter2",
    .hpNumber = true,
    .phaseFloors = {75, 50, 25, -1},
    .wanderTop = 90,
    .wanderBottom = 300,
};

// The constructor calls Build itself, and the using lines make the shell's protected clamp and
// home step callable from the tests.
class TestBoss final : public BossShell {
 public:
  TestBoss() : BossShell(kTestBossKind) { Build(); }
  using BossShell::ClampToUpperThird;
  using BossShell::StepHome;

  // Holds one entry per PhaseFrame call, so with one hit-point change per step it reads back the
  // phase sequence.
  std::vector<int32_t> phases_;
  int hits_ = 0;
  // Indexed by attack row: row 0 belongs to phase 0 and row 1 to phase 1.
  int volleys_[2] = {0, 0};

 private:
  void Decorate(Sprite* /*boss*/) override {}
  // The phase is recorded before the attacks run, so a frame counts even if no row fires.
  void PhaseFrame(int32_t phase, Sprite* boss, float /*dt*/) override {
    phases_.push_back(phase);
    RunAttacks<TestBoss>(*this, kAttacks, phase, boss);
  }
  void DisposeDecorations() override {}
  void AfterHit(Sprite* /*boss*/, Sprite* /*other*/) override { ++hits_; }

  static const BossAttack<TestBoss> kAttacks[2];
};

// On easy, the attack-table test counts row 0 as a 200-ms row and row 1 as a 50-ms row.
const BossAttack<TestBoss> TestBoss::kAttacks[2] = {
    {0, 100, 100, [](TestBoss& self, Sprite*) { ++self.volleys_[0]; }},
    {1, 50, 0, [](TestBoss& self, Sprite*) { ++self.volleys_[1]; }},
};

class BossShellTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // Setting the flag to 1 before the boss is made lets the first test show that the shell clears
    // it.
    g_testBossDead = 1;
    boss_ = CreateObject<TestBoss>();
  }
  void TearDown() override {
    boss_.Release();
    StageTest::TearDown();
  }
  // Uses at(0), so this throws once the boss has died and its sprite is gone.
  static tt::SpriteView Boss() { return Live("enemy_boss_vessa").at(0); }
  static const tt::SpriteView* Named(const std::string& name) { return NamedNow(name); }

  EnginePtr<TestBoss> boss_;
};

TEST_F(BossShellTest, ItsBarNumberAndFlashTakeTheirNamesAndItMayHaveNoPanel) {
  EXPECT_EQ(g_testBossDead, 0);  // the shell's own flag starts clear
  boss_->Appear(400, 100);
  EXPECT_EQ(Count("boss_vessa_ui"), 0u);
  ASSERT_NE(Named("boss2_hp_bar"), nullptr);
  EXPECT_EQ(Named("boss2_hp_bar")->image, "boss_hpbar");
  EXPECT_EQ(Named("boss2_hp_bar")->y, 15);
  EXPECT_EQ(Named("boss_hp_bar"), nullptr);
  Step();
  ASSERT_NE(Named("boss_hp_num"), nullptr);
  EXPECT_FALSE(Named("boss_hp_num")->visible);
  EXPECT_EQ(Named("boss_hp_num")->text, "100000");
  // Hit points are written straight onto the sprite; the number's text and the phase follow on the
  // next Step.
  Boss().sprite->SetUserValue(kPropHitPoints, 60000);
  Step();
  EXPECT_EQ(Named("boss_hp_num")->text, "60000");
  EXPECT_EQ(boss_->Phase(), 1);
  ASSERT_NE(Named("step_clear_filter2"), nullptr);
  EXPECT_EQ(Named("step_clear_filter"), nullptr);
}

TEST_F(BossShellTest, ItsPhaseFloorsGiveFourPhasesAndAHeldPhaseStays) {
  boss_->Appear(400, 100);
  for (int32_t hp : {80000, 60000, 30000, 20000}) {
    Boss().sprite->SetUserValue(kPropHitPoints, hp);
    Step();
  }
  EXPECT_EQ(boss_->phases_, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(boss_->PhaseStep(), 3);
  // A held phase of 1 overrides the floors, which would give phase 3 here; -1 releases the hold
  // and the floors rule again.
  boss_->HoldPhase(1);
  Step();
  EXPECT_EQ(boss_->Phase(), 1);
  boss_->HoldPhase(-1);
  Step();
  EXPECT_EQ(boss_->Phase(), 3);
}

TEST_F(BossShellTest, WithDamageSuppressedAShotIsUsedUpButTakesNothing) {
  boss_->Appear(400, 100);
  Step();
  boss_->SuppressDamage(true);
  // A 500-damage shot on the boss: while suppressed it is used up, the combo and AfterHit still
  // count it, and hit points stay at 100000. Unsuppressed, the second shot leaves 100000 − 500 =
  // 99500.
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 100, 500);
  const int32_t combo = g_comboCount;
  Step();
  EXPECT_EQ(Boss().Value(kPropHitPoints), 100000);
  EXPECT_EQ(g_comboCount, combo + 1);
  EXPECT_EQ(shot->IsAlive(), 0);
  EXPECT_EQ(boss_->hits_, 1);
  boss_->SuppressDamage(false);
  EnginePtr<Sprite> second = PlayerPiece(kCollidePlayerShot, 400, 100, 500);
  Step();
  EXPECT_EQ(Boss().Value(kPropHitPoints), 99500);
  EXPECT_EQ(boss_->hits_, 2);
}

TEST_F(BossShellTest, ItDiesWithoutAPartnerItemAndSetsItsFlag) {
  g_playerCharacter = kCharComposer;
  boss_->Appear(400, 100);
  Step();
  Boss().sprite->SetUserValue(kPropHitPoints, 0);
  // With hit points already at 0, a 1-damage shot is enough to kill, and the composer gets no drop
  // from this boss.
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 100, 1);
  Step();
  EXPECT_EQ(g_testBossDead, 1);
  EXPECT_EQ(Count("drop_item"), 0u);
  EXPECT_EQ(Count("enemy_boss_vessa"), 0u);
  Step();
  EXPECT_EQ(Named("boss2_hp_bar"), nullptr);
  ASSERT_NE(Named("boss_hp_num"), nullptr);  // it stays to the end of the scene
  EXPECT_FALSE(Named("boss_hp_num")->visible);
}

TEST_F(BossShellTest, ItsWanderBoundsAndHomeStepsFollowItsSettings) {
  boss_->Appear(400, 100);
  Step();
  Boss().sprite->SetY(500);
  boss_->ClampToUpperThird(Boss().sprite);
  EXPECT_EQ(Boss().y, 300 - Boss().sprite->GetHeight() / 2);
  Boss().sprite->SetY(10);
  boss_->ClampToUpperThird(Boss().sprite);
  EXPECT_EQ(Boss().y, 90);

  // 0.5 px short of home: one way steps past, the other comes back at once.
  Boss().sprite->SetX(399.5f);
  // At 200 px/s for 16 ms the step is 3.2 px, so 399.5 goes to 402.7, past home.
  TestBoss::StepHome(Boss().sprite, 0.016f, 400, Boss().y, HomeStep::kEitherWay, 200);
  EXPECT_NEAR(Boss().x, 402.7f, 1e-3f);
  Boss().sprite->SetX(399.5f);
  TestBoss::StepHome(Boss().sprite, 0.016f, 400, Boss().y, HomeStep::kRaiseThenLower, 300);
  EXPECT_NEAR(Boss().x, 399.5f, 1e-3f);
}

TEST_F(BossShellTest, ItsAttackTableFiresEachRowInItsPhaseAtItsInterval) {
  g_difficulty = kDifficultyEasy;
  boss_->Appear(400, 100);
  // 26 frames are 416 ms: one volley on the first frame and one 13 frames (208 ms) later, with no
  // third before the end.
  Step(26);  // 26 frames: the 200-ms row fires at once, then 208 ms later
  EXPECT_EQ(boss_->volleys_[0], 2);
  EXPECT_EQ(boss_->volleys_[1], 0);
  Boss().sprite->SetUserValue(kPropHitPoints, 60000);
  // 9 frames are 144 ms: volleys at 0, 64 and 128 ms make three, and row 0 stops because the phase
  // is now 1.
  Step(9);  // 9 frames: the 50-ms row fires at once, then every 64 ms
  EXPECT_EQ(boss_->volleys_[0], 2);
  EXPECT_EQ(boss_->volleys_[1], 3);
}

// ---- beam --------------------------------------------------------------------------

int g_beamEnds = 0;

// The test checks openWidth as the body's scaleX, and ringParticles 0 as the absence of any ring
// emitter.
const TwoPartBeamKind kTestBeam{
    .startLog = "test beam started",
    .endLog = "test beam ended",
    .bodyImage = "beam01",
    .bodyLayer = 6,
    .tailImage = "beam02",
    .tailLayer = 5,
    .damage = 40,
    .effectLayer = 15,
    .debrisLayer = 5,
    .look = {.tint = 0xC15D94, .flashParticles = 3, .ringParticles = 0},
    .openWidth = 60,
    .status = kStatusNoGraze,
    .aimAtPlayer = true,
};

// Counts the ends of its beams through the end hook.
class CountingBeam final : public TwoPartBeam {
 public:
  CountingBeam() : TwoPartBeam(kTestBeam) {}

 protected:
  void TailEnded(float /*x*/, float /*y*/, float /*angle*/) override { ++g_beamEnds; }
};

TEST_F(StageTest, ABeamOpensToItsWidthCarriesItsStatusAimsAndEndsThroughItsHook) {
  g_beamEnds = 0;
  g_playerX = 600;
  g_playerY = 100;  // level with the root: the aim is a quarter turn
  EnginePtr<CountingBeam> beams = CreateObject<CountingBeam>();
  // The beam is spawned with angle 0 and a 2000-ms life; because aimAtPlayer is set and the player
  // is level at (600, 100), it takes a quarter turn instead.
  beams->Spawn(400, 100, 0, 2000);
  bool ring = false;
  for (int i = 0; i < 100; ++i) {
    Step();
    // Every frame is scanned for a ring emitter, since one could live for only part of the run.
    for (const tt::EmitterView& emitter : tt::Emitters()) ring = ring || emitter.effect == "boss01_ring";
  }
  const tt::SpriteView body = Live("beam01").at(0);
  EXPECT_EQ(body.scaleX, 60);
  EXPECT_EQ(body.kind, kCollideEnemyBeam);
  EXPECT_EQ(body.Value(kPropStatusEffect), kStatusNoGraze);
  EXPECT_NEAR(body.angle, kQuarterTurn, 1e-6f);
  EXPECT_FALSE(ring);
  EXPECT_EQ(g_beamEnds, 0);
  // At 3200 ms, past the 2000-ms life, the tail is gone and the hook has fired once.
  Step(100);
  EXPECT_EQ(Count("beam02"), 0u);
  EXPECT_EQ(g_beamEnds, 1);
  beams.Release();
}

// ---- name plate ----------------------------------------------------------------------

struct PlateCase {
  const char* name;
  bool overshoots;
  float xAfterTwo;  // 720 less two steps of 15, held at 700 or not
};

// gtest prints the case by its name instead of its raw bytes.
void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

class PlateSlideTest : public StageTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(PlateSlideTest, APlateShowsItselfSlidesInAndStopsByItsForm) {
  const PlateCase& c = GetParam();
  EnginePtr<Sprite> plate = HiddenSprite("test_plate", "beam01", 8, 720, 70);
  ShowAndSlidePlateIn(plate.Get(), 15, 700, c.overshoots);
  EXPECT_NE(plate->IsVisible(), 0);
  // The first call shows the plate and moves it one step of 15, from 720 to 705.
  EXPECT_EQ(plate->GetX(), 705);
  ShowAndSlidePlateIn(plate.Get(), 15, 700, c.overshoots);
  EXPECT_EQ(plate->GetX(), c.xAfterTwo);
  ShowAndSlidePlateIn(plate.Get(), 15, 700, c.overshoots);  // past its stop it stays
  EXPECT_EQ(plate->GetX(), c.xAfterTwo);
  plate->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Forms, PlateSlideTest,
                         ::testing::Values(PlateCase{"held", false, 700}, PlateCase{"overshooting", true, 690}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage_test
