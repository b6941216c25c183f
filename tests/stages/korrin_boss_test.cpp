// Stage korrin's boss on the real engine: its controllers, its phases by hit
// points, the dagger rings, slow shots and gloomtide cycle of its first
// phase with its wander down to the middle of the screen, the thornwisp and
// widening fans of the second, the orbiting circles with their unseen cores,
// rings, spirals, duskfall beams and shield of the last, and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/korrin/korrin_boss.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 900000;
constexpr char kBody[] = "enemy_boss_korrin";

class KorrinBossTest : public BossTest<KorrinBoss, CreateKorrinBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_korrinBossDead = 0;
    g_playerX = 400;
    g_playerY = 500;
  }

  // The boss comes two minutes into its stage: its first volleys, timed
  // from the engine's start, are all due at once.
  void Appear() {
    Step(500);
    Build();
    BossTest::Appear();
  }
  static size_t LogCount(const std::string& line) {
    size_t n = 0;
    for (const std::string& logged : tt::LogLines()) n += logged == line ? 1 : 0;
    return n;
  }
};

TEST_F(KorrinBossTest, ItBuildsItsControllersAndTakesItsPhaseFromItsHitPoints) {
  tt::ClearRecords();
  Appear();
  EXPECT_EQ(LogCount("boss korrin initialized and started"), 1u);
  EXPECT_EQ(LogCount("boss computer shot02:spread_ammo initialized and started"), 7u);
  EXPECT_EQ(LogCount("zeltana stage01 enemy04 shot01 initialized and started"), 2u);
  EXPECT_EQ(LogCount("boss computer shot03:normal_ammo initialized and started"), 1u);
  Step(130);
  ExpectPhases({{kMaxHp, 0}, {603000, 0}, {602999, 1}, {306000, 1}, {305999, 2}});
}

// Phase 0 from two seconds on: a ring of daggers 80 px around the player,
// each pointing at her (6 on easy), and a slow shot every 100 ms (175 on
// easy); the boss publishes where it stands.
TEST_F(KorrinBossTest, PhaseZeroRingsThePlayerWithDaggersAndFiresSlowShots) {
  const struct {
    int difficulty;
    size_t daggers;
    int shotEvery;
  } cases[] = {{kDifficultyStandard, 10, 100}, {kDifficultyEasy, 6, 175}};
  for (const auto& c : cases) {
    g_difficulty = c.difficulty;
    Appear();
    while (SinceAppear() <= 2000) {
      EXPECT_EQ(Count("crimsonpin"), 0u);
      EXPECT_EQ(Count("enemy_korrin_shot"), 0u);
      Step();
    }
    EXPECT_EQ(g_korrinBossX, Boss().x);
    EXPECT_EQ(g_korrinBossY, Boss().y);
    EXPECT_NEAR(Boss().y, 100, 4);  // it came down to about 100
    const std::vector<tt::SpriteView> daggers = Fresh("crimsonpin");
    ASSERT_EQ(daggers.size(), c.daggers);
    for (size_t i = 0; i < daggers.size(); ++i) {
      const float a = 6.28f / static_cast<float>(c.daggers) * static_cast<float>(i);
      EXPECT_NEAR(daggers[i].x, 400 + 80 * std::sin(a), 0.01) << i;
      EXPECT_NEAR(daggers[i].y, 500 + 80 * std::cos(a), 0.01) << i;
      EXPECT_NEAR(daggers[i].angle, a + 3.14f, 1e-4) << i;
    }
    std::vector<int> shotTimes;
    while (SinceAppear() < 3000) {
      if (!Fresh("enemy_korrin_shot").empty()) shotTimes.push_back(tt::TimeMs());
      Step();
    }
    ASSERT_GE(shotTimes.size(), 5u);
    for (size_t i = 1; i < shotTimes.size(); ++i) {
      EXPECT_GT(shotTimes[i] - shotTimes[i - 1], c.shotEvery);
      EXPECT_LE(shotTimes[i] - shotTimes[i - 1], c.shotEvery + 16);
    }
    boss_.Release();
    for (const char* image : {"crimsonpin", "enemy_korrin_shot", "enemy_boss_korrin"}) {
      for (const tt::SpriteView& s : Live(image)) s.sprite->Dispose();
    }
    Step();
  }
}

