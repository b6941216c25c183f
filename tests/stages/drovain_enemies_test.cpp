// Stage drovain's enemies on the real engine: the clown's four fans, the
// fizzal's beam along its facing, the cat's five volleys, the apples' hanging
// double ring and the bzt rows that halt to fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "stages/drovain/drovain_bzt.h"
#include "stages/drovain/drovain_cat.h"
#include "stages/drovain/drovain_enemies.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class DrovainEnemyTest : public PlayerWaitsTest<500> {
 protected:
  static size_t Jewels(const std::string& kind) { return Count(kind); }
};

class DrovainDifficultyTest : public DrovainEnemyTest, public ::testing::WithParamInterface<int32_t> {};

// ---- clowns -----------------------------------------------------------------------------

// It sinks at 200 px/s and fires 24 bullets each interval from its spawn
// (1.5 s, 2.5 s on easy): four each straight down and straight up, two fast
// and two slow; it goes only past the bottom edge (not the top).
TEST_P(DrovainDifficultyTest, AClownSinksAndFiresItsFourFansOnItsBeat) {
  g_difficulty = GetParam();
  const int interval = 1500 + 1000 * GetParam();
  EnginePtr<DrovainClown> clowns = CreateDrovainClown();
  clowns->Spawn(200, -600);
  const int start = tt::TimeMs();
  std::set<std::pair<Sprite*, int>> seen;
  std::vector<int> volleys;
  std::vector<tt::SpriteView> first;
  while (volleys.size() < 2) {
    ASSERT_LT(tt::TimeMs() - start, 2 * interval + 40);
    Step();
    size_t fresh = 0;
    for (const tt::SpriteView& shot : Live("ammo3")) {
      if (!seen.insert({shot.sprite, shot.Value(kPropSpawnTime)}).second) continue;
      ++fresh;
      if (volleys.empty()) first.push_back(shot);
    }
    if (fresh == 0) continue;
    EXPECT_EQ(fresh, 24u);
    volleys.push_back(tt::TimeMs() - start);
  }
  EXPECT_GT(volleys[0], interval);
  EXPECT_LE(volleys[0], interval + 16);
  EXPECT_GT(volleys[1] - volleys[0], interval);
  EXPECT_LE(volleys[1] - volleys[0], interval + 16);
  const tt::SpriteView clown = Live("enemy_qz_clown").at(0);
  EXPECT_EQ(clown.x, 200);
  EXPECT_NEAR(clown.y, -600 + 200 * volleys[1] / 1000.0f, 1);
  std::map<std::pair<int, int>, int> byDirection;  // (angle in hundredths, frame)
  for (const tt::SpriteView& shot : first) {
    EXPECT_EQ(shot.Value(kPropDamage), 20);
    EXPECT_EQ(shot.Value(kPropShotSpeed), shot.frame == 0 ? 100 : 80);
    EXPECT_EQ(shot.scaleX, 50);
    byDirection[{static_cast<int>(std::lround(shot.angle * 100)), shot.frame}] += 1;
  }
  EXPECT_EQ((byDirection[{0, 0}]), 2);
  EXPECT_EQ((byDirection[{0, 1}]), 2);
  EXPECT_EQ((byDirection[{314, 0}]), 2);
  EXPECT_EQ((byDirection[{314, 1}]), 2);
  EXPECT_EQ((byDirection[{105, 0}]), 1);
  EXPECT_EQ((byDirection[{-105, 1}]), 1);
  // From y −600 it needs (600 + 600 + its height) / 200 s to pass the bottom.
  Step(250);
  EXPECT_EQ(Count("enemy_qz_clown"), 0u);
  clowns.Release();
}

// ---- cats ---------------------------------------------------------------------------------

