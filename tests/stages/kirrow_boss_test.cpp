// Stage kirrow's two bosses on the real engine: each with its own bar, number
// and phase filter, hurt and killed apart; the shared opening spiral and side
// step; kirrow's pellaflow volleys with their bursts and pillars; tamberl's
// slash, rings and scissor knives.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "players/player_globals.h"
#include "stages/kirrow/kirrow_boss.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 400000;

class KirrowBossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_kirrowBossDead = 0;
    g_tamberlBossDead = 0;
    g_playerX = 400;
    g_playerY = 550;
    kirrow_ = CreateKirrowBoss();
    tamberl_ = CreateTamberlBoss();
    kirrow_->Appear(100, -100);
    tamberl_->Appear(700, -100);
    appearTime_ = tt::TimeMs();
  }
  void TearDown() override {
    kirrow_.Release();
    tamberl_.Release();
    g_difficulty = kDifficultyStandard;
    StageTest::TearDown();
  }

  static tt::SpriteView Kirrow() { return Live("enemy_boss_kirrow").at(0); }
  static tt::SpriteView Tamberl() { return Live("enemy_boss_tamberl").at(0); }
  static void SetHpPercent(const tt::SpriteView& boss, int percent) {
    boss.sprite->SetUserValue(kPropHitPoints, kMaxHp / 100 * percent);
  }
  // A normal shot of `damage` on the boss, and the frame that reports it.
  static void Shoot(const tt::SpriteView& boss, int damage) {
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, damage);
    Step();
  }
  void RunTo(int sinceAppear) {
    while (tt::TimeMs() - appearTime_ < sinceAppear) Step();
  }
  static std::vector<tt::SpriteView> Frame(const std::string& image, int frame) {
    std::vector<tt::SpriteView> some;
    for (const tt::SpriteView& view : Live(image)) {
      if (view.frame == frame) some.push_back(view);
    }
    return some;
  }

  EnginePtr<KirrowBoss> kirrow_;
  EnginePtr<TamberlBoss> tamberl_;
  int appearTime_ = 0;
};

