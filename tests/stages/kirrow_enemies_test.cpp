// Stage kirrow's enemies and the pellaflow on the real engine: the curse's
// loop and its 59 hanging arrows, the walls' sides and curving sprays, the
// neko's five quickening fans, the apples' three ring bursts, the clown's
// crossing fans, and the pellaflow's one burst into pellets and a pillar.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "players/player_globals.h"
#include "stages/kirrow/kirrow_boss_shots.h"
#include "stages/kirrow/kirrow_enemies.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class KirrowEnemiesTest : public PlayerWaitsTest<550> {
 protected:
  // The bullets of `image` not seen before, known by their spawn time and
  // sprite (a sprite's place may serve a later bullet).
  static std::vector<tt::SpriteView> NewlyFired(const std::string& image, std::map<int, std::set<Sprite*>>& fired) {
    std::vector<tt::SpriteView> fresh;
    for (const tt::SpriteView& view : Live(image)) {
      if (fired[view.Value(kPropSpawnTime)].insert(view.sprite).second) fresh.push_back(view);
    }
    return fresh;
  }
  // Runs `ms` of frames, keeping every bullet of `image` fired meanwhile.
  static std::vector<tt::SpriteView> SeenDuring(const std::string& image, int ms) {
    std::vector<tt::SpriteView> seen;
    std::map<int, std::set<Sprite*>> fired;
    const int start = tt::TimeMs();
    while (tt::TimeMs() - start < ms) {
      Step();
      for (const tt::SpriteView& view : NewlyFired(image, fired)) seen.push_back(view);
    }
    return seen;
  }
};

class KirrowDifficultyTest : public OnEachDifficulty<KirrowEnemiesTest> {};

