// Stage vexa's boss on the real engine: the arrow rings and their return, the
// pizzas that phase 1 calls and phase 2 calls off (piercing attacks pass
// through them), the green stream on standard only, the clones with their
// arming, volleys and two-contact death, the fans, and her death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/boss_fixture.h"
#include "stages/vexa/vexa_boss.h"
#include "stages/vexa/vexa_kinds.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 700000;
constexpr char kBody[] = "enemy_boss_vexa";

class VexaBossTest : public BossTest<VexaBoss, CreateVexaBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_vexaBossDead = 0;
    g_vexaPizzaActive = 0;
    g_playerX = 400;
    g_playerY = 550;
    Build();
  }
  // To the first frame more than `ms` after the last phase change (made now).
  static void RunPast(int ms) {
    const int start = tt::TimeMs();
    while (tt::TimeMs() - start <= ms) Step();
  }
};

// Its logs and what it is made with: four controllers of the boss's spread
// logs (clones, arrows and two green-shot kinds).
TEST_F(VexaBossTest, ComesInWithHerPanelAndHiddenBackdropAndPlate) {
  EXPECT_TRUE(Logged("boss vexa initialized and started"));
  int spread = 0;
  for (const std::string& line : tt::LogLines()) {
    if (line == "boss computer shot02:spread_ammo initialized and started") ++spread;
  }
  EXPECT_EQ(spread, 4);
  Appear();
  ExpectBossCameIn({"enemy_boss_vexa", kMaxHp, "boss_vexa_ui", 677});
  const tt::SpriteView* filter = NamedNow("vexa_white_filter");
  ASSERT_NE(filter, nullptr);
  EXPECT_FALSE(filter->visible);
  EXPECT_EQ(filter->scaleX, 320);
  EXPECT_EQ(filter->layer, 99);
  ASSERT_NE(NamedNow("vexa_spname"), nullptr);
  EXPECT_FALSE(NamedNow("vexa_spname")->visible);
  Step(62);  // 992 ms at 200 px/s
  EXPECT_NEAR(Boss().y, -100 + 200 * 0.016f * 62, 0.05f);
}

// The first rings on the first frame past 2000 ms: six arrows of frame 2 and
// six of frame 1, unseen at first, turned 0.1 one way and the other.
TEST_F(VexaBossTest, TheArrowRingsTurnOppositeWays) {
  Appear();
  while (tt::TimeMs() - appearTime_ <= 1990) Step();
  EXPECT_EQ(Count("green_arrow_ammo"), 0u);
  Step();
  const std::vector<tt::SpriteView> arrows = Live("green_arrow_ammo");
  ASSERT_EQ(arrows.size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    const float c = 1.0466667f * static_cast<float>(i % 6 + 1);
    EXPECT_EQ(arrows[i].frame, i < 6 ? 2 : 1);
    EXPECT_NEAR(arrows[i].angle, i < 6 ? c + 0.1f : c - 0.1f, 1e-4);
    EXPECT_EQ(arrows[i].transparency, 100);
    EXPECT_EQ(arrows[i].Value(kPropStatusEffect), kStatusWeak);
  }
}

// An arrow of frame 1 or 2 leaving the screen comes back once, reversed, in
// frame 0; that one leaves for good.
TEST_F(VexaBossTest, AnArrowComesBackOnceReversed) {
  EnginePtr<VexaGreenArrowShot> arrows = CreateVexaGreenArrowShot();
  arrows->SpawnLook(400, 590, 0, 2);
  StepUntil([] { return Count("green_arrow_ammo") == 1u && Live("green_arrow_ammo").at(0).frame == 0; }, 2000);
  const tt::SpriteView back = Live("green_arrow_ammo").at(0);
  EXPECT_NEAR(back.angle, 3.14f, 1e-5);
  EXPECT_GT(back.y, 590);
  Step(5);
  EXPECT_LT(Live("green_arrow_ammo").at(0).y, back.y);
  StepUntil([] { return Count("green_arrow_ammo") == 0u; }, 10000);
  Step(30);
  EXPECT_EQ(Count("green_arrow_ammo"), 0u);
}

