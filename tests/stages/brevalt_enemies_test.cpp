// Stage brevalt's enemies and their bullets on the real engine: the singers
// and sailors (the kit's singer and fan-ball rows), the maid trios on the
// quarter-turn route with their burst-hang-aim arrows, the suit divers that
// dip below the bottom and climb back, and the companion mossalt with its
// smoke cheese and the coin-burst flag.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "stages/brevalt/brevalt_kinds.h"
#include "stages/brevalt/brevalt_maid_trio.h"
#include "stages/brevalt/brevalt_mossalt.h"
#include "stages/brevalt/brevalt_suit_diver.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class BrevaltDifficultyTest : public StageTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_difficulty = GetParam();
  }
  bool Easy() const { return GetParam() == kDifficultyEasy; }
};

std::string DifficultyName(const ::testing::TestParamInfo<int32_t>& info) {
  return info.param == kDifficultyEasy ? "easy" : "standard";
}

// ---- singers ----------------------------------------------------------------------

using BrevaltSingerTest = BrevaltDifficultyTest;

// 1500 ms straight in, then down at 45 degrees; a ring every 2000 ms on
// both difficulties, 20 notes or 12.
TEST_P(BrevaltSingerTest, RunsInForOneAndAHalfSecondsAndRingsEveryTwo) {
  EnginePtr<Singer> singers = CreateSinger(kBrevaltSinger);
  singers->Spawn(-50, 100, 0);
  Step(93);  // 1488 ms
  tt::SpriteView singer = Live("enemy_neko_singer").at(0);
  EXPECT_NEAR(singer.x, -50 + 250 * 0.016f * 93, 0.05f);
  EXPECT_FLOAT_EQ(singer.y, 100);
  EXPECT_EQ(singer.Value(kPropDropValue), 85);
  Step(10);
  singer = Live("enemy_neko_singer").at(0);
  EXPECT_NEAR(singer.y, 100 + 125 * 0.016f * 10, 0.05f);
  Step(125 - 103);  // 2000 ms: not yet
  EXPECT_EQ(Count("note_ammo"), 0u);
  Step();
  const std::vector<tt::SpriteView> ring = Live("note_ammo");
  ASSERT_EQ(ring.size(), Easy() ? 12u : 20u);
  for (const tt::SpriteView& note : ring) {
    EXPECT_EQ(note.Value(kPropDamage), 20);
    EXPECT_EQ(note.kind, kCollideEnemyShot);
  }
  EXPECT_EQ(ring[0].angle, 0);
  singers.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BrevaltSingerTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         DifficultyName);

// ---- sailors ----------------------------------------------------------------------

using BrevaltSailorTest = BrevaltDifficultyTest;

// From the left at 50 and the right at 750, fans of three 0.3 rad apart at
// 87, 126, 182 and 265 px/s toward the middle; out by its own side after 5 s.
TEST_P(BrevaltSailorTest, FiresFourFansOfThreeTowardTheMiddleThenLeavesByItsSide) {
  EnginePtr<FanBall> sailors = CreateFanBall(kBrevaltSailor);
  sailors->Spawn(50, -50, 0);
  sailors->Spawn(50, -50, 1);
  std::vector<tt::SpriteView> both = Live("enemy_neko_sailor");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].x, 50);
  EXPECT_EQ(both[0].Value(kPropDirection), 1);
  EXPECT_EQ(both[1].x, 750);
  EXPECT_EQ(both[1].Value(kPropDirection), 0);
  const int firstBurst = Easy() ? 188 : 126;  // the first frame past 3000 / 2000 ms
  Step(firstBurst - 1);
  EXPECT_EQ(Count("ammo"), 0u);
  EXPECT_NEAR(Live("enemy_neko_sailor").at(0).y, 50, 1.7f);
  Step();
  const std::vector<tt::SpriteView> bullets = Live("ammo");
  ASSERT_EQ(bullets.size(), 24u);
  const int speeds[4] = {87, 126, 182, 265};
  for (size_t k = 0; k < 24; ++k) {
    const tt::SpriteView& b = bullets[k];
    const bool left = k < 12;
    EXPECT_EQ(b.frame, 2);
    EXPECT_EQ(b.Value(kPropDamage), 15);
    EXPECT_EQ(b.Value(kPropShotSpeed), speeds[(k % 12) / 3]);
    EXPECT_GE(b.angle, left ? -0.31f : -1.88f);
    EXPECT_LE(b.angle, left ? 1.88f : 0.31f);
    if (k % 3 != 0) {
      EXPECT_NEAR(b.angle - bullets[k - 1].angle, 0.3f, 1e-5f);
    }
  }
  Step(313 - firstBurst + 40);  // 5648 ms: both gone past their own edges
  EXPECT_EQ(Count("enemy_neko_sailor"), 0u);
  sailors.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BrevaltSailorTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         DifficultyName);

