// The combo as the player keeps it: its window and lapse, the count and its
// cap, the milestones with their notices, and the healing they bring.
#include "player_fixture.h"

namespace playertest {
namespace {

// Each test starts with a running player one frame in.
class ComboTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    StartPlayer();
    Run(1);
  }

  // The stage reports hits: the count it has reached and a fresh last hit.
  static void Report(int count) {
    // Setting the count and stamping the hit with the current time mimics the stage. The frame
    // after it lets the player react.
    g_comboCount = count;
    g_lastComboHitTime = tt::TimeMs();
    Run(1);
  }

  static std::vector<std::string> NoticeImages() {
    std::vector<std::string> images;
    // Milestone notices are emitters named "status". Their pictures are compared in order.
    for (const tt::EmitterView& view : EmittersOf("status")) images.push_back(view.image);
    return images;
  }
};

TEST_F(ComboTest, ComboPanelIsHiddenAtTheStart) {
  Run(5);
  EXPECT_FALSE(Named("combo").visible);
  EXPECT_FALSE(Named("combo_number").visible);
  EXPECT_FALSE(Named("combo_bar").visible);
}

TEST_F(ComboTest, TheComboLapsesOnlyAfterItsWindowByComboLevel) {
  for (int level : {0, 2, 5}) {
    SCOPED_TRACE(level);
    Restart({});
    g_levelCombo = level;
    StartPlayer();
    Run(1);
    // Level 0 gives 2500 ms, level 2 gives 3500 ms and level 5 gives 5000 ms.
    const int window = 2500 + 500 * level;
    g_comboCount = 10;
    g_lastComboHitTime = tt::TimeMs();
    const int hit = g_lastComboHitTime;
    // The loop stops at the last frame before the next 16 ms step would pass the window. The count
    // must still stand there and lapse one frame later.
    RunUntil([&] { return tt::TimeMs() + 16 > hit + window; });
    EXPECT_EQ(g_comboCount, 10) << "at " << tt::TimeMs() - hit << " ms";
    EXPECT_TRUE(Named("combo").visible);
    EXPECT_EQ(Named("combo_number").text, "10");
    Run(1);
    EXPECT_EQ(g_comboCount, 0) << "at " << tt::TimeMs() - hit << " ms";
    EXPECT_FALSE(Named("combo").visible);
    EXPECT_FALSE(Named("combo_number").visible);
    EXPECT_FALSE(Named("combo_bar").visible);
    // The lapse clears the count but keeps the best value.
    EXPECT_EQ(g_maxCombo, 10);
  }
}

TEST_F(ComboTest, TheComboBarShowsTheTimeLeftInTheWindow) {
  Report(5);  // 16 ms into a window of 2500: 99.36 %
  EXPECT_FLOAT_EQ(Named("combo_bar").scaleX, 99);
  Run(77);  // 1248 ms in: 50.08 %
  EXPECT_FLOAT_EQ(Named("combo_bar").scaleX, 50);
}

TEST_F(ComboTest, TheLapseHidesThePodsUntilTheNextVolleyAboveFifty) {
  // The pods appear only once reinforce is bought, and only while Z fires with a count above
  // fifty.
  g_reinforceBought = kReinforceMarker;
  Hold("z");
  for (int i = 0; i < 10; ++i) Report(60);
  EXPECT_TRUE(Named("reinforce_part01").visible);
  Let("z");
  RunUntil([] { return g_comboCount == 0; });
  EXPECT_FALSE(Named("reinforce_part01").visible);
  EXPECT_FALSE(Named("reinforce_part02").visible);
}

TEST_F(ComboTest, CountsAbove999AreRecordedThenCapped) {
  // The full count is recorded as the best before the shown count is clamped to 999.
  Report(1500);
  EXPECT_EQ(g_maxCombo, 1500);
  EXPECT_EQ(g_comboCount, 999);
  EXPECT_EQ(Named("combo_number").text, "999");
  // A lower count later leaves the best value alone.
  Report(20);
  EXPECT_EQ(g_maxCombo, 1500);
  EXPECT_EQ(Named("combo_number").text, "20");
}

TEST_F(ComboTest, MilestonesClimbOneAtATimeAndShowTheirNotices) {
  struct Case {
    const char* what;
    std::vector<int> counts;  // reported in successive frames
    bool bought;              // every purchase
    size_t rings;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"49 to 50", {49, 50}, true, 1, {"status_reinforce"}},
      {"49 to 52", {49, 52}, false, 1, {"status_reinforce"}},
      {"skipped band", {49, 96, 100, 150, 200}, true, 0, {}},
      {"one by one",
       {50, 100, 150, 200, 250},
       true,
       5,
       {"status_reinforce", "status_guidance", "status_dropup", "status_reinforce"}},
      {"twice the same band", {50, 60, 95}, true, 1, {"status_reinforce"}},
      {"ring only",
       {50, 100, 150, 200, 250, 300, 350},
       false,
       7,
       {"status_reinforce", "status_guidance", "status_dropup", "status_reinforce", "status_recover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    // Multiplying the marker stores either the purchase marker or 0 in every slot.
    const int32_t marker = c.bought ? 1 : 0;
    g_reinforceBought = marker * kReinforceMarker;
    g_guidanceBought = marker * kGuidanceMarker;
    g_dropUpBought = marker * kDropUpMarker;
    g_recoverBought = marker * kRecoverMarker;
    StartPlayer();
    Run(1);
    for (int count : c.counts) Report(count);
    EXPECT_EQ(EmittersOf("combo_round").size(), c.rings);
    EXPECT_EQ(NoticeImages(), c.notices);
    for (const tt::EmitterView& notice : EmittersOf("status")) {
      // Notices appear even without purchases. They emit only when the item is bought.
      EXPECT_EQ(notice.emitting, c.bought) << notice.image;
      // Notices sit 30 pixels above the ship.
      EXPECT_FLOAT_EQ(notice.y, Ship().y - 30);
    }
  }
}

TEST_F(ComboTest, ALapseLetsTheMilestonesStartAgain) {
  Report(49);
  Report(96);  // milestone 1 skipped: none after it
  Report(100);
  EXPECT_TRUE(EmittersOf("combo_round").empty());
  RunUntil([] { return g_comboCount == 0; });
  Report(50);
  EXPECT_EQ(EmittersOf("combo_round").size(), 1u);
}

TEST_F(ComboTest, RecoverMilestonesHealATenthAndAQuarterUpToTheMaximum) {
  struct Case {
    const char* what;
    bool recover;
    int damage;
    int upTo;  // the combo climbs by fifty to this count
    int hitPoints;
  };
  const Case cases[] = {
      {"tenth", true, 30, 300, 80},
      {"not bought", false, 30, 300, 70},
      {"capped", true, 5, 300, 100},
      {"quarter", true, 60, 850, 75},  // 40 + 10 + 25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    g_recoverBought = c.recover ? kRecoverMarker : 0;
    StartPlayer();
    Run(2);
    const tt::SpriteView ship = Ship();
    // One enemy shot lowers the hit points before the milestones. The bullet is disposed of next
    // so it hits only once; for example 100 − 30 = 70, plus a tenth (10), makes 80.
    EnginePtr<Sprite> bullet = Spawn(kBulletImage, kCollideEnemyShot, ship.x, ship.y, {{kPropDamage, c.damage}});
    Run(1);
    bullet->Dispose();
    for (int count = 50; count <= c.upTo; count += 50) Report(count);
    // An extra frame lets the last milestone's healing land before the gauge is read.
    Run(1);
    EXPECT_EQ(HitGauge(), c.hitPoints);
  }
}

}  // namespace
}  // namespace playertest
