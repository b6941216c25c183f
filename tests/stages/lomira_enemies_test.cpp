// Stage lomira's enemies on the real engine: the space cat's three bursts,
// the side cat's one fan whose speed runs on through a frame, the diving
// craft's pairs and its end beside the screen, the column's held arrows that
// aim once, and the row whose leader alone fires two rings.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stages/kit/enemies/diving_craft.h"
#include "stages/lomira/lomira_enemies.h"
#include "stages/lomira/lomira_kinds.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class LomiraEnemyTest : public StageTest {
 protected:
  // Sprites of `image` that were not there at the last look; `seen` keeps
  // this look's (a freed sprite's place may soon be taken by a new one).
  static std::vector<tt::SpriteView> Fresh(const std::string& image, std::set<Sprite*>& seen) {
    std::vector<tt::SpriteView> fresh;
    std::set<Sprite*> now;
    for (const tt::SpriteView& view : Live(image)) {
      now.insert(view.sprite);
      if (seen.count(view.sprite) == 0) fresh.push_back(view);
    }
    seen = std::move(now);
    return fresh;
  }
};

// ---- space cats ---------------------------------------------------------------------------

class LomiraSpaceCatTest : public LomiraEnemyTest, public ::testing::WithParamInterface<int32_t> {};

// Three bursts of 6 − 3 × d slow bullets on the way down, at three heights.
TEST_P(LomiraSpaceCatTest, ThrowsThreeBurstsOnItsWayDown) {
  g_difficulty = GetParam();
  const size_t burst = GetParam() == kDifficultyStandard ? 6 : 3;
  EnginePtr<LomiraSpaceCat> cats = CreateLomiraSpaceCat();
  cats->Spawn(300, -100);
  std::set<Sprite*> seen;
  std::vector<std::pair<float, size_t>> bursts;  // cat's y, bullets
  while (Count("enemy_neko_space") == 1) {
    const float y = Live("enemy_neko_space").at(0).y;
    Step();
    const std::vector<tt::SpriteView> fresh = Fresh("ammo", seen);
    if (!fresh.empty()) bursts.emplace_back(y, fresh.size());
    for (const tt::SpriteView& bullet : fresh) {
      EXPECT_EQ(bullet.Value(kPropDamage), 20);
      EXPECT_EQ(bullet.scaleX, 60);
      EXPECT_LT(bullet.angle, 6.14f);
    }
  }
  ASSERT_EQ(bursts.size(), 3u);
  for (const auto& [y, count] : bursts) EXPECT_EQ(count, burst);
  EXPECT_GT(bursts[0].first, 50 - 4);
  EXPECT_LT(bursts[0].first, 200);
  EXPECT_GT(bursts[2].first, 350 - 4);
  EXPECT_LT(bursts[2].first, 500);
  cats.Release();
}

