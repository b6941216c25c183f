// Sarvel's wave enemies on the real engine: side cats ringing the screen
// with bullets that stop the player's fire, spinning twists whose course is
// not their spin, merik columns with one aimed burst each, suit cats diving
// and climbing with pairs that fan with their depth, and second taigis that
// drop to a line, spin out 27 volleys and sink firing on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "stages/sarvel/sarvel_enemies.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class SarvelEnemyTest : public StageTest {};

class SarvelDifficultyTest : public SarvelEnemyTest, public ::testing::WithParamInterface<int32_t> {};

// ---- side cat -------------------------------------------------------------------------

struct SideCase {
  const char* name;
  int side;
  float startX;
  float direction;  // +1 right, −1 left
  float goneBeyond;
};

class SarvelSideCatTest : public SarvelEnemyTest, public ::testing::WithParamInterface<std::tuple<SideCase, int>> {};

// It walks across at 200 px/s without moving up or down, rings the screen
// (35 bullets, 20 on easy, each with its flash) every 1.4 s (2 s), and goes
// only past x 850 walking right or −50 walking left.
TEST_P(SarvelSideCatTest, WalksAcrossRingingAndGoesPastItsOwnBound) {
  const auto& [c, easy] = GetParam();
  g_difficulty = easy;
  EnginePtr<SarvelSideCatEnemy> cats = CreateSarvelSideCatEnemy();
  const int start = tt::TimeMs();
  cats->Spawn(-100, 250, c.side);
  Step();
  const tt::SpriteView cat = Live("enemy_neko_side").at(0);
  EXPECT_NEAR(cat.x, c.startX + c.direction * 200 * 0.016f, 0.01);
  StepUntil([] { return Count("ammo") > 0; }, 2100);
  EXPECT_GT(tt::TimeMs() - start, 1400 + 600 * easy);
  EXPECT_LE(tt::TimeMs() - start, 1416 + 600 * easy);
  const std::vector<tt::SpriteView> ring = Live("ammo");
  ASSERT_EQ(ring.size(), easy ? 20u : 35u);
  const std::vector<tt::EmitterView> flashes = tt::Emitters();
  EXPECT_EQ(flashes.size(), ring.size());
  for (const tt::EmitterView& flash : flashes) {
    EXPECT_EQ(flash.effect, "shot_flash");
    EXPECT_EQ(flash.image, "blur_flash");
  }
  for (const tt::SpriteView& bullet : ring) {
    EXPECT_EQ(bullet.Value(kPropStatusEffect), kStatusNoShot);
    EXPECT_EQ(bullet.frame, 1);
  }
  // The first flies straight down, 800 px/s while younger than 30 ms (its
  // first step, at 16 ms), then 100.
  const float y0 = ring[0].y;
  Step(3);
  EXPECT_NEAR(Live("ammo").at(0).y - y0, 0.8f * 16 + 2 * 0.1f * 16, 0.01);
  float lastX = Live("enemy_neko_side").at(0).x;
  StepUntil([&] {
    if (Count("enemy_neko_side") == 0) return true;
    const tt::SpriteView now = Live("enemy_neko_side").at(0);
    EXPECT_EQ(now.y, 250);
    lastX = now.x;
    return false;
  }, 6000);
  EXPECT_GT(c.direction * (lastX + c.direction * 200 * 0.016f - c.goneBeyond), 0);
  EXPECT_LE(c.direction * (lastX - c.goneBeyond), 0);
}

const SideCase kSideCases[] = {
    {"from the left", 0, -100, 1, 850},
    {"from the right, mirrored", 1, 900, -1, -50},
};

INSTANTIATE_TEST_SUITE_P(Sides, SarvelSideCatTest,
                         ::testing::Combine(::testing::ValuesIn(kSideCases), ::testing::Values(0, 1)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).side == 0 ? "Left" : "Right") +
                                  (std::get<1>(info.param) ? "Easy" : "Standard");
                         });

// ---- twist ----------------------------------------------------------------------------