// Phase 1 calls six pizzas at (400, 200) and raises the flag; they spread to
// a ring of 80 px and orbit it from 4 s of age, firing an arrow inward and a
// fan of eight outward.
TEST_F(VexaBossTest, PhaseOneCallsSixPizzasThatOrbitAndFire) {
  Appear();
  Step();
  SetHpPercent(66);
  Step();
  EXPECT_EQ(boss_->Phase(), 1);
  EXPECT_EQ(g_vexaPizzaActive, 1);
  ASSERT_EQ(Count("pizza"), 6u);
  for (const tt::SpriteView& pizza : Live("pizza")) {
    EXPECT_EQ(pizza.x, 400);
    EXPECT_EQ(pizza.y, 200);
    EXPECT_EQ(pizza.layer, 39);
    EXPECT_EQ(pizza.Value(kPropHitPoints), 120000);
  }
  EXPECT_TRUE(NamedNow("step_clear_filter")->visible);
  RunPast(4000);
  for (const tt::SpriteView& pizza : Live("pizza")) {
    EXPECT_NEAR(std::hypot(pizza.x - 400, pizza.y - 200), 80, 0.01f);
  }
  EXPECT_EQ(Count("arrow_ammo"), 6u);
  EXPECT_EQ(Count("ammo"), 48u);
}

// A pizza takes the player's normal shots, but a piercing attack passes
// through it.
TEST_F(VexaBossTest, PiercingAttacksDoNothingToAPizza) {
  EnginePtr<VexaPizza> pizzas = CreateVexaPizza();
  g_vexaPizzaActive = 1;
  pizzas->Spawn(400, 200, 0);
  const tt::SpriteView pizza = Live("pizza").at(0);
  EnginePtr<Sprite> piercing = PlayerPiece(kCollidePiercingShot, pizza.x, pizza.y - 20, 5000);
  Step(3);
  EXPECT_EQ(Live("pizza").at(0).Value(kPropHitPoints), 120000);
  piercing->Dispose();
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, pizza.x, pizza.y - 20, 200);
  Step();
  EXPECT_EQ(Live("pizza").at(0).Value(kPropHitPoints), 120000 - 200);
  g_vexaPizzaActive = 0;
  Step();
  EXPECT_EQ(Count("pizza"), 0u);
  EXPECT_EQ(Count("jewel100"), 0u);
}