// Side 2 mirrors the start; with delay 0 it stops after 1 s having climbed
// 170 px up and in, fires five volleys of four bars (100 to 220 px/s, 150 ms
// apart, 300 on easy), then leaves straight up and goes above y −50.
TEST_P(DrovainDifficultyTest, ACatClimbsInFiresFiveFasterVolleysAndLeavesUp) {
  g_difficulty = GetParam();
  EnginePtr<DrovainCat> cats = CreateDrovainCat();
  cats->Spawn(-100, 700, 2, 0);
  EXPECT_EQ(Live("enemy_qz_neko").at(0).x, 900);
  const int start = tt::TimeMs();
  std::vector<int> volleys;
  std::set<std::pair<Sprite*, int>> seen;
  float stopX = 0, stopY = 0;
  while (tt::TimeMs() - start < 3000) {
    Step();
    std::vector<int> speeds;
    for (const tt::SpriteView& bar : Live("rect_ammo")) {
      if (seen.insert({bar.sprite, bar.Value(kPropSpawnTime)}).second) speeds.push_back(bar.Value(kPropShotSpeed));
    }
    if (speeds.empty()) continue;
    volleys.push_back(tt::TimeMs() - start);
    if (volleys.size() == 1) {
      stopX = Live("enemy_qz_neko").at(0).x;
      stopY = Live("enemy_qz_neko").at(0).y;
    }
    EXPECT_EQ(speeds, std::vector<int>(12, 100 + 30 * static_cast<int>(volleys.size() - 1)));
  }
  ASSERT_EQ(volleys.size(), 5u);
  EXPECT_GT(volleys[0], 1000);
  EXPECT_LE(volleys[0], 1016);
  EXPECT_NEAR(stopX, 900 - 170, 3);
  EXPECT_NEAR(stopY, 700 - 170, 3);
  for (size_t i = 1; i < volleys.size(); ++i) {
    EXPECT_GT(volleys[i] - volleys[i - 1], 150 + 150 * GetParam());
    EXPECT_LE(volleys[i] - volleys[i - 1], 166 + 150 * GetParam());
  }
  const tt::SpriteView cat = Live("enemy_qz_neko").at(0);
  EXPECT_EQ(cat.x, stopX);
  EXPECT_LT(cat.y, stopY);
  Step(250);
  EXPECT_EQ(Count("enemy_qz_neko"), 0u);
  cats.Release();
}

// Each bar lies across its way: three bullets 20 px apart, down, right, up, left.
TEST_F(DrovainEnemyTest, ACatsBarsLieAcrossTheirWay) {
  EnginePtr<DrovainCat> cats = CreateDrovainCat();
  cats->Spawn(100, 500, 1, 0);
  while (Count("rect_ammo") == 0) Step();
  const tt::SpriteView cat = Live("enemy_qz_neko").at(0);
  std::map<int, std::set<int>> offsets;  // quarter turn → offsets across
  for (const tt::SpriteView& bar : Live("rect_ammo")) {
    const int quarter = static_cast<int>(std::lround(bar.angle / 1.57f));
    const float across = quarter % 2 == 0 ? bar.x - cat.x : bar.y - cat.y;
    const float along = quarter % 2 == 0 ? bar.y - cat.y : bar.x - cat.x;
    EXPECT_EQ(along, 0);
    offsets[quarter].insert(static_cast<int>(std::lround(across)));
    EXPECT_EQ(bar.Value(kPropDamage), 30);
    EXPECT_EQ(bar.scaleX, 60);
  }
  for (int quarter = 0; quarter < 4; ++quarter) EXPECT_EQ(offsets[quarter], (std::set<int>{-20, 0, 20})) << quarter;
  Step(10);
  // Of the first volley, quarter 1 flies toward +x, quarter 2 up.
  const std::vector<tt::SpriteView> bars = Live("rect_ammo");
  ASSERT_GE(bars.size(), 12u);
  for (const tt::SpriteView& bar : std::vector<tt::SpriteView>(bars.begin(), bars.begin() + 12)) {
    const int quarter = static_cast<int>(std::lround(bar.angle / 1.57f));
    if (quarter == 1) {
      EXPECT_GT(bar.x, cat.x + 10);
    } else if (quarter == 2) {
      EXPECT_LT(bar.y, cat.y - 10);
    }
  }
  cats.Release();
}

// ---- fizzals ------------------------------------------------------------------------------