// Along its heading at 280 px/s while the picture spins 2 rad/s; pairs square
// to its path every 200 ms (300 on easy) at 130 px/s; it goes below the
// screen, also after drifting out by a side.
TEST_P(SarvelDifficultyTest, TheTwistKeepsItsHeadingAndLaysALadder) {
  g_difficulty = GetParam();
  EnginePtr<SarvelTwistEnemy> twists = CreateSarvelTwistEnemy();
  const float heading = 0.2499f;
  twists->Spawn(600, 100, heading);
  std::vector<int> pairTimes;
  std::vector<tt::SpriteView> firstPair;
  for (int i = 0; i < 40; ++i) {
    Step();
    const std::vector<tt::SpriteView> fresh = Fresh("d_ammo");
    if (fresh.empty()) continue;
    ASSERT_EQ(fresh.size(), 2u);
    pairTimes.push_back(tt::TimeMs());
    if (firstPair.empty()) firstPair = fresh;
  }
  const tt::SpriteView twist = Live("enemy_twist").at(0);
  const float h = 0.249f;  // kept in thousandths
  const float travelled = 280 * 0.016f * 40;
  EXPECT_NEAR(twist.x, 600 + std::sin(h) * travelled, 0.2);
  EXPECT_NEAR(twist.y, 100 + std::cos(h) * travelled, 0.2);
  EXPECT_NEAR(twist.angle, 2 * 0.016f * 40, 0.001);
  ASSERT_GE(pairTimes.size(), 2u);
  for (size_t i = 1; i < pairTimes.size(); ++i) {
    EXPECT_GT(pairTimes[i] - pairTimes[i - 1], 200 + 100 * GetParam());
    EXPECT_LE(pairTimes[i] - pairTimes[i - 1], 216 + 100 * GetParam());
  }
  EXPECT_NEAR(firstPair[0].angle, h + 1.57f, 0.0001);
  EXPECT_NEAR(firstPair[1].angle, h + 4.71f, 0.0001);
  EXPECT_EQ(firstPair[0].scaleX, 40);
  // It drifts right, out by the side, and goes below the screen.
  StepUntil([] { return Count("enemy_twist") == 0; }, 3000);
  EXPECT_GT(Live("d_ammo").size(), 0u);
}

// ---- merik ----------------------------------------------------------------------------

// Three looks down the column; at 2 s each member fires five bullets at the
// player at 80..160 px/s (three times that for 350 ms), once.
TEST_F(SarvelEnemyTest, EachMerikFiresOneAimedBurstAtTwoSeconds) {
  g_playerX = 400;
  g_playerY = 0;
  EnginePtr<SarvelMerikEnemy> meriks = CreateSarvelMerikEnemy();
  const int start = tt::TimeMs();
  meriks->Spawn(480, -100, 3);  // from below the screen, upward: below the player it aims up
  Step();
  std::vector<const char*> looks = {"enemy_merik1", "enemy_merik2", "enemy_merik3"};
  for (size_t i = 0; i < looks.size(); ++i) {
    ASSERT_EQ(Count(looks[i]), 1u);
    EXPECT_EQ(Live(looks[i]).at(0).x, 480);
  }
  StepUntil([] { return Count("ammo3") > 0; }, 2100);
  EXPECT_GT(tt::TimeMs() - start, 2000);
  const std::vector<tt::SpriteView> burst = Live("ammo3");
  ASSERT_EQ(burst.size(), 15u);
  std::set<int> speeds;
  for (const tt::SpriteView& bullet : burst) {
    speeds.insert(bullet.Value(kPropShotSpeed));
    EXPECT_EQ(bullet.frame, 2);
  }
  EXPECT_EQ(speeds, (std::set<int>{80, 100, 120, 140, 160}));
  // Below the player each aims up at her, from where it stands.
  for (const tt::SpriteView& bullet : burst) {
    const float d = std::hypot(g_playerX - bullet.x, g_playerY - bullet.y);
    EXPECT_NEAR(std::sin(bullet.angle), (g_playerX - bullet.x) / d, 0.002);
    EXPECT_NEAR(std::cos(bullet.angle), (g_playerY - bullet.y) / d, 0.002);
  }
  // Once only: no bullet comes after.
  std::set<Sprite*> fired;
  for (const tt::SpriteView& bullet : burst) fired.insert(bullet.sprite);
  Step(200);
  for (const tt::SpriteView& bullet : Live("ammo3")) EXPECT_EQ(fired.count(bullet.sprite), 1u);
}

// ---- suit cat -------------------------------------------------------------------------

// Down at 2000 / 7 px/s, one off its speed value on every frame below y 200;
// from 2.5 s it climbs at the speed it ended with and is gone above −50 once
// 3 s old. Its pairs leave at ±y / 100 rad at 180 px/s.
TEST_P(SarvelDifficultyTest, TheSuitCatDivesSlowsClimbsAndFansWithItsDepth) {
  g_difficulty = GetParam();
  EnginePtr<SarvelSuitCatEnemy> cats = CreateSarvelSuitCatEnemy();
  const int start = tt::TimeMs();
  cats->Spawn(300, -100);
  int slowFrames = 0;
  size_t bullets = 0;
  float lastY = -100;
  while (tt::TimeMs() - start < 2480) {
    Step();
    const tt::SpriteView cat = Live("enemy_neko_suit").at(0);
    const int value = cat.Value(kPropShotSpeed);
    if (lastY > 200) ++slowFrames;
    EXPECT_EQ(value, 2000 - slowFrames);
    EXPECT_NEAR(cat.y - lastY, static_cast<float>(value) * 0.016f / 7, 0.001);
    lastY = cat.y;
    for (const tt::SpriteView& pair : Fresh("ammo3")) {
      ++bullets;
      EXPECT_NEAR(std::fabs(pair.angle), std::fabs(cat.y) / 100, 0.0001);
      EXPECT_EQ(pair.scaleX, 50);
    }
  }
  EXPECT_GT(slowFrames, 50);
  // Pairs every 200 ms (300 on easy): 13 or 19 frames apart.
  EXPECT_NEAR(static_cast<double>(bullets), 2.0 * (155 / (13 + 6 * GetParam())), 2);
  StepUntil([&] { return Live("enemy_neko_suit").at(0).y < lastY - 10; }, 200);
  StepUntil([] { return Count("enemy_neko_suit") == 0; }, 4000);
  EXPECT_GT(tt::TimeMs() - start, 3000);
}

