// The boss shell's script helpers on the real engine: one member a phase with
// the first held back by its opening, the repeating cycle clock and the home
// step that runs only in its stretch of the phase pause.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/factory.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

// Dead flag handed to the kind through deadFlag.
uint8_t g_scriptBossDead = 0;

// A kind with no panel and 100000 hit points, so the phase test's settings of 60000 and then 20000
// each bring one phase change.
const BossKind kScriptBossKind{
    .startLog = "script boss started",
    .endLog = "script boss ended",
    .image = "enemy_boss_vessa",
    .panel = nullptr,
    .panelX = 0,
    .hitPoints = 100000,
    .damage = 40,
    .deadFlag = &g_scriptBossDead,
};

// Opening passed to RunPhaseScript; the first test expects the first run between 101 and 116 ms
// after the appearance, so within one 16 ms frame past the opening.
constexpr int32_t kOpeningMs = 100;

// Opens BossShell's protected helpers to the tests and logs each script member's run with its
// time.
class ScriptBoss final : public BossShell {
 public:
  ScriptBoss() : BossShell(kScriptBossKind) { Build(); }
  using BossShell::CycleTime;
  using BossShell::Now;
  using BossShell::StepHomeInPause;

  // Which member ran, and how long after the appearance.
  std::vector<std::pair<int, int32_t>> runs_;

 private:
  void Decorate(Sprite* /*boss*/) override {}
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override {
    // Members go in phase order: First for phase 0, Second for 1, Last for 2.
    RunPhaseScript<ScriptBoss>(*this, phase, kOpeningMs, boss, dt, &ScriptBoss::First, &ScriptBoss::Second,
                               &ScriptBoss::Last);
  }
  void First(Sprite* /*boss*/, float /*dt*/) { runs_.emplace_back(0, SinceAppear()); }
  void Second(Sprite* /*boss*/, float /*dt*/) { runs_.emplace_back(1, SinceAppear()); }
  void Last(Sprite* /*boss*/, float /*dt*/) { runs_.emplace_back(2, SinceAppear()); }
};

// The first live sprite of the boss's image; at() throws if there is none.
Sprite* BossSprite() { return tt::SpritesByImage("enemy_boss_vessa").at(0).sprite; }

TEST_F(StageTest, EachPhaseRunsItsOwnMemberAndTheFirstWaitsForTheOpening) {
  EnginePtr<ScriptBoss> boss = CreateObject<ScriptBoss>();
  boss->Appear(400, 100);
  Step(10);
  ASSERT_FALSE(boss->runs_.empty());
  EXPECT_EQ(boss->runs_.front().first, 0);
  EXPECT_GT(boss->runs_.front().second, kOpeningMs);
  EXPECT_LE(boss->runs_.front().second, kOpeningMs + 16);
  const size_t first = boss->runs_.size();
  // Each setting moves the phase on by one, so each of the next two frames adds one run, first
  // Second's and then Last's.
  BossSprite()->SetUserValue(kPropHitPoints, 60000);
  Step();
  BossSprite()->SetUserValue(kPropHitPoints, 20000);
  Step();
  ASSERT_EQ(boss->runs_.size(), first + 2);
  EXPECT_EQ(boss->runs_[first].first, 1);
  EXPECT_EQ(boss->runs_[first + 1].first, 2);
}

TEST_F(StageTest, ACycleBeginsAgainOnlyOnceItsLengthHasPassed) {
  EnginePtr<ScriptBoss> boss = CreateObject<ScriptBoss>();
  boss->Appear(400, 100);
  Step(20);
  struct Case {
    int32_t startedAgo, cycleMs, expected;
  };
  // 200 of 200 gives 200 and keeps the start; 201 gives 0; 5000 of 4000 gives 0, not the remainder
  // 1000.
  for (const Case& c : {Case{200, 200, 200}, Case{201, 200, 0}, Case{0, 200, 0}, Case{5000, 4000, 0}}) {
    int32_t start = boss->Now() - c.startedAgo;
    EXPECT_EQ(boss->CycleTime(start, c.cycleMs), c.expected) << c.startedAgo << " of " << c.cycleMs;
    // The start is updated in place so that Now() minus it equals the returned time.
    EXPECT_EQ(start, boss->Now() - c.expected);
  }
}

TEST_F(StageTest, TheHomeStepRunsOnlyBetweenItsStartAndTheEndOfThePause) {
  EnginePtr<ScriptBoss> boss = CreateObject<ScriptBoss>();
  boss->Appear(400, 100);
  Step();
  struct Case {
    int32_t since;
    bool steps;
  };
  // Steps only when since is above 2000 and below 4000; a step moves x from 300 by 50 toward 400,
  // while y already sits at home.
  for (const Case& c : {Case{2000, false}, Case{2001, true}, Case{3999, true}, Case{4000, false}}) {
    BossSprite()->SetX(300);
    BossSprite()->SetY(100);
    const bool stepped =
        boss->StepHomeInPause(BossSprite(), 0.5f, c.since, 2000, 400, 100, HomeStep::kRaiseThenLower, 100);
    EXPECT_EQ(stepped, c.steps) << c.since;
    EXPECT_FLOAT_EQ(BossSprite()->GetX(), c.steps ? 350.0f : 300.0f) << c.since;
    EXPECT_FLOAT_EQ(BossSprite()->GetY(), 100.0f);
  }
}

}  // namespace
}  // namespace stage_test
