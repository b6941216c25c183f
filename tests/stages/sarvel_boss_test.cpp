// Sarvel's boss on the real engine: the card spiral on 35 steps of every 201,
// the four companion orbs of its middle phase (on the edges' midpoints,
// fading in, turning, ringing the screen, gone as the last phase begins),
// the figure eight that turns and hurts in the last phase with the orbs
// circling the middle, and the cards that aim twice.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "stages/sarvel/sarvel_aiming_card.h"
#include "stages/sarvel/sarvel_boss.h"
#include "stages/sarvel/sarvel_kinds.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kBossHitPoints = 800000;

class SarvelBossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_sarvelBossDead = 0;
    g_playerX = 400;
    g_playerY = 550;
  }
  void TearDown() override {
    g_difficulty = kDifficultyStandard;
    boss_.Release();
    StageTest::TearDown();
  }

  void Appear() {
    boss_ = CreateSarvelBoss();
    boss_->Appear(400, -100);
    appearedAt_ = tt::TimeMs();
    Step();
  }
  static Sprite* Boss() { return Live("enemy_boss_sarvel").at(0).sprite; }
  static void SetHitPoints(int32_t hitPoints) { Boss()->SetUserValue(kPropHitPoints, hitPoints); }

  // The cards of one frame by their frame: 0 the boss's, 1 the orbs'.
  static std::vector<tt::SpriteView> FreshCards(int frame) {
    std::vector<tt::SpriteView> cards;
    for (const tt::SpriteView& card : Fresh("sarvel_runeplate")) {
      if (card.frame == frame) cards.push_back(card);
    }
    return cards;
  }

  EnginePtr<SarvelBoss> boss_;
  int appearedAt_ = 0;
};

// From 2 s on, a step every other frame (more than 18 ms apart); the first
// 35 of every 201 fire two mirrored fans of three speeds, the fans turning
// by 0.12 rad a step.
TEST_F(SarvelBossTest, TheCardSpiralFiresOnThirtyFiveStepsOfEveryTwoHundredAndOne) {
  Appear();
  std::vector<std::pair<int, std::vector<tt::SpriteView>>> volleys;
  while (tt::TimeMs() - appearedAt_ < 2000 + 201 * 32 + 2000) {
    Step();
    std::vector<tt::SpriteView> cards = FreshCards(0);
    if (!cards.empty()) volleys.emplace_back(tt::TimeMs() - appearedAt_, std::move(cards));
  }
  ASSERT_GT(volleys.size(), 35u);
  EXPECT_GT(volleys[0].first, 2000);
  EXPECT_LE(volleys[0].first, 2016);
  for (size_t k = 0; k < 35; ++k) {
    const auto& [t, cards] = volleys[k];
    ASSERT_EQ(cards.size(), 6u) << t;
    const float a = 0.785f + 0.12f * static_cast<float>(k + 1);
    EXPECT_NEAR(cards[0].angle, a, 0.001) << k;
    EXPECT_NEAR(cards[3].angle, -a, 0.001) << k;
    EXPECT_EQ(cards[0].Value(kPropShotSpeed), static_cast<int>(k) + 60);
    EXPECT_EQ(cards[2].Value(kPropShotSpeed), static_cast<int>(k) + 80);
    if (k > 0) {
      EXPECT_EQ(t - volleys[k - 1].first, 32);
    }
  }
  // The next burst comes on step 201 after the first, 166 steps quiet.
  EXPECT_EQ(volleys[35].first - volleys[0].first, 201 * 32);
}

class SarvelOrbTest : public SarvelBossTest, public ::testing::WithParamInterface<int32_t> {};