// ---- maid trios -------------------------------------------------------------------

class BrevaltMaidTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    maids_ = CreateBrevaltMaidTrio();
  }
  void TearDown() override {
    maids_.Release();
    StageTest::TearDown();
  }
  EnginePtr<BrevaltMaidTrio> maids_;
};

struct MaidPathCase {
  int path;
  float x[3];
  float y[3];
  bool mirrored;
};

TEST_F(BrevaltMaidTest, EachPathPlacesItsThreeMaidsSixtyFourApart) {
  const MaidPathCase cases[] = {
      {1, {600, 600, 600}, {-50, -114, -178}, false},
      {2, {200, 200, 200}, {-50, -114, -178}, true},
      {3, {600, 600, 600}, {650, 714, 778}, false},
      {4, {200, 200, 200}, {650, 714, 778}, true},
  };
  for (const MaidPathCase& c : cases) {
    maids_->Spawn(600, -50, c.path);
    const std::vector<tt::SpriteView> all = Live("enemy_neko_maid");
    ASSERT_GE(all.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const tt::SpriteView& maid = all[all.size() - 3 + static_cast<size_t>(i)];
      EXPECT_EQ(maid.x, c.x[i]) << c.path;
      EXPECT_EQ(maid.y, c.y[i]) << c.path;
      EXPECT_EQ(maid.layer, 39);
      EXPECT_EQ(maid.Value(kPropHitPoints), 1000);
      EXPECT_EQ(maid.Value(kPropDamage), 25);
      EXPECT_EQ(maid.Value(kPropDropValue), 32);
    }
  }
}

// Path 1 from (600, −50): down to the line at 350, a quarter-turn arc to the
// left, then straight left until past the left edge.
TEST_F(BrevaltMaidTest, PathOneTurnsLeftPastItsLineAndLeavesSideways) {
  maids_->Spawn(600, -50, 1);
  Sprite* lead = Live("enemy_neko_maid").at(0).sprite;
  float lastX = 600;
  bool turned = false, gone = false;
  for (int frame = 0; frame < 400 && !gone; ++frame) {
    Step();
    gone = true;
    for (const tt::SpriteView& maid : Live("enemy_neko_maid")) {
      if (maid.sprite != lead) continue;
      gone = false;
      if (maid.y <= 350) {
        EXPECT_EQ(maid.x, 600);
      }
      if (maid.x < 600) turned = true;
      EXPECT_LE(maid.x, lastX);
      EXPECT_LE(maid.y, 600 + 5);
      lastX = maid.x;
    }
  }
  EXPECT_TRUE(turned);
  EXPECT_TRUE(gone);
  EXPECT_LT(lastX, 0);
}

// Each maid fires a fan of five at 2 s and another at 4 s, a direction drawn
// at random; the arrows burst 60 px out, hang, then aim at the player once.
TEST_F(BrevaltMaidTest, FansOfFiveBurstHangAndTurnOnceAtThePlayer) {
  g_playerX = 400;
  g_playerY = 900;
  maids_->Spawn(750, -500, 1);  // stays high enough to fire both fans in sight
  Step(125);  // 2000 ms: not yet
  EXPECT_EQ(Count("green_arrow_ammo"), 0u);
  Step();
  std::vector<tt::SpriteView> arrows = Live("green_arrow_ammo");
  ASSERT_EQ(arrows.size(), 15u);
  const int frames[5] = {2, 1, 0, 1, 0};
  const float offsets[5] = {0, 0.3f, 0.6f, -0.3f, -0.6f};
  for (size_t k = 0; k < 15; ++k) {
    EXPECT_EQ(arrows[k].frame, frames[k % 5]);
    EXPECT_NEAR(arrows[k].angle - arrows[k - k % 5].angle, offsets[k % 5], 1e-5f);
    EXPECT_EQ(arrows[k].scaleX, 70);
    EXPECT_EQ(arrows[k].Value(kPropDamage), 20);
  }
  const float x0 = arrows[0].x, y0 = arrows[0].y, a0 = arrows[0].angle;
  Step(7);  // 112 ms: burst over, about 60 px out along its angle
  arrows = Live("green_arrow_ammo");
  const float out = std::hypot(arrows[0].x - x0, arrows[0].y - y0);
  EXPECT_NEAR(out, 600 * 0.016f * 7, 600 * 0.016f + 0.01f);
  const float hx = arrows[0].x, hy = arrows[0].y;
  Step(50);  // 912 ms: still hanging
  arrows = Live("green_arrow_ammo");
  EXPECT_EQ(arrows[0].x, hx);
  EXPECT_EQ(arrows[0].y, hy);
  EXPECT_EQ(arrows[0].angle, a0);
  Step(7);  // past 1000 ms: turned at the player, drifting at 100 px/s
  arrows = Live("green_arrow_ammo");
  const float aim = std::atan((hx - 400) / (hy - 900));
  EXPECT_NEAR(arrows[0].angle, aim, 1e-4f);
  g_playerX = 0;  // it turns once only
  Step(10);
  EXPECT_NEAR(Live("green_arrow_ammo").at(0).angle, aim, 1e-4f);
  Step(125);  // 4000 ms past the spawn and more: the second fans
  size_t fresh = 0;
  for (const tt::SpriteView& arrow : Live("green_arrow_ammo")) fresh += arrow.angle == arrows[0].angle ? 0 : 1;
  EXPECT_GE(fresh, 15u);
}