// Hittable only while more than half shown; one beam at 2 s along its own
// facing, harmless for its first second, then a lasting beam whose body
// stops the player's fire; the fizzal fades out and is gone by 5 s.
TEST_F(DrovainEnemyTest, AFizzalFadesInFiresItsBeamAlongItsFacingAndFadesOut) {
  EnginePtr<DrovainFizzal> fizzals = CreateDrovainFizzal();
  fizzals->Spawn(300, 200, 1.0f);
  const int start = tt::TimeMs();
  Step();
  EXPECT_EQ(Live("fizzal").at(0).kind, kCollideNone);
  while (tt::TimeMs() - start < 700) Step();
  EXPECT_EQ(Live("fizzal").at(0).kind, kCollideEnemyBody);
  while (Count("beam01_yellow") == 0) {
    ASSERT_LT(tt::TimeMs() - start, 2100);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - start, 2000);
  tt::SpriteView body = Live("beam01_yellow").at(0);
  EXPECT_EQ(body.x, 300);
  EXPECT_EQ(body.y, 200);
  EXPECT_NEAR(body.angle, 1.0f, 1e-6);  // the player is elsewhere
  EXPECT_EQ(body.kind, kCollideNone);
  EXPECT_EQ(body.Value(kPropDamage), 40);
  EXPECT_EQ(body.Value(kPropStatusEffect), kStatusNoShot);
  EXPECT_EQ(Live("beam02_yellow").at(0).Value(kPropStatusEffect), 0);
  const int fired = tt::TimeMs();
  while (tt::TimeMs() - fired < 1100) Step();
  body = Live("beam01_yellow").at(0);
  EXPECT_EQ(body.kind, kCollideEnemyBeam);
  EXPECT_EQ(body.scaleX, 50);
  EXPECT_EQ(Live("beam02_yellow").at(0).kind, kCollideEnemyBeam);
  // Fading out past half: no longer hittable; then gone, without jewels.
  while (tt::TimeMs() - start < 4700) Step();
  EXPECT_EQ(Live("fizzal").at(0).kind, kCollideNone);
  while (tt::TimeMs() - start < 5000) Step();
  EXPECT_EQ(Count("fizzal"), 0u);
  EXPECT_EQ(Count("jewel10"), 0u);
  EXPECT_EQ(Count("beam01_yellow"), 0u);  // narrowed away after 2 s
  fizzals.Release();
}

// A fizzal shot down before its beam fires none and leaves two jewel10.
TEST_F(DrovainEnemyTest, AFizzalShotDownEarlyFiresNothing) {
  EnginePtr<DrovainFizzal> fizzals = CreateDrovainFizzal();
  fizzals->Spawn(300, 200, 0);
  Step(60);
  KillAt(Live("fizzal").at(0));
  EXPECT_EQ(Count("fizzal"), 0u);
  EXPECT_EQ(Count("jewel10"), 2u);
  Step(100);
  EXPECT_EQ(Count("beam01_yellow"), 0u);
  fizzals.Release();
}

// ---- apples -------------------------------------------------------------------------------

// Five in a column; only the middle one fires, once, at 2 s: 11 directions
// (7 on easy), each a flat and a tall bullet that hang for 2 s and then
// spread, the flat ones faster across, the tall ones faster down.
TEST_P(DrovainDifficultyTest, OnlyTheMiddleAppleFiresAHangingDoubleRing) {
  g_difficulty = GetParam();
  const size_t directions = GetParam() == kDifficultyEasy ? 7 : 11;
  EnginePtr<DrovainApple> apples = CreateDrovainApple();
  apples->Spawn(500, -100, 1);
  std::vector<tt::SpriteView> column = Live("enemy_qz_apple");
  ASSERT_EQ(column.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(column[i].x, 500);
    EXPECT_EQ(column[i].y, -100 - 64 * static_cast<float>(i));
  }
  const int start = tt::TimeMs();
  while (Count("ammo3") == 0) {
    ASSERT_LT(tt::TimeMs() - start, 2100);
    Step();
  }
  EXPECT_GT(tt::TimeMs() - start, 2000);
  EXPECT_LE(tt::TimeMs() - start, 2016);
  // Fired from where it stood before this frame's step.
  const tt::SpriteView apple = Live("enemy_qz_apple").at(2);
  std::vector<tt::SpriteView> ring = Live("ammo3");
  ASSERT_EQ(ring.size(), 2 * directions);
  const tt::SpriteView middle = ring[0];
  EXPECT_NEAR(middle.x, apple.x, 5);
  EXPECT_NEAR(middle.y, apple.y, 5);
  for (const tt::SpriteView& shot : ring) {
    EXPECT_EQ(shot.x, middle.x);
    EXPECT_EQ(shot.y, middle.y);
    EXPECT_EQ(shot.frame, 2);
  }
  Step(120);  // 1.9 s: still hanging
  for (const tt::SpriteView& shot : Live("ammo3")) {
    EXPECT_EQ(shot.x, middle.x);
    EXPECT_EQ(shot.y, middle.y);
  }
  EXPECT_EQ(Count("ammo3"), 2 * directions);
  Step(30);  // about 0.4 s of flight
  ring = Live("ammo3");
  ASSERT_EQ(ring.size(), 2 * directions);
  // The direction k = 1 of each pair: the flat one went further across.
  const tt::SpriteView& flat = ring[2];
  const tt::SpriteView& tall = ring[3];
  EXPECT_NEAR(flat.angle, tall.angle, 1e-6);
  EXPECT_GT(std::abs(flat.x - middle.x), std::abs(tall.x - middle.x) * 2);
  EXPECT_GT(std::abs(tall.y - middle.y), std::abs(flat.y - middle.y) * 2);
  apples.Release();
}