// The 16-second cycle: from 7 s the boss wanders (down to the middle of the
// screen, no lower), from 14 s it goes home to (400, 250) at 300 px/s, and
// on the first frame past 16 s the gloomtide starts under it.
TEST_F(KorrinBossTest, PhaseZeroWandersToTheMiddleThenGoesHomeForTheGloomtide) {
  Appear();
  while (SinceAppear() <= 6900) Step();
  Boss().sprite->SetY(295);
  float lowest = 0;
  while (SinceAppear() <= 14000) {
    Step();
    lowest = std::max(lowest, Boss().y);
    EXPECT_LE(Boss().y, 300);
    EXPECT_EQ(Count("gloomtide_main"), 0u);
  }
  EXPECT_GT(lowest, 250);
  while (SinceAppear() <= 16000) {
    EXPECT_EQ(Count("gloomtide_main"), 0u);
    Step();
  }
  ASSERT_EQ(Count("gloomtide_main"), 1u);
  const tt::SpriteView boss = Boss();
  EXPECT_NEAR(boss.x, 400, 300 * 0.016f);
  EXPECT_NEAR(boss.y, 250, 300 * 0.016f);
  EXPECT_EQ(Live("gloomtide_main").at(0).y, boss.y + 50);
}

// Phase 1: home to (400, 150) in its pause; then the thornwisp at the boss
// (again 8 s later, 11 s on easy), and fans aimed at the player every 150 ms
// (220 on easy) that open by one pair a volley for 25 volleys, then rest for ten.
TEST_F(KorrinBossTest, PhaseOneCastsThornwispAndOpensItsFans) {
  const struct {
    int difficulty;
    int fanEvery;
    int thornwispEvery;
  } cases[] = {{kDifficultyStandard, 150, 8000}, {kDifficultyEasy, 220, 11000}};
  for (const auto& c : cases) {
    g_difficulty = c.difficulty;
    g_playerX = 400;
    Appear();
    Step(130);
    SetHp(600000);
    Step();
    const int change = tt::TimeMs();
    EXPECT_EQ(Boss().frame, 1);
    EXPECT_NE(NamedNow("step_clear_filter"), nullptr);
    g_playerX = 300;
    while (tt::TimeMs() - change <= 4000) {
      EXPECT_EQ(Count("white_ammo3"), 0u);
      EXPECT_EQ(Count("thornwisp_magic"), 0u);
      Step();
    }
    const int firstThornwisp = tt::TimeMs();
    const tt::SpriteView boss = Boss();
    EXPECT_NEAR(boss.x, 400, 200 * 0.016f);
    EXPECT_NEAR(boss.y, 150, 200 * 0.016f);
    ASSERT_EQ(Fresh("thornwisp_magic").size(), 1u);
    EXPECT_EQ(Live("thornwisp_magic").at(0).x, boss.x);
    const std::vector<tt::SpriteView> first = Fresh("white_ammo3");
    ASSERT_EQ(first.size(), 4u);
    const float aim = std::atan((boss.x - 300) / (boss.y - 500));
    const float step = 6.28f / 44;
    const float angles[] = {aim, aim, aim + step, aim - step};
    const int speeds[] = {150, 150, 156, 156};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(first[i].angle, angles[i], 1e-5) << i;
      EXPECT_EQ(first[i].Value(kPropShotSpeed), speeds[i]) << i;
    }
    // Volleys 2 to 25 have one pair more each, 26 to 35 none, then one pair.
    std::vector<size_t> volleys;
    std::vector<int> times;
    while (volleys.size() < 25) {
      Step();
      const size_t n = Fresh("white_ammo3").size();
      if (n > 0) {
        volleys.push_back(n);
        times.push_back(tt::TimeMs());
      }
    }
    for (size_t k = 0; k < 24; ++k) EXPECT_EQ(volleys[k], 2 * (k + 3)) << k;
    EXPECT_EQ(volleys[24], 2u);
    EXPECT_GT(times[24] - times[23], 11 * c.fanEvery);
    EXPECT_LE(times[24] - times[23], 11 * (c.fanEvery + 16));
    for (size_t k = 1; k < 24; ++k) {
      EXPECT_GT(times[k] - times[k - 1], c.fanEvery);
      EXPECT_LE(times[k] - times[k - 1], c.fanEvery + 16);
    }
    StepUntil([] { return !Fresh("thornwisp_magic").empty(); }, c.thornwispEvery);
    EXPECT_GT(tt::TimeMs() - firstThornwisp, c.thornwispEvery);
    EXPECT_LE(tt::TimeMs() - firstThornwisp, c.thornwispEvery + 16);
    boss_.Release();
    for (const tt::SpriteView& s : tt::Sprites()) s.sprite->Dispose();
    Step();
  }
}

