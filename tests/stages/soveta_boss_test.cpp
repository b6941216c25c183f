// Stage soveta's boss on the real engine: its entry, the phase-0 spirals, the
// spells, fans and wander of phase 1, the crosses, beams and sweep of phase 2,
// the way home at each phase change, and what only it drops.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "stages/soveta/soveta_boss.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 300000;
constexpr char kBody[] = "enemy_boss_soveta";

class SovetaBossTest : public BossTest<SovetaBoss, CreateSovetaBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_sovetaBossDead = 0;
    g_sovetaSpellState = kSovetaSpellNone;
    Build();
  }

  static void MoveBoss(float x, float y) {
    Boss().sprite->SetX(x);
    Boss().sprite->SetY(y);
  }
  // Brings the boss in at (x, -100) with the hit points of `phase` and runs
  // frames until that phase's attacks start; the clock is first taken past
  // the spell interval, as in a real game. Answers the change's time.
  int AppearInPhase(int32_t phase, float x = 400) {
    while (tt::TimeMs() < 10000) Step();
    Appear(x, -100);
    SetHp(phase == 1 ? kMaxHp / 2 : kMaxHp / 5);
    Step();
    const int changed = tt::TimeMs();
    while (tt::TimeMs() - changed <= 4000) Step();
    return changed;
  }
};

TEST_F(SovetaBossTest, TheFlowBringsItInAtTheTopMiddleWithItsPanel) {
  EnginePtr<SovetaStageFlow> flow = CreateSovetaStageFlow();
  g_sovetaSpellState = kSovetaSpellTriple;
  RunToStageTime(*flow.Get(), 106000);
  EXPECT_EQ(Count("enemy_boss_soveta"), 0u);
  while (Count("enemy_boss_soveta") == 0 && flow->StageTime() < 107000) Step();
  ExpectBossCameIn({"enemy_boss_soveta", kMaxHp, "boss_soveta_ui", 665});
  EXPECT_EQ(g_sovetaSpellState, kSovetaSpellNone);
  flow.Release();
}

TEST_F(SovetaBossTest, DescendsForTwoSecondsAndPublishesWhereItIs) {
  Appear();
  while (SinceAppear() < 2000) Step();
  const float stop = Boss().y;
  EXPECT_NEAR(stop, 300, 4);
  Step(10);
  EXPECT_EQ(Boss().y, stop);
  EXPECT_EQ(g_sovetaBossX, 400);
  EXPECT_EQ(g_sovetaBossY, stop);
}

TEST_F(SovetaBossTest, SpiralBurstsOfTenGoOnTurningFromBurstToBurst) {
  while (tt::TimeMs() < 10000) Step();
  Appear();
  while (SinceAppear() <= 2500) {
    EXPECT_EQ(Count("arrow_ammo"), 0u);
    Step();
  }
  // The first burst comes the first frame past 2500 ms.
  EXPECT_NEAR(boss_->SpiralAngle(), 10 * 0.2962264f, 1e-4f);
  const int first = tt::TimeMs();
  while (tt::TimeMs() - first <= 4200) {
    EXPECT_NEAR(boss_->SpiralAngle(), 2.962264f, 1e-4f);
    Step();
  }
  EXPECT_NEAR(boss_->SpiralAngle(), 2 * 2.962264f, 1e-4f);
}

