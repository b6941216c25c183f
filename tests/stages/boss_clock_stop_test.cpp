// Bosses that reckon a moment ahead of the clock when their phase changes or
// their attack comes, taken through their phases up to the time where the
// clock stops and on at it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "stages/lirune/lirune_boss.h"
#include "stages/lirune/lirune_boss_shots.h"
#include "stages/sarvel/sarvel_boss.h"
#include "stages/sarvel/sarvel_enemies.h"
#include "stages/stage_fixture.h"
#include "stages/zeltana/zeltana_boss.h"
#include "stages/zeltana/zeltana_globals.h"

namespace stage_test {
namespace {

class BossClockStopTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_playerX = 400;
    g_playerY = 550;
  }
  void TearDown() override {
    g_liruneBossDead = g_sarvelBossDead = g_sarvelTaigiActive = g_zeltanaWorldRemake = 0;
    g_liruneArrowMode = 0;
    g_stageScreenShake = 0;
    StageTest::TearDown();
  }

  // The boss comes 6 s before the stop; its second phase begins
  // `phaseOneBeforeStopMs` before the stop, its third at the stop; then
  // 100 frames there.
  template <class Boss>
  static void RunThroughTheStop(EnginePtr<Boss> boss, const char* body, int phaseOneBeforeStopMs) {
    tt::SkipClock(int64_t{INT_MAX} - 6000 - tt::TimeMs());
    boss->Appear(400, -100);
    Step();
    const int32_t maxHp = Live(body).at(0).Value(kPropMaxHitPoints);
    auto setHpPercent = [&](int percent) { Live(body).at(0).sprite->SetUserValue(kPropHitPoints, maxHp / 100 * percent); };
    while (tt::TimeMs() < INT_MAX - phaseOneBeforeStopMs) Step();
    setHpPercent(50);
    Step();
    EXPECT_EQ(boss->Phase(), 1);
    while (tt::TimeMs() < INT_MAX) Step();
    setHpPercent(20);
    Step(100);
    EXPECT_EQ(boss->Phase(), 2);
    EXPECT_EQ(tt::TimeMs(), INT_MAX);
    boss.Release();
  }
};

// Lirune's arrow mode is timed from her second phase's start.
TEST_F(BossClockStopTest, LiruneChangesPhaseAtTheStop) {
  RunThroughTheStop(CreateLiruneBoss(), "enemy_boss_lirune", 0);
}

// Sarvel's second phase brings her orbs, each first ring timed a little
// ahead; her third sets her black salvo's clock a little ahead.
TEST_F(BossClockStopTest, SarvelChangesPhaseNearAndAtTheStop) {
  RunThroughTheStop(CreateSarvelBoss(), "enemy_boss_sarvel", 100);
}

// Zeltana's crosses come when her second phase's pause is over, half a
// second before the stop; the right one's first ring is timed a second ahead.
TEST_F(BossClockStopTest, ZeltanaLaysHerCrossesJustBeforeTheStop) {
  RunThroughTheStop(CreateZeltanaBoss(), "enemy_boss_zeltana", 4500);
}

}  // namespace
}  // namespace stage_test