// ---- suit divers ------------------------------------------------------------------

using BrevaltDiverTest = BrevaltDifficultyTest;

// Pairs mirrored about the vertical at ±y/100, every 500 ms (800 on easy).
TEST_P(BrevaltDiverTest, FiresMirroredBeamPairsByItsHeight) {
  EnginePtr<BrevaltSuitDiver> divers = CreateBrevaltSuitDiver();
  divers->Spawn(400, -50);
  const int first = Easy() ? 51 : 32;  // the first frame past 800 / 500 ms
  Step(first - 1);
  EXPECT_EQ(Count("blue_line_beam"), 0u);
  Step();
  const std::vector<tt::SpriteView> pair = Live("blue_line_beam");
  ASSERT_EQ(pair.size(), 2u);
  const float y = Live("enemy_neko_suit").at(0).y;
  EXPECT_NEAR(pair[0].angle, y / 100, 1e-5f);
  EXPECT_NEAR(pair[1].angle, -y / 100, 1e-5f);
  for (const tt::SpriteView& beam : pair) {
    EXPECT_EQ(beam.kind, kCollideEnemyBeam);
    EXPECT_EQ(beam.Value(kPropDamage), 30);
    EXPECT_EQ(beam.scaleX, 100);
    EXPECT_EQ(beam.scaleY, 80);
    EXPECT_EQ(beam.anchor, 1);
    EXPECT_EQ(beam.Value(kPropStatusEffect), 0);
  }
  Step(first - 1);
  EXPECT_EQ(Count("blue_line_beam"), 2u);
  Step();
  EXPECT_EQ(Count("blue_line_beam"), 4u);
  divers.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BrevaltDiverTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         DifficultyName);

// It slows only below y 200, dips below the bottom edge, climbs back and is
// removed only over the top, once older than 3 s.
TEST_F(StageTest, SuitDiverDipsBelowTheBottomAndClimbsOutAtTheTop) {
  EnginePtr<BrevaltSuitDiver> divers = CreateBrevaltSuitDiver();
  divers->Spawn(400, -50);
  float deepest = -50;
  int frames = 0;
  while (Count("enemy_neko_suit") > 0 && frames < 600) {
    Step();
    ++frames;
    if (Count("enemy_neko_suit") == 0) break;
    const tt::SpriteView diver = Live("enemy_neko_suit").at(0);
    if (diver.y <= 200 && frames * 16 < 2500) {
      EXPECT_EQ(diver.Value(kPropShotSpeed), 2000);
    }
    deepest = std::max(deepest, diver.y);
  }
  EXPECT_GT(deepest, 600);  // below the bottom, and still in play
  EXPECT_LT(deepest, 700);
  EXPECT_NEAR(frames * 16, 5100, 200);
  divers.Release();
}

TEST_F(StageTest, SuitDiverBeamsFlyOnThroughThePlayersCore) {
  EnginePtr<KitShot> beams = CreateKitShot(kBrevaltBlueLineShot);
  beams->Spawn(400, 300, 0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  Step(3);
  EXPECT_EQ(Count("blue_line_beam"), 1u);
  EXPECT_NEAR(Live("blue_line_beam").at(0).y, 300 + 280 * 0.016f * 3, 0.01f);
  beams.Release();
}

// ---- the mossalt and its smoke cheese ---------------------------------------------

class BrevaltMossaltTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_brevaltCoinBurst = 0;
    mossalts_ = CreateBrevaltMossalt();
  }
  void TearDown() override {
    mossalts_.Release();
    g_brevaltCoinBurst = 0;
    StageTest::TearDown();
  }
  EnginePtr<BrevaltMossalt> mossalts_;
};