// Formation 1 turns 400 px below its start and leaves left; formation 2
// stands at x − 400, mirrored, and leaves right; past the side they go.
TEST_F(DrovainEnemyTest, ApplesTurnAtTheirLineAndLeaveSideways) {
  EnginePtr<DrovainApple> apples = CreateDrovainApple();
  apples->Spawn(500, -100, 1);
  apples->Spawn(700, -100, 2);
  const tt::SpriteView second = Live("enemy_qz_apple").at(5);
  EXPECT_EQ(second.x, 300);
  EXPECT_EQ(second.Value(kPropLocal81), 300);
  Step(160);  // the last of each column has begun its turn
  std::vector<float> left, right;
  for (const tt::SpriteView& apple : Live("enemy_qz_apple")) {
    (apple.Value(kPropLocal80) == 1 ? left : right).push_back(apple.x);
    EXPECT_GE(apple.frame, 2);  // turned: frames 2 and 3
  }
  ASSERT_FALSE(left.empty());
  EXPECT_LT(*std::max_element(left.begin(), left.end()), 500);
  EXPECT_GT(*std::min_element(right.begin(), right.end()), 300);
  Step(300);
  EXPECT_EQ(Count("enemy_qz_apple"), 0u);
  apples.Release();
}

// ---- bzt rows ------------------------------------------------------------------------------

// Three looks 64 px apart trailing the leader; each halts from 3.11 s to
// 5 s and fires a ring at 4 s in its own look: 40 bullets, 25 on easy from
// the left only.
TEST_P(DrovainDifficultyTest, ABztRowHaltsAndFiresOneRingEach) {
  g_difficulty = GetParam();
  const bool easy = GetParam() == kDifficultyEasy;
  EnginePtr<DrovainBzt> bzts = CreateDrovainBzt();
  bzts->Spawn(-50, 300, 2);
  bzts->Spawn(850, 100, 3);
  const std::vector<std::string> looks = {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"};
  for (int i = 0; i < 3; ++i) {
    const std::vector<tt::SpriteView> members = Live(looks[static_cast<size_t>(i)]);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].x, -50 - 64 * static_cast<float>(i));
    EXPECT_EQ(members[1].x, 850 + 64 * static_cast<float>(i));
  }
  const int start = tt::TimeMs();
  while (tt::TimeMs() - start < 3200) Step();
  std::vector<float> halted;
  for (const std::string& look : looks) {
    for (const tt::SpriteView& m : Live(look)) halted.push_back(m.x + m.y);
  }
  while (tt::TimeMs() - start < 3990) Step();
  EXPECT_EQ(Count("enemy_bztsun_ammo"), 0u);
  size_t k = 0;
  for (const std::string& look : looks) {
    for (const tt::SpriteView& m : Live(look)) EXPECT_EQ(m.x + m.y, halted[k++]) << look;
  }
  while (tt::TimeMs() - start < 4030) Step();
  const std::vector<tt::SpriteView> rings = Live("enemy_bztsun_ammo");
  EXPECT_EQ(rings.size(), 3 * (easy ? 25u : 40u) + 3 * 40u);
  std::map<int, size_t> byLook;
  for (const tt::SpriteView& b : rings) byLook[b.frame] += 1;
  EXPECT_EQ(byLook[0], byLook[2]);
  EXPECT_EQ(byLook.size(), 3u);
  // The leader from the left has turned down past x 750; it leaves by the bottom.
  while (tt::TimeMs() - start < 5600) Step();
  const tt::SpriteView leader = Live("enemy_bztsun_1").at(0);
  EXPECT_GT(leader.x, 750);
  EXPECT_GT(leader.y, 300);
  Step(200);
  EXPECT_EQ(Count("enemy_bztsun_1"), 0u);
  bzts.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DrovainDifficultyTest,
                         ::testing::Values(kDifficultyStandard, kDifficultyEasy));

}  // namespace
}  // namespace stage_test