class SovetaBossHomeTest : public SovetaBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SovetaBossHomeTest, PhaseChangesSendItHomeBeforeTheAttacksStart) {
  const int32_t phase = GetParam();
  const float homeY = phase == 1 ? 100 : 140;
  {
    while (tt::TimeMs() < 10000) Step();
    Appear(300, -100);
    SetHp(phase == 1 ? kMaxHp / 2 : kMaxHp / 5);
    Step();
    const int changed = tt::TimeMs();
    // It still descends, then 2 to 4 s after the change heads home.
    while (tt::TimeMs() - changed < 2000) Step();
    EXPECT_EQ(Boss().x, 300);
    EXPECT_NEAR(Boss().y, 300, 4);
    while (tt::TimeMs() - changed < 4000) {
      EXPECT_EQ(Count("secret_detail") + Count("arrow_ammo") + Count("pink_flash_ammo"), 0u);
      Step();
    }
    EXPECT_NEAR(Boss().x, 400, 3.3f);
    EXPECT_NEAR(Boss().y, homeY, 3.3f);
    Step(2);
    if (phase == 1) {
      EXPECT_EQ(Count("secret_detail"), 1u);  // the first spell at once
      EXPECT_EQ(Count("arrow_ammo"), 45u);    // five fans of nine
    } else {
      EXPECT_EQ(Count("pink_flash_ammo"), 4u);
      EXPECT_EQ(Count("soveta_beam_spname"), 1u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, SovetaBossHomeTest, ::testing::Values(1, 2));

struct PaceCase {
  const char* name;
  int32_t difficulty;
  int32_t phase;
  const char* bullet;
  int window;    // ms after the first volley
  size_t count;  // bullets by then
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class SovetaBossPaceTest : public SovetaBossTest, public ::testing::WithParamInterface<PaceCase> {};

// Fans every 1500 ms (2500 on easy); cross ticks every 250 ms (450), four
// bullets on each of the first three ticks after the change.
TEST_P(SovetaBossPaceTest, VolleysComeSlowerOnEasy) {
  const PaceCase& c = GetParam();
  g_difficulty = c.difficulty;
  AppearInPhase(c.phase);
  const int first = tt::TimeMs();
  while (tt::TimeMs() - first < c.window) Step();
  EXPECT_EQ(Count(c.bullet), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SovetaBossPaceTest,
    ::testing::Values(PaceCase{"fansStandard", kDifficultyStandard, 1, "arrow_ammo", 3100, 45 * 3},
                      PaceCase{"fansEasy", kDifficultyEasy, 1, "arrow_ammo", 3100, 45 * 2},
                      PaceCase{"crossesStandard", kDifficultyStandard, 2, "pink_flash_ammo", 1400, 4 * 3},
                      PaceCase{"crossesEasy", kDifficultyEasy, 2, "pink_flash_ammo", 800, 4 * 2}));

TEST_F(SovetaBossTest, SweepBeamsCarryItTowardTheFartherSideFlashBeamsDoNot) {
  AppearInPhase(2, 500);
  int drawn = boss_->BeamTime();
  for (int i = 0; i < 30 && boss_->BeamKind() != kSovetaBeamSweep; ++i) {
    const float x = Boss().x;
    Step();
    EXPECT_EQ(Boss().frame, 2);
    while (boss_->BeamTime() == drawn) Step();
    EXPECT_EQ(Boss().x, x);
    drawn = boss_->BeamTime();
  }
  ASSERT_EQ(boss_->BeamKind(), kSovetaBeamSweep);
  const float start = Boss().x;
  while (tt::TimeMs() - drawn <= 1000) {
    EXPECT_EQ(Boss().x, start);
    Step();
  }
  Step(20);
  const float moved = Boss().x - start;
  EXPECT_NE(moved, 0);
  EXPECT_EQ(moved < 0, start > 400) << start;
  EXPECT_EQ(Boss().frame, 1);
  while (tt::TimeMs() - drawn < 2600) Step();
  const float stopped = Boss().x;
  Step(5);
  EXPECT_EQ(Boss().x, stopped);
  EXPECT_EQ(Boss().frame, 0);
  const float half = Boss().sprite->GetWidth() / 2;
  EXPECT_GE(stopped, half);
  EXPECT_LE(stopped, 800 - half);
}

TEST_F(SovetaBossTest, OnlyTheComposerGetsItsPartnerItemAlmostEveryKill) {
  for (int32_t character : {kCharComposer, kCharConductor}) {
    g_playerCharacter = character;
    constexpr int kKills = 40;
    std::vector<EnginePtr<SovetaBoss>> bosses;
    for (int i = 0; i < kKills; ++i) {
      bosses.push_back(CreateSovetaBoss());
      bosses.back()->Appear(400, 300);
      Live("enemy_boss_soveta").back().sprite->SetUserValue(kPropHitPoints, 0);
    }
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePiercingShot, 400, 300, 0);
    Step();
    const std::vector<tt::SpriteView> items = Live("drop_item");
    if (character == kCharComposer) {
      EXPECT_GE(items.size(), kKills - 3u);
      for (const tt::SpriteView& item : items) {
        EXPECT_EQ(item.Value(kPropItemType), 12);
        EXPECT_EQ(item.layer, 74);
        EXPECT_EQ(item.x, 400);
      }
    } else {
      EXPECT_EQ(items.size(), 0u);
    }
    EXPECT_EQ(g_sovetaBossDead, 1);
    shot->Dispose();
    for (auto& boss : bosses) boss.Release();
    tt::RunFrames(1);
    for (const tt::SpriteView& item : Live("drop_item")) item.sprite->Dispose();
    g_sovetaBossDead = 0;
  }
}

}  // namespace
}  // namespace stage_test