TEST_F(BrevaltMossaltTest, WalksInFromEitherSideThrowsOneCheeseTowardTheMiddleAndWalksBack) {
  for (int i = 0; i < 40; ++i) mossalts_->Spawn(-50, 200);
  std::set<float> starts;
  for (const tt::SpriteView& m : Live("enemy_mossalt")) {
    starts.insert(m.x);
    EXPECT_EQ(m.Value(kPropDirection), m.x == -50 ? 1 : 0);
    EXPECT_EQ(m.Value(kPropHitPoints), 1500);
    EXPECT_EQ(m.Value(kPropDropValue), 9);
  }
  EXPECT_EQ(starts, (std::set<float>{-50, 850}));
  Step(100);  // 1600 ms: standing at 200 or 600
  for (const tt::SpriteView& m : Live("enemy_mossalt")) {
    EXPECT_NEAR(m.x, m.Value(kPropDirection) == 1 ? 200 : 600, 3.3f);
    EXPECT_EQ(m.frame, 0);
  }
  EXPECT_EQ(Count("smoke_cheese"), 0u);
  Step(26);  // 2016 ms: each throws one, toward the middle
  EXPECT_EQ(Count("smoke_cheese"), 40u);
  for (const tt::SpriteView& m : Live("enemy_mossalt")) EXPECT_EQ(m.frame, 1);
  Step(30);
  for (const tt::SpriteView& c : Live("smoke_cheese")) {
    EXPECT_EQ(c.kind, kCollideEnemyBody);
    EXPECT_EQ(c.Value(kPropHitPoints), 3000);
    EXPECT_EQ(c.layer, 60);
    if (c.Value(kPropDirection) == 1) {
      EXPECT_GT(c.x, 200);
    } else {
      EXPECT_LT(c.x, 600);
    }
  }
  EXPECT_EQ(Count("smoke_cheese"), 40u);  // still one each
  Step(120);  // past 4000 ms: turned round and walking out
  for (const tt::SpriteView& m : Live("enemy_mossalt")) {
    EXPECT_EQ(m.frame, 0);
    if (m.Value(kPropDirection) == 1) {
      EXPECT_LT(m.x, 200);
    } else {
      EXPECT_GT(m.x, 600);
    }
  }
  Step(120);
  EXPECT_EQ(Count("enemy_mossalt"), 0u);
}

// A cheese still flying at 2800 ms bursts and raises the flag; one shot down
// first explodes, leaves nothing and raises nothing.
TEST_F(BrevaltMossaltTest, ACheeseBurstsAtTwoPointEightSecondsUnlessShotDownFirst) {
  EnginePtr<BrevaltCheeseShot> cheeses = CreateBrevaltCheeseShot();
  cheeses->Spawn(400, 300, 0);
  Live("smoke_cheese").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  const tt::SpriteView cheese = Live("smoke_cheese").at(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, cheese.x, cheese.y, 10);
  Step(2);
  EXPECT_EQ(Count("smoke_cheese"), 0u);
  Step(200);
  EXPECT_EQ(g_brevaltCoinBurst, 0);
  EXPECT_EQ(Count("jewel1"), 0u);

  cheeses->Spawn(400, 300, 1);
  Step(174);  // 2784 ms
  EXPECT_EQ(g_brevaltCoinBurst, 0);
  const tt::SpriteView flying = Live("smoke_cheese").at(0);
  EXPECT_NEAR(flying.y, 300 - 17, 3);
  EXPECT_NEAR(flying.x, 400 + 194, 6);
  Step(2);
  EXPECT_EQ(Count("smoke_cheese"), 0u);
  EXPECT_EQ(g_brevaltCoinBurst, 1);
  bool burst = false;
  for (const tt::EmitterView& e : tt::Emitters()) burst = burst || e.effect == "smoke_cheese_fxs";
  EXPECT_TRUE(burst);
  cheeses.Release();
}

TEST_F(BrevaltMossaltTest, ADeadMossaltLeavesNineOnePointJewelsAndNoItem) {
  g_playerCharacter = kCharComposer;
  mossalts_->Spawn(-50, 200);
  Step(100);  // standing in sight, where its jewels stay
  const tt::SpriteView m = Live("enemy_mossalt").at(0);
  m.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, m.x, m.y, 10);
  Step(2);
  EXPECT_EQ(Count("enemy_mossalt"), 0u);
  EXPECT_EQ(Count("jewel1"), 9u);
  EXPECT_EQ(Count("drop_item"), 0u);
}

}  // namespace
}  // namespace stage_test