// Found deep at its first look, it passes every line at once.
TEST_P(LomiraSpaceCatTest, ACatFoundDeepFiresAllItsBurstsAtOnce) {
  g_difficulty = GetParam();
  EnginePtr<LomiraSpaceCat> cats = CreateLomiraSpaceCat();
  cats->Spawn(300, 520);
  Step();
  ASSERT_EQ(Count("ammo"), GetParam() == kDifficultyStandard ? 18u : 9u);
  // Angle 0 flies to the right, 1.57 down, at 150 px/s.
  const tt::SpriteView bullet = Live("ammo").at(0);
  Step();
  const tt::SpriteView moved = Live("ammo").at(0);
  EXPECT_NEAR(moved.x - bullet.x, std::cos(bullet.angle) * 150 * 0.016f, 0.01);
  EXPECT_NEAR(moved.y - bullet.y, std::sin(bullet.angle) * 150 * 0.016f, 0.01);
  cats.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LomiraSpaceCatTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- side cats ------------------------------------------------------------------------

struct SideCase {
  const char* name;
  int side;
  int cats;  // walking in side by side: they cross the line in one frame
  float startX;
  std::vector<float> headings;
  std::vector<int> speeds;  // of each salvo, all cats in turn
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

const SideCase kSideCases[] = {
    {"from the left", 0, 1, -100, {1.57f, 1.07f, 2.07f}, {200, 220, 240, 260}},
    {"from the right", 1, 1, 900, {4.71f, 4.21f, 5.21f}, {200, 230, 260, 290}},
    {"two from the left in one frame", 0, 2, -100, {1.57f, 1.07f, 2.07f}, {200, 220, 240, 260, 280, 300, 320, 340}},
};

class LomiraSideCatTest : public LomiraEnemyTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(LomiraSideCatTest, FiresOneFanAsItTurnsDownAndSinks) {
  const SideCase& c = GetParam();
  EnginePtr<LomiraSideCat> cats = CreateLomiraSideCat();
  for (int i = 0; i < c.cats; ++i) cats->Spawn(-100, 100, c.side);
  for (const tt::SpriteView& cat : Live("enemy_neko_side")) {
    EXPECT_EQ(cat.x, c.startX);
    EXPECT_EQ(cat.Value(kPropDirection), c.side == 0 ? 1 : 0);
  }
  while (Count("ammo") == 0 && tt::TimeMs() < 5000) Step();
  const std::vector<tt::SpriteView> fan = Live("ammo");
  ASSERT_EQ(fan.size(), c.speeds.size() * 3);
  for (size_t i = 0; i < fan.size(); ++i) {
    EXPECT_NEAR(fan[i].angle, c.headings[i % 3], 1e-5);
    EXPECT_EQ(fan[i].Value(kPropShotSpeed), c.speeds[i / 3]) << i;
    EXPECT_EQ(fan[i].frame, 2);
  }
  const tt::SpriteView cat = Live("enemy_neko_side").at(0);
  EXPECT_NEAR(cat.x, c.side == 0 ? 50 : 750, 200 * 0.016f + 0.01f);
  // Then it only sinks, and fires no more.
  Step(20);
  EXPECT_EQ(Live("enemy_neko_side").at(0).x, cat.x);
  EXPECT_NEAR(Live("enemy_neko_side").at(0).y, cat.y + 200 * 0.016f * 20, 0.1);
  std::set<Sprite*> seen;
  Fresh("ammo", seen);
  Step(100);
  EXPECT_TRUE(Fresh("ammo", seen).empty());
  while (Count("enemy_neko_side") > 0 && tt::TimeMs() < 20000) Step();
  EXPECT_EQ(Count("enemy_neko_side"), 0u);
  cats.Release();
}

INSTANTIATE_TEST_SUITE_P(Sides, LomiraSideCatTest, ::testing::ValuesIn(kSideCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// ---- diving craft ------------------------------------------------------------------------

class LomiraCraftTest : public LomiraEnemyTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LomiraCraftTest, FiresPairsEitherSideOfItsHeadingEveryInterval) {
  g_difficulty = GetParam();
  const int interval = 100 + 100 * GetParam();
  EnginePtr<DivingCraft> craft = CreateDivingCraft(kLomiraCraft, kLomiraCraftRoute, kLomiraCraftShot);
  craft->Spawn(300, 0, 0.3f);
  const int born = tt::TimeMs();
  std::set<Sprite*> seen;
  std::vector<int> pairTimes;
  while (Count("enemy_craft") == 1) {
    Step();
    const std::vector<tt::SpriteView> fresh = Fresh("d_ammo", seen);
    if (fresh.empty()) continue;
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_NEAR(fresh[0].angle, 0.3f - 0.15f, 1e-5);
    EXPECT_NEAR(fresh[1].angle, 0.3f + 0.15f, 1e-5);
    EXPECT_EQ(fresh[0].Value(kPropDamage), 30);
    pairTimes.push_back(tt::TimeMs());
  }
  ASSERT_GE(pairTimes.size(), 4u);
  EXPECT_GT(pairTimes[0] - born, interval);
  for (size_t i = 1; i < pairTimes.size(); ++i) {
    EXPECT_GT(pairTimes[i] - pairTimes[i - 1], interval);
    EXPECT_LE(pairTimes[i] - pairTimes[i - 1], interval + 16);
  }
  craft.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LomiraCraftTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// One that leaves by a side dives on out there until it is below the screen
// by its own height.
TEST_F(LomiraCraftTest, OneLeavingBySideGoesOnlyBelowTheScreen) {
  EnginePtr<DivingCraft> craft = CreateDivingCraft(kLomiraCraft, kLomiraCraftRoute, kLomiraCraftShot);
  craft->Spawn(700, 0, 0.78f);
  float lastY = 0;
  float height = 0;
  bool beyondSide = false;
  while (Count("enemy_craft") == 1 && tt::TimeMs() < 5000) {
    const tt::SpriteView view = Live("enemy_craft").at(0);
    lastY = view.screenY;
    height = view.sprite->GetHeight();
    beyondSide = beyondSide || view.x - view.sprite->GetWidth() / 2 > 800;
    Step();
  }
  EXPECT_EQ(Count("enemy_craft"), 0u);
  EXPECT_TRUE(beyondSide);
  EXPECT_LE(lastY, 600 + height);
  EXPECT_GT(lastY + 450 * 0.016f, 600 + height);
  craft.Release();
}

// ---- cat columns and rows ------------------------------------------------------------------------

TEST_F(LomiraEnemyTest, EveryCatOfAColumnDropsTwoArrowsThatHangThenAimOnce) {
  g_playerX = 100;
  g_playerY = 500;
  EnginePtr<LomiraCatColumn> columns = CreateLomiraCatColumn();
  columns->Spawn(600, -100, 1);
  const int born = tt::TimeMs();
  ASSERT_EQ(Count("enemy_neko_maid"), 1u);
  EXPECT_EQ(Live("enemy_neko_smoker").at(0).y - Live("enemy_neko_maid").at(0).y, 256);
  EXPECT_EQ(Live("enemy_neko_maid").at(0).layer, 39);
  while (tt::TimeMs() - born <= 2000) Step();
  std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  ASSERT_EQ(arrows.size(), 5u);
  for (const tt::SpriteView& arrow : arrows) {
    EXPECT_EQ(arrow.frame, 0);
    EXPECT_EQ(arrow.Value(kPropDamage), 25);
    EXPECT_EQ(arrow.angle, 0);
  }
  // Still for a second; then toward where the player is at that moment.
  const tt::SpriteView first = arrows[0];
  while (tt::TimeMs() - born <= 3000) Step();
  EXPECT_EQ(Live("arrow_ammo").at(0).x, first.x);
  EXPECT_EQ(Live("arrow_ammo").at(0).y, first.y);
  Step(3);
  g_playerX = 700;  // aimed once: it does not follow
  Step(10);
  const tt::SpriteView moved = Live("arrow_ammo").at(0);
  const float want = std::atan2(100 - first.x, 500 - first.y);
  EXPECT_NEAR(std::atan2(moved.x - first.x, moved.y - first.y), want, 0.02);
  while (tt::TimeMs() - born <= 4000) Step();
  arrows = Live("arrow_ammo");
  size_t second = 0;
  for (const tt::SpriteView& arrow : arrows) second += arrow.frame == 1 ? 1 : 0;
  EXPECT_EQ(second, 5u);
  columns.Release();
}

class LomiraCatRowTest : public LomiraEnemyTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LomiraCatRowTest, OnlyTheLeaderFiresTwoRings) {
  g_difficulty = GetParam();
  const size_t ring = GetParam() == kDifficultyStandard ? 20 : 12;
  EnginePtr<LomiraCatRow> rows = CreateLomiraCatRow();
  rows->Spawn(-100, 450, 3);
  const int born = tt::TimeMs();
  // From the right: 800 − x + 64 × place, on layer 65.
  EXPECT_EQ(Live("enemy_neko_smoker").at(0).x, 900);
  EXPECT_EQ(Live("enemy_neko_maid").at(0).x, 900 + 256);
  EXPECT_EQ(Live("enemy_neko_maid").at(0).layer, 65);
  while (tt::TimeMs() - born <= 2000) Step();
  std::vector<tt::SpriteView> bullets = Live("ammo");
  ASSERT_EQ(bullets.size(), ring);
  const tt::SpriteView leader = Live("enemy_neko_smoker").at(0);
  for (size_t i = 0; i < bullets.size(); ++i) {
    EXPECT_NEAR(bullets[i].angle, 6.28f / static_cast<float>(ring) * static_cast<float>(i), 1e-4);
    EXPECT_EQ(bullets[i].frame, 0);
    EXPECT_EQ(bullets[i].Value(kPropDamage), 20);
  }
  while (tt::TimeMs() - born <= 4000) Step();
  size_t second = 0;
  for (const tt::SpriteView& bullet : Live("ammo")) second += bullet.frame == 1 ? 1 : 0;
  EXPECT_EQ(second, ring);
  EXPECT_NE(leader.x, Live("enemy_neko_smoker").at(0).x);
  rows.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LomiraCatRowTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

}  // namespace
}  // namespace stage_test