// Each boss has its own bar, hidden number and name; a hit on one moves only
// its own bar, and its own phase filter comes at its own phase change.
TEST_F(KirrowBossTest, EachBossKeepsItsOwnBarNumberAndFilter) {
  RunTo(1000);
  const tt::SpriteView* bar = NamedNow("boss_hp_bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->y, 5);
  bar = NamedNow("boss2_hp_bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->y, 15);
  EXPECT_EQ(bar->x, 130);
  EXPECT_EQ(bar->image, "boss_hpbar");
  EXPECT_EQ(Count("boss_kirrow_ui"), 1u);

  Shoot(Tamberl(), 4000);
  EXPECT_EQ(NamedNow("boss2_hp_bar")->scaleX, 99);
  EXPECT_EQ(NamedNow("boss_hp_bar")->scaleX, 100);
  Step();
  EXPECT_EQ(NamedNow("boss2_hp_num")->text, "396000");
  EXPECT_FALSE(NamedNow("boss2_hp_num")->visible);
  EXPECT_EQ(NamedNow("boss_hp_num")->text, "400000");

  SetHpPercent(Tamberl(), 60);
  Step();
  EXPECT_NE(NamedNow("step_clear_filter2"), nullptr);
  EXPECT_EQ(NamedNow("step_clear_filter"), nullptr);
  EXPECT_EQ(tamberl_->Phase(), 1);
  EXPECT_EQ(kirrow_->Phase(), 0);
  SetHpPercent(Kirrow(), 60);
  Step();
  EXPECT_NE(NamedNow("step_clear_filter"), nullptr);
}

// Tamberl shot down: its flag alone is set, its bar goes in the next frame,
// it drops no partner item, and kirrow fights on. Kirrow's item is the
// composer's only: shot down by the conductor it leaves jewels alone.
TEST_F(KirrowBossTest, OneBossDiesAloneAndTheOtherFightsOn) {
  g_playerCharacter = kCharComposer;
  RunTo(2100);
  SetHpPercent(Tamberl(), 0);
  Shoot(Tamberl(), 10);
  EXPECT_EQ(g_tamberlBossDead, 1);
  EXPECT_EQ(g_kirrowBossDead, 0);
  EXPECT_EQ(Count("enemy_boss_tamberl"), 0u);
  EXPECT_EQ(Count("drop_item"), 0u);
  EXPECT_EQ(Count("jewel100"), 9u);
  Step();
  EXPECT_EQ(NamedNow("boss2_hp_bar"), nullptr);
  EXPECT_NE(NamedNow("boss_hp_bar"), nullptr);
  EXPECT_EQ(Count("tamberl_knife1"), 0u);
  const size_t before = Frame("qz_arrow", 0).size();
  Step(10);
  EXPECT_GT(Frame("qz_arrow", 0).size(), before);

  g_playerCharacter = kCharConductor;
  SetHpPercent(Kirrow(), 0);
  Shoot(Kirrow(), 10);
  EXPECT_EQ(g_kirrowBossDead, 1);
  EXPECT_EQ(Count("drop_item"), 0u);
  EXPECT_EQ(Count("boss_kirrow_ui"), 0u);
}

// The opening: from 2000 ms, 69 mirrored pairs per nine-second cycle at 65 to
// 405 px/s, fans of eleven, and a side step across the screen: kirrow right,
// tamberl left. Tamberl's arrows wear frame 1 and fade in.
TEST_F(KirrowBossTest, TheOpeningSpiralsAndStepsEachBossAcross) {
  RunTo(2000);
  EXPECT_EQ(Count("qz_arrow"), 0u);
  std::set<int> kirrowSpeeds, tamberlSpeeds;
  bool fadeSeen = false;
  while (tt::TimeMs() - appearTime_ < 10900) {
    Step();
    for (const tt::SpriteView& arrow : Live("qz_arrow")) {
      (arrow.frame == 0 ? kirrowSpeeds : tamberlSpeeds).insert(arrow.Value(kPropShotSpeed));
      if (arrow.frame == 1 && arrow.transparency > 50) fadeSeen = true;
      if (arrow.frame == 0) {
        EXPECT_EQ(arrow.transparency, 0);
      }
    }
  }
  for (const std::set<int>* speeds : {&kirrowSpeeds, &tamberlSpeeds}) {
    ASSERT_EQ(speeds->size(), 69u);
    EXPECT_EQ(*speeds->begin(), 65);
    EXPECT_EQ(*speeds->rbegin(), 405);
  }
  EXPECT_TRUE(fadeSeen);
  EXPECT_EQ(Kirrow().x, 700);
  EXPECT_EQ(Tamberl().x, 100);
}

// Kirrow's later phases: after the 4-s pause a volley of three pellaflows,
// downward and fading in; in its last phase six, three of them upward.
TEST_F(KirrowBossTest, KirrowFiresPellaflowVolleysUpwardToInItsLastPhase) {
  RunTo(2100);
  for (const int percent : {60, 30}) {
    SetHpPercent(Kirrow(), percent);
    Step();
    const int changed = tt::TimeMs();
    while (tt::TimeMs() - changed < 4000) {
      Step();
      for (const tt::SpriteView& shot : Live("pellaflow")) EXPECT_LT(shot.Value(kPropSpawnTime), changed);
    }
    // The volley clock runs on from the phase before.
    int guard = 200;
    std::vector<tt::SpriteView> shots;
    while (shots.empty() && --guard > 0) {
      Step();
      for (const tt::SpriteView& shot : Live("pellaflow")) {
        if (shot.Value(kPropSpawnTime) > changed) shots.push_back(shot);
      }
    }
    ASSERT_EQ(shots.size(), percent == 60 ? 3u : 6u) << percent;
    int upward = 0;
    for (const tt::SpriteView& shot : shots) {
      EXPECT_EQ(shot.kind, kCollideEnemyBeam);
      EXPECT_EQ(shot.Value(kPropDamage), 30);
      EXPECT_GT(shot.transparency, 90);
      upward += std::cos(shot.angle) < 0 ? 1 : 0;
    }
    EXPECT_EQ(upward, percent == 60 ? 0 : 3);
  }
  // The plate came in while phase 1 stepped home.
  EXPECT_EQ(NamedNow("kirrow_spname")->x, 700);
  EXPECT_TRUE(NamedNow("kirrow_spname")->visible);
}

// Tamberl's phase 1: after the pause a slash aimed at the player and three
// rings of twenty.
TEST_F(KirrowBossTest, TamberlSlashesAtThePlayerAndFiresRings) {
  g_playerX = 200;
  // The ring's clock starts at 0 on the engine's: past 5000 ms it is due at once.
  RunTo(1500);
  SetHpPercent(Tamberl(), 60);
  Step();
  const int changed = tt::TimeMs();
  while (tt::TimeMs() - changed < 4000) {
    Step();
    EXPECT_EQ(Count("lomira_slash"), 0u);
  }
  Step();
  ASSERT_EQ(Count("lomira_slash"), 1u);
  const tt::SpriteView slash = Live("lomira_slash").at(0);
  EXPECT_EQ(slash.kind, kCollideEnemyBeam);
  EXPECT_EQ(slash.Value(kPropStatusEffect), kStatusWeak);
  EXPECT_EQ(slash.Value(kPropDamage), 15);
  const tt::SpriteView boss = Tamberl();
  EXPECT_NEAR(std::sin(slash.angle) / std::cos(slash.angle), (200 - boss.x) / (550 - boss.y), 0.05);
  EXPECT_EQ(Frame("ammo3", 1).size(), 60u);
  // It flies on through the player, sounding.
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, slash.x, slash.y, 0, 300);
  Step();
  EXPECT_EQ(Count("lomira_slash"), 1u);
}

// Tamberl's last phase: the plate slides in, the boss goes to (400, 150), the
// knives fade in and arm, swing shut in eight seconds and fire two columns of
// seven sideways as they close.
TEST_F(KirrowBossTest, TamberlsKnivesArmThenCloseWithAVolley) {
  SetHpPercent(Tamberl(), 30);
  Step();
  EXPECT_NE(NamedNow("step_clear_filter2"), nullptr);  // the skipped phase's set-up ran first
  const int changed = tt::TimeMs();
  while (tt::TimeMs() - changed <= 4000) Step();
  EXPECT_EQ(Tamberl().frame, 1);
  EXPECT_NEAR(Tamberl().x, 400, 4);
  EXPECT_NEAR(Tamberl().y, 150, 4);
  EXPECT_EQ(NamedNow("tamberl_spname")->x, 700);
  EXPECT_EQ(Live("tamberl_knife1").at(0).kind, 0);
  Step(30);
  EXPECT_EQ(Live("tamberl_knife1").at(0).kind, 0);
  Step(40);
  const tt::SpriteView knife = Live("tamberl_knife1").at(0);
  EXPECT_EQ(knife.kind, kCollideEnemyBeam);
  EXPECT_EQ(knife.Value(kPropDamage), 80);
  EXPECT_EQ(Live("tamberl_knife2").at(0).kind, kCollideEnemyBeam);
  ASSERT_TRUE(Frame("ammo3", 1).empty());
  int guard = 800;
  while (Frame("ammo3", 1).empty() && --guard > 0) Step();
  ASSERT_GT(guard, 0);
  EXPECT_NEAR(tt::TimeMs() - changed, 4000 + 1000 + 8000, 400);
  const std::vector<tt::SpriteView> volley = Frame("ammo3", 1);
  ASSERT_EQ(volley.size(), 14u);
  for (const tt::SpriteView& bullet : volley) EXPECT_NEAR(std::fabs(bullet.angle), 1.57, 1e-4);
  // It opens again before the next closing.
  Step(60);
  EXPECT_LT(Live("tamberl_knife1").at(0).angle, 0);
}

}  // namespace
}  // namespace stage_test