// The middle phase's four orbs stand on the edges' midpoints from their
// first frame, can be touched by nothing, fade in for about 1.9 s, only then
// turn and fire: the first ring 3.5..5 s after their coming (5..6.5 s on
// easy), of 25 cards (15), the first straight down. They are gone on the
// first frame of the last phase; their cards fly on.
TEST_P(SarvelOrbTest, FourOrbsCircleTheEdgesAndGoWithTheLastPhase) {
  g_difficulty = GetParam();
  const int easy = GetParam();
  Appear();
  Step(130);
  SetHitPoints(kBossHitPoints * 67 / 100);
  Step();
  EXPECT_EQ(Count("enemy_taigi"), 0u);  // 67 % is still the first phase
  SetHitPoints(kBossHitPoints * 67 / 100 - 1);
  Step();
  const int summoned = tt::TimeMs();
  ASSERT_EQ(Count("enemy_taigi"), 4u);
  Step();
  const float expected[4][2] = {{0, 300}, {800, 300}, {400, 0}, {400, 600}};
  const std::vector<tt::SpriteView> orbs = Live("enemy_taigi");
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(orbs[i].x, expected[i][0], 1) << i;
    EXPECT_NEAR(orbs[i].y, expected[i][1], 1) << i;
    EXPECT_EQ(orbs[i].kind, kCollideNone);
    EXPECT_GT(orbs[i].transparency, 90);
  }
  // Still while they fade.
  StepUntil([] { return Live("enemy_taigi").at(0).transparency == 0; }, 2100);
  EXPECT_NEAR(tt::TimeMs() - summoned, 1900, 40);
  EXPECT_NEAR(Live("enemy_taigi").at(0).x, 0, 1);
  EXPECT_EQ(FreshCards(1).size(), 0u);
  // Then they turn at a third of a radian a second: left and right clockwise.
  Step(10);
  EXPECT_LT(Live("enemy_taigi").at(0).y, 300);  // clockwise: from the left edge upward
  EXPECT_LT(Live("enemy_taigi").at(2).x, 400);  // the other way: from the top to the left
  // The first ring of each orb, 25 cards (15 on easy), the first straight down.
  std::map<Sprite*, int> firstRing;
  while (tt::TimeMs() - summoned < 5000 + 1500 * easy + 100) {
    Step();
    const std::vector<tt::SpriteView> cards = FreshCards(1);
    if (cards.empty()) continue;
    EXPECT_EQ(cards.size() % (25u - 10u * easy), 0u);
    EXPECT_EQ(cards[0].angle, 0);
    EXPECT_GT(tt::TimeMs() - summoned, 3500 + 1500 * easy);
    EXPECT_LT(tt::TimeMs() - summoned, 5000 + 1500 * easy + 32);
    firstRing[cards[0].sprite] = tt::TimeMs();
  }
  EXPECT_FALSE(firstRing.empty());
  const size_t cards = Count("sarvel_runeplate");
  ASSERT_GT(cards, 0u);
  SetHitPoints(kBossHitPoints * 34 / 100 - 1);
  Step(2);
  EXPECT_EQ(Count("enemy_taigi"), 0u);
  EXPECT_GT(Count("sarvel_runeplate"), 0u);
  EXPECT_EQ(Count("jewel1") + Count("jewel10"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SarvelOrbTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// The last phase: the eight comes into view from 2 s and hurts from 4 s
// (the enemy-beam kind, damage 150), turning 0.2 rad/s; the two orbs circle
// the middle at radius 100 opposite each other and fire their salvos of 20
// aiming cards, the white one 5 s after the phase began.
TEST_F(SarvelBossTest, TheEightHurtsAndTurnsWhileTheOrbsCircleTheMiddle) {
  Appear();
  Step(130);
  SetHitPoints(kBossHitPoints * 34 / 100 - 1);  // both changes in one frame
  Step();
  const int began = tt::TimeMs();
  EXPECT_EQ(boss_->PhaseStep(), 2);
  // The skipped phase's orbs came, and go on their next frame.
  EXPECT_EQ(Count("enemy_taigi"), 4u);
  Step();
  EXPECT_EQ(Count("enemy_taigi"), 0u);
  auto eight = [] { return Live("eight").at(0); };
  EXPECT_EQ(eight().transparency, 100);
  EXPECT_EQ(eight().kind, kCollideNone);
  StepUntil([&] { return tt::TimeMs() - began > 3000; }, 4000);
  EXPECT_LT(eight().transparency, 100);
  EXPECT_EQ(eight().kind, kCollideNone);
  StepUntil([&] { return tt::TimeMs() - began > 4000; }, 2000);
  EXPECT_EQ(eight().transparency, 0);
  EXPECT_EQ(eight().kind, kCollideEnemyBeam);
  EXPECT_EQ(eight().Value(kPropDamage), 150);
  const float angle = eight().angle;
  Step(50);
  EXPECT_NEAR(eight().angle - angle, 0.2f * 0.016f * 50, 0.001);
  const tt::SpriteView black = Live("taigi_ammo").at(0), white = Live("taigi_ammo").at(1);
  EXPECT_NEAR(std::hypot(black.x - 400, black.y - 300), 100, 0.01);
  EXPECT_NEAR(black.x + white.x, 800, 0.2);
  EXPECT_NEAR(black.y + white.y, 600, 0.2);
  StepUntil([] { return Count("sarvel_runeplate3") > 0; }, 2000);
  EXPECT_GT(tt::TimeMs() - began, 5000);
  EXPECT_LE(tt::TimeMs() - began, 5016);
  EXPECT_EQ(Count("sarvel_runeplate3"), 20u);
  // The arms of the spiral: black and white balls from the middle.
  EXPECT_GT(Count("taigi_ammo2"), 10u);
}

// The red mine comes into view over a second where it was laid, waits 2 s
// and drifts at 150 px/s; touching the player core it stays, still a lasting
// attack that stops her fire.
TEST_F(SarvelBossTest, TheRedMineWaitsTwoSecondsThenDriftsAndOutlastsItsContact) {
  EnginePtr<KitShot> mines = CreateKitShot(kSarvelRedMine);
  mines->Spawn(400, 300, 0);
  const int born = tt::TimeMs();
  Step();
  auto mine = [] { return Live("sarvel_red_ammo").at(0); };
  EXPECT_EQ(mine().kind, kCollideEnemyBeam);
  EXPECT_EQ(mine().Value(kPropStatusEffect), kStatusNoShot);
  EXPECT_NEAR(mine().transparency, 100 - 100 * 0.016f, 0.01);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  Step(5);
  ASSERT_EQ(Count("sarvel_red_ammo"), 1u);
  EXPECT_EQ(mine().kind, kCollideEnemyBeam);
  core->Dispose();
  StepUntil([&] { return tt::TimeMs() - born > 1990; }, 2100);
  EXPECT_EQ(mine().y, 300);
  EXPECT_LE(mine().transparency, 1);  // in view: it stops fading once at 1 or below
  Step(10);
  EXPECT_NEAR(mine().y, 300 + 150 * 0.016f * 10, 0.05);
}

// The taigi ball flies at its speed, bends only between 3 s and 5.4 s of its
// age (1.2 rad/s) and doubles its speed from 7.5 s.
TEST_F(SarvelBossTest, TheTaigiBallBendsInItsWindowAndSpeedsUpLate) {
  EnginePtr<KitShot> balls = CreateKitShot(kSarvelTaigiShot);
  balls->SpawnLook(300, 150, 0, 1, 70);
  const int born = tt::TimeMs();
  Step();
  Sprite* ball = Live("taigi_ammo2").at(0).sprite;
  EXPECT_EQ(Live("taigi_ammo2").at(0).frame, 1);
  EXPECT_EQ(Live("taigi_ammo2").at(0).scaleX, 70);
  float lastAngle = ball->GetAngle(), lastX = ball->GetX(), lastY = ball->GetY();
  float bent = 0;
  while (tt::TimeMs() - born < 8000) {
    Step();
    const int age = tt::TimeMs() - born;
    const float turned = ball->GetAngle() - lastAngle;
    if (age <= 3000 || age >= 5400) {
      EXPECT_EQ(turned, 0) << age;
    }
    bent += turned;
    const float moved = std::hypot(ball->GetX() - lastX, ball->GetY() - lastY);
    EXPECT_NEAR(moved, (age < 7500 ? 70 : 140) * 0.016f, 0.02) << age;
    lastAngle = ball->GetAngle();
    lastX = ball->GetX();
    lastY = ball->GetY();
  }
  EXPECT_NEAR(bent, 1.2f * 2.4f, 0.05);
}

struct AimCase {
  const char* name;
  float angle;
  float firstX, firstY;    // the player at the first aim
  float secondX, secondY;  // and at the second
  bool level;              // level with the player at the first aim: it keeps its angle
};

class SarvelAimingCardTest : public SarvelBossTest, public ::testing::WithParamInterface<AimCase> {};

// Out for 0.3 s, hanging while its picture turns, an aim and a move from
// 1.6 to 1.8 s, hanging again, a second aim at 2.7 s and on straight.
TEST_P(SarvelAimingCardTest, TheCardAimsTwice) {
  const AimCase& c = GetParam();
  EnginePtr<SarvelAimingCard> cards = CreateSarvelAimingCard();
  g_playerX = c.firstX;
  g_playerY = c.firstY;
  cards->Spawn(400, 300, c.angle, 100);
  const int born = tt::TimeMs();
  Step();
  Sprite* card = Live("sarvel_runeplate3").at(0).sprite;
  auto age = [born] { return tt::TimeMs() - born; };
  auto view = [] { return Live("sarvel_runeplate3").at(0); };
  auto pointsAt = [](const tt::SpriteView& v, float x, float y) {
    const float d = std::hypot(x - v.x, y - v.y);
    EXPECT_NEAR(std::sin(v.angle), (x - v.x) / d, 0.002);
    EXPECT_NEAR(std::cos(v.angle), (y - v.y) / d, 0.002);
  };
  StepUntil([&] { return age() > 300; }, 400);
  const tt::SpriteView hung = view();
  EXPECT_EQ(hung.Value(kPropLocal72), 3);
  StepUntil([&] { return age() > 1600; }, 1400);
  EXPECT_EQ(view().frame, 3);
  EXPECT_EQ(view().Value(kPropLocal72), 2);
  if (c.level) {
    EXPECT_EQ(view().angle, c.angle);
  } else {
    pointsAt(view(), c.firstX, c.firstY);
  }
  StepUntil([&] { return age() >= 1800; }, 400);
  const tt::SpriteView moved = view();
  EXPECT_NE(moved.x + moved.y, hung.x + hung.y);
  g_playerX = c.secondX;
  g_playerY = c.secondY;
  StepUntil([&] { return age() > 2600; }, 1000);
  EXPECT_EQ(view().x, moved.x);  // hanging again
  EXPECT_EQ(view().frame, 5);
  StepUntil([&] { return age() > 2700; }, 200);
  EXPECT_EQ(view().frame, 6);
  EXPECT_EQ(view().Value(kPropLocal72), 1);
  pointsAt(view(), c.secondX, c.secondY);
  const float angle = view().angle;
  g_playerX = 0;
  Step(5);
  EXPECT_EQ(view().angle, angle);  // no third aim
  EXPECT_EQ(view().sprite, card);
}

const AimCase kAimCases[] = {
    {"below, then above the player", 0, 100, 550, 700, 50, false},
    {"level with the player it keeps its angle", 1.5707964f, 100, 300, 700, 550, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SarvelAimingCardTest, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::string(info.param.level ? "Level" : "Apart"); });

}  // namespace
}  // namespace stage_test