// ---- second taigi ---------------------------------------------------------------------

// It drops at 280 px/s to its own line (100..399), fires 27 volleys of a
// black and a white bullet 3.14 apart there, then sinks at 280 px/s firing
// on until it is past the bottom edge.
TEST_P(SarvelDifficultyTest, TheSecondTaigiSpinsOutTwentySevenVolleysThenSinksFiring) {
  g_difficulty = GetParam();
  EnginePtr<SarvelSecondTaigiEnemy> taigis = CreateSarvelSecondTaigiEnemy();
  for (int i = 0; i < 3; ++i) taigis->Spawn(400, -50, 0);
  Step();
  std::set<int> lines;
  for (const tt::SpriteView& taigi : Live("enemy_taigi")) {
    const int line = taigi.Value(kPropLocal86);
    EXPECT_GE(line, 100);
    EXPECT_LT(line, 400);
    lines.insert(line);
  }
  EXPECT_EQ(lines.size(), 3u);
  // Follow one: the highest line stops first.
  const int line = *lines.begin();
  auto lead = [line] {
    for (const tt::SpriteView& t : Live("enemy_taigi")) {
      if (t.Value(kPropLocal86) == line) return t;
    }
    return tt::SpriteView{};
  };
  StepUntil([&] { return lead().Value(kPropLocal60) == 1; }, 8000);
  // The sweep ended at 3040 after 27 volleys: 6280 − 27 × 120.
  EXPECT_EQ(lead().Value(kPropLocal76), 6280 - 27 * 120);
  const float stopY = lead().y;
  EXPECT_GE(stopY, static_cast<float>(line));
  // A step past its line, and its first step of sinking.
  EXPECT_LT(stopY, static_cast<float>(line) + 2 * 280 * 0.016f + 0.01f);
  const std::vector<tt::SpriteView> bullets = Live("taigi_ammo2");
  ASSERT_GE(bullets.size(), 2u);
  EXPECT_EQ(bullets[0].frame, 0);
  EXPECT_EQ(bullets[1].frame, 1);
  EXPECT_NEAR(bullets[0].angle - bullets[1].angle, 3.14f, 0.02);
  EXPECT_EQ(bullets[0].Value(kPropStatusEffect), kStatusReverse);
  Step(10);
  EXPECT_GT(lead().y, stopY + 280 * 0.016f * 9);
  EXPECT_LT(lead().Value(kPropLocal76), 3040);  // it fires on while sinking
  StepUntil([] { return Count("enemy_taigi") == 0; }, 3000);
}

// A bullet curls at 1 rad/s for 3 s, flies 130 px/s to 1 s, stands (still
// turning) from 1 s to 2 s and goes on from there.
TEST_F(SarvelEnemyTest, TheSecondTaigiBulletCurlsHangsAndGoesOn) {
  EnginePtr<SarvelSecondTaigiEnemy> taigis = CreateSarvelSecondTaigiEnemy();
  taigis->Spawn(400, 450, 0);  // below any stop line: it fires at once
  StepUntil([] { return Count("taigi_ammo2") > 0; }, 100);
  tt::SpriteView first = Live("taigi_ammo2").at(0);
  const int born = first.Value(kPropSpawnTime);
  Sprite* bullet = first.sprite;
  std::vector<std::pair<int, tt::SpriteView>> track;
  while (tt::TimeMs() - born < 3300) {
    Step();
    for (const tt::SpriteView& v : Live("taigi_ammo2")) {
      if (v.sprite == bullet) track.emplace_back(tt::TimeMs() - born, v);
    }
  }
  ASSERT_GT(track.size(), 150u);
  for (size_t i = 1; i < track.size(); ++i) {
    const auto& [age, v] = track[i];
    const tt::SpriteView& before = track[i - 1].second;
    const float moved = std::hypot(v.x - before.x, v.y - before.y);
    const float turned = v.angle - before.angle;
    if (age < 1000 || (age > 2000 && age < 3000)) {
      EXPECT_NEAR(moved, 130 * 0.016f, 0.01) << age;
    }
    if (age >= 1000 && age <= 2000) {
      EXPECT_EQ(moved, 0) << age;
    }
    EXPECT_NEAR(turned, age < 3000 ? 0.016f : 0, 0.0001) << age;
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SarvelDifficultyTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

}  // namespace
}  // namespace stage_test