// Phase 2, entered straight from phase 0: in its pause the plate slides in
// and the great circle opens; then the cores hurt, the three circles stand
// on their orbit and pour a ring (42 a circle, 27 on easy) and a three-way
// spiral at once; the shield rises on the boss a second into its cycle and
// the duskfall beams come from the circles on the first frame past 10 s.
TEST_F(KorrinBossTest, PhaseTwoOrbitsItsCirclesPoursRingsAndLoosesDuskfall) {
  const struct {
    int difficulty;
    size_t volley;
  } cases[] = {{kDifficultyStandard, 3 * 42 + 9}, {kDifficultyEasy, 3 * 27 + 9}};
  for (const auto& c : cases) {
    g_difficulty = c.difficulty;
    Appear();
    Step(130);
    SetHp(200000);
    Step();
    const int change = tt::TimeMs();
    Fresh("enemy_korrin_shot");  // phase 0's
    EXPECT_EQ(boss_->Phase(), 2);
    EXPECT_EQ(boss_->PhaseStep(), 2);
    EXPECT_EQ(Boss().frame, 1);
    while (tt::TimeMs() - change <= 4000) {
      for (const char* name : {"enemy_duskfall_detector01", "enemy_duskfall_detector02", "enemy_duskfall_detector03"}) {
        EXPECT_EQ(NamedNow(name)->kind, kCollideNone) << name;
      }
      EXPECT_EQ(Fresh("enemy_korrin_shot").size(), 0u);
      Step();
    }
    EXPECT_EQ(NamedNow("duskfall_spname")->x, 700);
    EXPECT_TRUE(NamedNow("duskfall_spname")->visible);
    EXPECT_EQ(NamedNow("enemy_duskfall_magic")->scaleX, 190);
    const float theta = NamedNow("enemy_duskfall_magic")->angle;
    EXPECT_NEAR(theta, 0.016f / 3, 1e-6);
    const float offsets[] = {0, 2.0933334f, -2.0933334f};
    for (int k = 0; k < 3; ++k) {
      const std::string n = std::to_string(k + 1);
      const tt::SpriteView circle = *NamedNow("enemy_duskfall_init0" + n);
      const tt::SpriteView core = *NamedNow("enemy_duskfall_detector0" + n);
      EXPECT_NEAR(circle.x, 400 - 350 * std::sin(theta + offsets[k]), 1e-3) << k;
      EXPECT_NEAR(circle.y, 300 - 350 * std::cos(theta + offsets[k]), 1e-3) << k;
      EXPECT_TRUE(circle.visible);
      EXPECT_EQ(core.x, circle.x);
      EXPECT_EQ(core.kind, kCollideEnemyBeam);
      EXPECT_FALSE(core.visible);
      EXPECT_EQ(core.Value(kPropDamage), 120);
    }
    EXPECT_EQ(Fresh("enemy_korrin_shot").size(), c.volley);
    if (c.difficulty == kDifficultyStandard) {
      // Its own 10-second cycle began at the appearance: the shield rises a
      // second into the cycle after it.
      StepUntil([] { return Count("enemy_korrin_shield") > 0; }, 6000);
      EXPECT_GT(tt::TimeMs() - appearTime_, 11000);
      EXPECT_LT(tt::TimeMs() - appearTime_, 12000 + 16);
      EXPECT_EQ(Live("enemy_korrin_shield").at(0).x, g_korrinBossX);
      EXPECT_EQ(Live("enemy_korrin_shield").at(0).y, g_korrinBossY);
      while (tt::TimeMs() - change <= 10000) {
        EXPECT_EQ(Count("enemy_duskfall_main"), 0u);
        Step();
      }
      const std::vector<tt::SpriteView> beams = Live("enemy_duskfall_main");
      ASSERT_EQ(beams.size(), 3u);
      for (int k = 0; k < 3; ++k) {
        const tt::SpriteView circle = *NamedNow("enemy_duskfall_init0" + std::to_string(k + 1));
        EXPECT_EQ(beams[k].x, circle.x) << k;
        EXPECT_EQ(beams[k].y, circle.y) << k;
        // Toward the middle, give or take a radian.
        const float toMiddle = NamedNow("enemy_duskfall_magic")->angle + offsets[k];
        EXPECT_LE(std::abs(beams[k].angle - toMiddle), 1.0f) << k;
      }
    }
    boss_.Release();
    for (const tt::SpriteView& s : tt::Sprites()) s.sprite->Dispose();
    Step();
  }
}

// At its death the dead flag, and every circle, core, plate and the panel go.
TEST_F(KorrinBossTest, ItsDeathSetsTheFlagAndTakesItsCircles) {
  Appear();
  Step(130);
  SetHp(200000);
  Step(300);
  SetHp(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, Boss().x, Boss().y, 10);
  Step(2);
  EXPECT_EQ(g_korrinBossDead, 1);
  EXPECT_EQ(Count("enemy_boss_korrin"), 0u);
  for (const char* name : {"enemy_duskfall_magic", "duskfall_spname", "enemy_duskfall_init01", "enemy_duskfall_init02",
                           "enemy_duskfall_init03", "enemy_duskfall_detector01", "enemy_duskfall_detector02",
                           "enemy_duskfall_detector03", "boss_korrin_ui", "boss_hp_bar", "step_clear_filter"}) {
    EXPECT_EQ(NamedNow(name), nullptr) << name;
  }
  EXPECT_GE(Count("jewel100"), 9u);
}

}  // namespace
}  // namespace stage_test