// The swinging stream comes from 4 s into phase 1 on standard only.
class VexaStreamTest : public VexaBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(VexaStreamTest, TheGreenStreamFlowsOnStandardOnly) {
  g_difficulty = GetParam();
  Appear();
  Step();
  SetHpPercent(50);
  Step();
  RunPast(4000);
  const size_t first = Count("green_flash_ammo");
  RunPast(1000);
  if (GetParam() == kDifficultyStandard) {
    EXPECT_EQ(first, 1u);
    EXPECT_GE(Count("green_flash_ammo"), 10u);
    const tt::SpriteView flash = Live("green_flash_ammo").at(0);
    EXPECT_EQ(flash.Value(kPropLocal76), 300);  // the heading 0.3, in thousandths
    EXPECT_EQ(flash.kind, kCollideEnemyBeam);
  } else {
    EXPECT_EQ(Count("green_flash_ammo"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, VexaStreamTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Phase 2 calls the pizzas off at once, shows the backdrop and the plate,
// comes home to (400, 100), then drops a clone and fires a fan of 41.
TEST_F(VexaBossTest, PhaseTwoSendsThePizzasAwayAndBringsClonesAndFans) {
  Appear();
  Step();
  SetHpPercent(60);
  Step();
  ASSERT_EQ(Count("pizza"), 6u);
  SetHpPercent(33);
  Step();
  EXPECT_EQ(boss_->Phase(), 2);
  EXPECT_EQ(g_vexaPizzaActive, 0);
  Step();  // their controller's next update
  EXPECT_EQ(Count("pizza"), 0u);
  EXPECT_TRUE(NamedNow("vexa_white_filter")->visible);
  EXPECT_TRUE(NamedNow("vexa_spname")->visible);
  const size_t ammoBefore = Count("ammo");
  RunPast(4000);
  EXPECT_NEAR(Boss().x, 400, 200 * 0.016f);
  EXPECT_NEAR(Boss().y, 100, 200 * 0.016f);
  ASSERT_EQ(Count("enemy_boss_vexa"), 2u);
  const tt::SpriteView clone = Live("enemy_boss_vexa").at(1);
  EXPECT_GE(clone.x, 0);
  EXPECT_LE(clone.x, 800);
  EXPECT_LE(clone.y, 500);
  EXPECT_EQ(clone.layer, 66);
  const std::vector<tt::SpriteView> ammo = Live("ammo");
  ASSERT_EQ(ammo.size() - ammoBefore, 41u);
  int small = 0;
  for (size_t i = ammoBefore; i < ammo.size(); ++i) {
    EXPECT_EQ(ammo[i].frame, 1);
    EXPECT_EQ(ammo[i].Value(kPropStatusEffect), kStatusReverse);
    if (ammo[i].scaleX < 60) ++small;
  }
  EXPECT_EQ(small, 18);  // both streams but their first bullets
}

// A clone fades in, is hittable from 1000 ms, fires twelve ring shots and
// three aimed ones on the first frame past 2000 ms; the contact that takes
// its hit points to 0 leaves it, the next destroys it, with no jewels.
TEST_F(VexaBossTest, ACloneArmsFiresAndFallsToItsSecondDeadlyContact) {
  EnginePtr<VexaCloneShot> clones = CreateVexaCloneShot();
  clones->Spawn(200, 150, 0);
  EXPECT_EQ(Live("enemy_boss_vexa").at(0).kind, kCollideNone);
  EXPECT_EQ(Live("enemy_boss_vexa").at(0).transparency, 100);
  Step(62);  // 992 ms
  EXPECT_EQ(Live("enemy_boss_vexa").at(0).kind, kCollideNone);
  EXPECT_EQ(Live("enemy_boss_vexa").at(0).transparency, 0);
  Step(1);
  EXPECT_EQ(Live("enemy_boss_vexa").at(0).kind, kCollideEnemyBody);
  Step(62);  // 2000 ms
  EXPECT_EQ(Count("green_ammo"), 0u);
  Step();
  ASSERT_EQ(Count("green_ammo"), 15u);
  const std::vector<tt::SpriteView> shots = Live("green_ammo");
  EXPECT_EQ(shots[0].kind, kCollideEnemyBeam);
  // The aimed three: the player is below and to the right.
  for (size_t i = 12; i < 15; ++i) EXPECT_NEAR(shots[i].angle, std::atan((200.0f - 400) / (150.0f - 550)), 1e-4);
  EXPECT_EQ(shots[12].Value(kPropShotSpeed), 150);
  EXPECT_EQ(shots[14].Value(kPropShotSpeed), 350);

  Live("enemy_boss_vexa").at(0).sprite->SetUserValue(kPropHitPoints, 100);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 200, 150, 100);
  Step();
  EXPECT_EQ(Count("enemy_boss_vexa"), 1u);
  EXPECT_EQ(Live("enemy_boss_vexa").at(0).Value(kPropHitPoints), 0);
  EnginePtr<Sprite> second = PlayerPiece(kCollidePlayerShot, 200, 150, 100);
  Step();
  EXPECT_EQ(Count("enemy_boss_vexa"), 0u);
  EXPECT_EQ(Count("jewel1") + Count("jewel10") + Count("jewel100"), 0u);
}

// The fan's bullets fly a second, hang until 3.5 s, then each takes a heading
// of its own.
TEST_F(VexaBossTest, FanBulletsFlyHangThenScatter) {
  EnginePtr<KitShot> ammo = CreateKitShot(kVexaAmmoShot);
  for (int i = 0; i < 4; ++i) ammo->SpawnScaled(400, 300, 0, 80, 50);
  EXPECT_EQ(Live("ammo").at(0).scaleX, 50);
  Step(63);  // 1008 ms
  const float hangY = Live("ammo").at(0).y;
  EXPECT_NEAR(hangY, 300 + 80 * 0.016f * 62, 0.05f);
  Step(155);  // 3488 ms
  EXPECT_EQ(Live("ammo").at(0).y, hangY);
  Step();
  const std::vector<tt::SpriteView> scattered = Live("ammo");
  bool differ = false;
  for (const tt::SpriteView& bullet : scattered) differ = differ || bullet.angle != scattered[0].angle;
  EXPECT_TRUE(differ);
}

// Her death: the flag, nine hundreds of jewels and nothing else, her backdrop
// and plate gone.
TEST_F(VexaBossTest, HerDeathRaisesTheFlagAndDropsJewelsOnly) {
  g_playerCharacter = kCharComposer;
  Appear();
  Step();
  SetHpPercent(20);
  Step();
  Boss().sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, Boss().x, Boss().y, 10);
  Step();
  EXPECT_EQ(g_vexaBossDead, 1);
  EXPECT_EQ(Count("jewel100"), 9u);
  EXPECT_EQ(Count("drop_item"), 0u);
  EXPECT_EQ(NamedNow("vexa_white_filter"), nullptr);
  EXPECT_EQ(NamedNow("vexa_spname"), nullptr);
}

}  // namespace
}  // namespace stage_test