INSTANTIATE_TEST_SUITE_P(Difficulties, KirrowDifficultyTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- curse --------------------------------------------------------------------------

// From either edge: in to the middle, one loop hanging below it, out at the
// far edge; 59 arrows between 1.62 and 8.69 s, each still for a second and
// then flying at the player, weakening her.
TEST_F(KirrowEnemiesTest, ACurseLoopsThroughTheMiddleAndDrops59Arrows) {
  for (const int direction : {1, 0}) {
    EnginePtr<KirrowCurseEnemy> curses = CreateKirrowCurseEnemy();
    const int start = tt::TimeMs();
    curses->Spawn(direction == 1 ? -100 : 900, 200, direction);
    std::set<int> arrows;
    int firstArrow = 0, lastArrow = 0;
    float lowest = 200;
    bool gone = false;
    while (tt::TimeMs() - start < 12000 && !gone) {
      Step();
      for (const tt::SpriteView& arrow : Live("arrow_ammo")) {
        // At most one arrow a frame: its time names it.
        if (!arrows.insert(arrow.Value(kPropSpawnTime)).second) continue;
        lastArrow = tt::TimeMs() - start;
        if (firstArrow == 0) firstArrow = lastArrow;
        EXPECT_EQ(arrow.Value(kPropStatusEffect), kStatusWeak);
        EXPECT_EQ(arrow.Value(kPropDamage), 15);
      }
      if (Count("enemy_qz_curse") == 0) {
        gone = true;
      } else {
        lowest = std::max(lowest, Live("enemy_qz_curse").at(0).y);
      }
    }
    EXPECT_TRUE(gone) << direction;
    EXPECT_EQ(arrows.size(), 59u) << direction;
    EXPECT_GT(firstArrow, 1620);
    EXPECT_LT(firstArrow, 1730);
    EXPECT_GT(lastArrow, 8580);
    EXPECT_LT(lastArrow, 8690);
    // The ellipse hangs about 167 px below the line it began on.
    EXPECT_NEAR(lowest, 200 + 2 * 100 / (1000 * 0.0012), 8) << direction;
    EXPECT_EQ(Count("jewel10"), 0u);
    curses.Release();
    for (const tt::SpriteView& arrow : Live("arrow_ammo")) arrow.sprite->Dispose();
    Step();
  }
}

TEST_F(KirrowEnemiesTest, CurseArrowsHangASecondThenFlyAtThePlayer) {
  EnginePtr<KirrowCurseEnemy> curses = CreateKirrowCurseEnemy();
  curses->Spawn(-100, 100, 1);
  while (Count("arrow_ammo") == 0) Step();
  const tt::SpriteView dropped = Live("arrow_ammo").at(0);
  Step(60);
  EXPECT_EQ(Live("arrow_ammo").at(0).x, dropped.x);
  EXPECT_EQ(Live("arrow_ammo").at(0).y, dropped.y);
  g_playerX = dropped.x + 300;
  g_playerY = dropped.y + 300;
  Step(5);
  const tt::SpriteView flying = Live("arrow_ammo").at(0);
  EXPECT_NEAR(flying.angle, std::atan(-300.0f / -300.0f), 1e-3);
  EXPECT_GT(flying.x, dropped.x);
  EXPECT_GT(flying.y, dropped.y);
  curses.Release();
}

// ---- wall ---------------------------------------------------------------------------

// Variant 0 comes in on the left to x 8, variant 1 on the right, mirrored, to
// x 792; no bullet before 2000 ms; the spray leaves the inner face in a
// quarter circle (0 pointing up) and bends clockwise; out after 5000 ms.
TEST_P(KirrowDifficultyTest, WallsStandAtTheirEdgeAndSprayIntoTheScreen) {
  EnginePtr<KirrowWallEnemy> walls = CreateKirrowWallEnemy();
  const int start = tt::TimeMs();
  walls->Spawn(-100, 150, 0);
  walls->Spawn(-100, 400, 1);
  int fired = 0;
  std::map<int, std::set<Sprite*>> seen;
  while (tt::TimeMs() - start < 5200) {
    Step();
    for (const tt::SpriteView& bullet : NewlyFired("ammo", seen)) {
      ++fired;
      EXPECT_GT(tt::TimeMs() - start, 2000);
      EXPECT_EQ(bullet.Value(kPropDamage), 30);
      const bool fromLeft = bullet.y < 300;
      // Spawned and moved one frame, turning 0.0032 rad.
      EXPECT_GE(bullet.angle, (fromLeft ? 1.57f : 3.14f) - 0.01f);
      EXPECT_LE(bullet.angle, (fromLeft ? 3.14f : 4.71f) + 0.01f);
    }
    if (tt::TimeMs() - start > 3000 && tt::TimeMs() - start < 4000) {
      const std::vector<tt::SpriteView> wall = Live("enemy_bzt_wall");
      ASSERT_EQ(wall.size(), 2u);
      EXPECT_EQ(wall[0].x, 8);
      EXPECT_EQ(wall[1].x, 792);
      EXPECT_EQ(wall[0].frame, 1);
    }
  }
  // Two walls firing for three seconds, every 96 ms (176 ms on easy) at 16-ms frames.
  const int each = 3000 / (GetParam() == kDifficultyStandard ? 96 : 176);
  EXPECT_NEAR(fired, 2 * each, 4);
  Step(150);
  EXPECT_EQ(Count("enemy_bzt_wall"), 0u);
  EXPECT_EQ(Count("jewel100"), 0u);
  walls.Release();
}

TEST_F(KirrowEnemiesTest, AWallBulletCurvesClockwise) {
  EnginePtr<KirrowWallEnemy> walls = CreateKirrowWallEnemy();
  walls->Spawn(8, 300, 0);
  while (Count("ammo") == 0) Step();
  const tt::SpriteView shot = Live("ammo").at(0);
  Step(62);
  for (const tt::SpriteView& later : Live("ammo")) {
    if (later.sprite != shot.sprite) continue;
    EXPECT_NEAR(later.angle - shot.angle, 0.2 * 62 * 0.016, 0.002);
    EXPECT_NEAR(std::hypot(later.x - shot.x, later.y - shot.y), 120 * 62 * 0.016, 3);
  }
  walls.Release();
}

// ---- neko ---------------------------------------------------------------------------

// It stops at a line 50 to 99 px down, fires five fans of four at 100 to 220
// px/s spread ±0.15 and ±0.35 about straight down, then falls on and leaves.
TEST_P(KirrowDifficultyTest, ANekoHangsAndFiresFiveQuickeningFans) {
  EnginePtr<KirrowNekoEnemy> nekos = CreateKirrowNekoEnemy();
  nekos->Spawn(400, -100, 0);
  std::vector<tt::SpriteView> bullets;
  std::map<int, std::set<Sprite*>> seen;
  std::set<int> fanTimes;
  float stop = 0;
  for (int i = 0; i < 400 && Count("enemy_qz_neko") > 0; ++i) {
    Step();
    for (const tt::SpriteView& bullet : NewlyFired("rect_ammo", seen)) {
      bullets.push_back(bullet);
      fanTimes.insert(tt::TimeMs());
      if (stop == 0) stop = Live("enemy_qz_neko").at(0).y;
    }
  }
  ASSERT_EQ(bullets.size(), 20u);
  EXPECT_GE(stop, 50);
  EXPECT_LT(stop, 100 + 4);
  std::multiset<int> speeds;
  for (const tt::SpriteView& bullet : bullets) {
    speeds.insert(bullet.Value(kPropShotSpeed));
    EXPECT_NEAR(std::fabs(bullet.angle), bullet.angle > 0.25f || bullet.angle < -0.25f ? 0.35 : 0.15, 1e-4);
  }
  for (int speed : {100, 130, 160, 190, 220}) EXPECT_EQ(speeds.count(speed), 4u) << speed;
  ASSERT_EQ(fanTimes.size(), 5u);
  const int gap = GetParam() == kDifficultyStandard ? 160 : 256;
  EXPECT_EQ(*fanTimes.rbegin() - *fanTimes.begin(), 4 * gap);
  EXPECT_EQ(Count("enemy_qz_neko"), 0u);
  nekos.Release();
}

// ---- apple --------------------------------------------------------------------------

// Five apples 64 px apart; 2000 ms after the spawn the three middle ones each
// burst once into 15 bullets (9 on easy) of their own look.
TEST_P(KirrowDifficultyTest, AnAppleFileBurstsFromItsThreeMiddleApples) {
  EnginePtr<KirrowAppleEnemy> apples = CreateKirrowAppleEnemy();
  apples->Spawn(600, -100, 1);
  const std::vector<tt::SpriteView> file = Live("enemy_qz_apple");
  ASSERT_EQ(file.size(), 5u);
  for (size_t i = 0; i < file.size(); ++i) EXPECT_EQ(file[i].y, -100 - 64 * static_cast<float>(i));
  const std::vector<tt::SpriteView> bullets = SeenDuring("ammo", 2600);
  const int per = GetParam() == kDifficultyStandard ? 15 : 9;
  ASSERT_EQ(bullets.size(), static_cast<size_t>(3 * per));
  int looks[3] = {};
  for (const tt::SpriteView& bullet : bullets) {
    ASSERT_GE(bullet.frame, 0);
    ASSERT_LE(bullet.frame, 2);
    ++looks[bullet.frame];
  }
  for (int look : looks) EXPECT_EQ(look, per);
  apples.Release();
}

// A bullet flies out 72 px in 200 ms, stands until 500 ms, then drifts at 90 px/s.
TEST_F(KirrowEnemiesTest, AppleBulletsBurstHangAndDrift) {
  EnginePtr<KirrowAppleEnemy> apples = CreateKirrowAppleEnemy();
  apples->Spawn(600, -100, 1);
  while (Count("ammo") == 0) Step();
  const tt::SpriteView first = Live("ammo").at(0);
  auto now = [&first] {
    for (const tt::SpriteView& view : Live("ammo")) {
      if (view.sprite == first.sprite) return view;
    }
    ADD_FAILURE() << "the bullet has gone";
    return first;
  };
  Step(18);  // to about 300 ms
  const tt::SpriteView still = now();
  Step(6);
  EXPECT_NEAR(now().x, still.x, 1e-3);
  EXPECT_NEAR(now().y, still.y, 1e-3);
  EXPECT_NEAR(std::hypot(still.x - first.x, still.y - first.y), 72 - 360 * 0.016, 6);
  Step(40);
  const tt::SpriteView drifting = now();
  EXPECT_GT(std::hypot(drifting.x - still.x, drifting.y - still.y), 20);
  apples.Release();
}

// ---- clown --------------------------------------------------------------------------

// It sinks at 100 px/s and every 500 ms (1000 on easy) fires two crossing fans
// of eight from guns 20 px either side; it goes past y 650 without drops.
TEST_P(KirrowDifficultyTest, AClownSinksFiringCrossingFans) {
  EnginePtr<KirrowClownEnemy> clowns = CreateKirrowClownEnemy();
  clowns->Spawn(400, -100);
  // Bullets by the time they were fired.
  std::map<int, std::set<Sprite*>> volleys;
  for (int i = 0; i < 600 && Count("enemy_qz_clown") > 0; ++i) {
    Step();
    for (const tt::SpriteView& bullet : Live("ammo3")) {
      volleys[bullet.Value(kPropSpawnTime)].insert(bullet.sprite);
      EXPECT_EQ(bullet.Value(kPropDamage), 40);
    }
    if (Count("enemy_qz_clown") > 0) {
      EXPECT_LE(Live("enemy_qz_clown").at(0).screenY, 650 + 2);
    }
  }
  EXPECT_EQ(Count("enemy_qz_clown"), 0u);
  ASSERT_GE(volleys.size(), 2u);
  for (const auto& [time, bullets] : volleys) EXPECT_EQ(bullets.size(), 16u) << time;
  const int gap = std::next(volleys.begin())->first - volleys.begin()->first;
  EXPECT_EQ(gap, GetParam() == kDifficultyStandard ? 512 : 1008);
  EXPECT_EQ(Count("jewel100"), 0u);
  clowns.Release();
}

// ---- pellaflow --------------------------------------------------------------------

// Near the bottom it bursts once: a pillar that runs up to y 0 and seven
// upward pellets that reverse the player's controls; it flies on unspent.
// The pillar narrows away from 4000 ms on.
TEST_F(KirrowEnemiesTest, APellaflowBurstsOnceIntoPelletsAndAPillar) {
  EnginePtr<KirrowPellaflowShot> shots = CreateKirrowPellaflowShot();
  shots->Spawn(300, 560, 0);
  Step(10);
  ASSERT_EQ(Count("pellaflow2"), 1u);
  const std::vector<tt::SpriteView> pellets = Live("ammo3");
  ASSERT_EQ(pellets.size(), 7u);
  for (const tt::SpriteView& pellet : pellets) {
    EXPECT_EQ(pellet.Value(kPropStatusEffect), kStatusReverse);
    EXPECT_EQ(pellet.Value(kPropShotSpeed), 70);
    EXPECT_LT(std::cos(pellet.angle), 0.01);
  }
  EXPECT_EQ(Live("pellaflow2").at(0).anchor, 1);
  EXPECT_EQ(Live("pellaflow2").at(0).kind, kCollideEnemyBeam);
  Step(150);
  EXPECT_EQ(Count("pellaflow"), 0u);
  ASSERT_EQ(Count("pellaflow2"), 1u);
  EXPECT_EQ(Live("pellaflow2").at(0).y, 0);
  EXPECT_EQ(Live("pellaflow2").at(0).scaleX, 100);
  Step(105);  // past 4000 ms
  ASSERT_EQ(Count("pellaflow2"), 1u);
  EXPECT_LT(Live("pellaflow2").at(0).scaleX, 100);
  Step(20);
  EXPECT_EQ(Count("pellaflow2"), 0u);
  shots.Release();
}

// Flying up, it bursts at the top edge: a pillar standing on its foot that
// runs down to y 600, pellets downward. A touch sounds and leaves it.
TEST_F(KirrowEnemiesTest, AnUpwardPellaflowBurstsAtTheTop) {
  EnginePtr<KirrowPellaflowShot> shots = CreateKirrowPellaflowShot();
  shots->Spawn(300, 60, 3.14f);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 300, 60, 0);
  Step(20);
  EXPECT_EQ(Count("pellaflow"), 1u);
  ASSERT_EQ(Count("pellaflow2"), 1u);
  EXPECT_EQ(Live("pellaflow2").at(0).anchor, 5);
  for (const tt::SpriteView& pellet : Live("ammo3")) EXPECT_GT(std::cos(pellet.angle), -0.01);
  Step(140);
  EXPECT_EQ(Live("pellaflow2").at(0).y, 600);
  shots.Release();
}

}  // namespace
}  // namespace stage_test
