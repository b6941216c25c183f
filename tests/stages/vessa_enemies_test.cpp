// Stage vessa's cat troupes, surfers, balls and beamers with their bullets
// and beams on the real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "stages/stage_fixture.h"
#include "stages/vessa/vessa_ball.h"
#include "stages/vessa/vessa_kinds.h"
#include "stages/vessa/vessa_beamer.h"
#include "stages/vessa/vessa_cat_troupe.h"
#include "stages/vessa/vessa_surfer.h"

namespace stage_test {
namespace {

// ---- cat troupes ------------------------------------------------------------------

struct TroupeCase {
  const char* name;
  float x;
  // Zero heads right and one heads left, going by the two cases below; the followers then trail on
  // the side given by step's sign.
  int direction;
  float step;   // x offset of each following cat
  int turnX;    // the troupe's turn point
};

// Names each instantiation after the case in gtest's output instead of a byte dump of the struct.
void PrintTo(const TroupeCase& c, std::ostream* os) { *os << c.name; }

class VessaCatTroupeTest : public StageTest, public ::testing::WithParamInterface<TroupeCase> {
 protected:
  // The StageTest engine must be up before the controller is created.
  void SetUp() override {
    StageTest::SetUp();
    cats_ = CreateVessaCatTroupeEnemy();
  }
  // The controller is released before StageTest::TearDown, so it goes while the engine it was made
  // on still runs.
  void TearDown() override {
    cats_.Release();
    StageTest::TearDown();
  }
  EnginePtr<VessaCatTroupeEnemy> cats_;
};

TEST_P(VessaCatTroupeTest, WalksInLoopsDownAndWalksBackOutOneLevelLower) {
  const TroupeCase& c = GetParam();
  // Spawning once brings all five cats: the leader at c.x and four followers behind it.
  cats_->Spawn(c.x, 100, c.direction);
  const char* looks[] = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor",
                         "enemy_neko_maid"};
  for (int i = 0; i < 5; ++i) {
    const tt::SpriteView cat = Live(looks[i]).at(0);
    // For headingRight the cats stand at 100, 36, -28, -92 and -156; only the leader (i == 0) has
    // kPropLocal82 set to 1.
    EXPECT_EQ(cat.x, c.x + c.step * static_cast<float>(i));
    EXPECT_EQ(cat.layer, 39);
    EXPECT_EQ(cat.Value(kPropLocal81), c.turnX);
    EXPECT_EQ(cat.Value(kPropLocal82), i == 0 ? 1 : 0);
    EXPECT_EQ(cat.Value(kPropHitPoints), 1500);
    EXPECT_EQ(cat.Value(kPropDropValue), 35);
    EXPECT_EQ(cat.kind, kCollideEnemyBody);
  }
  // Six frames of 16 ms give 96 ms, and the next frame, at 112 ms, is the first one past the
  // leader's fire delay.
  Step(6);  // 96 ms: no volley yet
  EXPECT_EQ(Count("arc_ammo"), 0u);
  Step();  // 112 ms: the leader's first pair, level with it
  std::vector<tt::SpriteView> pair = Live("arc_ammo");
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_NEAR(pair[0].angle, 1.57f, 1e-5f);
  EXPECT_NEAR(pair[1].angle, -1.57f, 1e-5f);
  EXPECT_EQ(pair[0].scaleX, 70);
  EXPECT_EQ(pair[0].Value(kPropDamage), 30);

  // The leader loops once at the turn point and heads back below y 300.
  float lowest = 0;
  int frames = 0;
  // The 1000-frame guard stops a leader that never leaves from hanging the test; lowest records
  // the deepest y of its loop.
  while (Count("enemy_neko_smoker") == 1 && frames < 1000) {
    const tt::SpriteView leader = Live("enemy_neko_smoker").at(0);
    lowest = std::max(lowest, leader.y);
    if (leader.Value(kPropLocal62) == 0) {
      EXPECT_GT(leader.screenY, 300);
      // Walking out level: one frame later only x has changed.
      Step();
      if (Count("enemy_neko_smoker") == 1) {
        EXPECT_EQ(Live("enemy_neko_smoker").at(0).y, leader.y);
      }
      break;
    }
    Step();
    ++frames;
  }
  // With 2 * 250 / 1.2 ≈ 416.7, the lowest point should be near 516.7, within 12 px.
  EXPECT_NEAR(lowest, 100 + 2 * 250 / 1.2f, 12);
  // Forty-nine pairs at most, all from the leader.
  Step(400);
  // A cap of 98 bullets is 49 pairs of two.
  EXPECT_LE(Count("arc_ammo"), 98u);
  EXPECT_EQ(Count("enemy_neko_smoker"), 0u) << "the leader walked out";
}

INSTANTIATE_TEST_SUITE_P(Directions, VessaCatTroupeTest,
                         ::testing::Values(TroupeCase{"headingRight", 100, 0, -64, 350},
                                           TroupeCase{"headingLeft", 700, 1, 64, 450}));

// 125 frames of 16 ms is exactly 2000 ms, the end of the hang, so the bullets have not moved yet.
TEST_F(StageTest, ArcBulletsHangTwoSecondsThenDriftApart) {
  EnginePtr<KitShot> shots = CreateKitShot(kVessaArcShot);
  shots->Spawn(400, 300, 1.57f);
  shots->Spawn(400, 300, -1.57f);
  Step(125);  // 2000 ms
  std::vector<tt::SpriteView> pair = Live("arc_ammo");
  EXPECT_EQ(pair[0].x, 400);
  EXPECT_EQ(pair[0].frame, 0);
  // Over 63 frames at 50 px/s each bullet drifts 50.4 px, the 1.57 one toward +x and its twin
  // toward -x, with y unchanged.
  Step(63);  // about a second of drift at 50 px/s
  pair = Live("arc_ammo");
  EXPECT_EQ(pair[0].frame, 1);
  EXPECT_NEAR(pair[0].x, 400 + 50 * 0.016f * 63, 0.5f);
  EXPECT_NEAR(pair[1].x, 400 - 50 * 0.016f * 63, 0.5f);
  EXPECT_NEAR(pair[0].y, 300, 0.1f);
  shots.Release();
}

// The leader starts at 0 hit points, so the first player shot that touches it kills it.
TEST_F(StageTest, AKilledLeaderLeavesItsTroupeSilent) {
  EnginePtr<VessaCatTroupeEnemy> cats = CreateVessaCatTroupeEnemy();
  cats->Spawn(400, 100, 0);
  Live("enemy_neko_smoker").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 100, 1);
  Step();
  EXPECT_EQ(Count("enemy_neko_smoker"), 0u);
  // Three tens and five ones make 35, the drop value set at spawn.
  EXPECT_EQ(Count("jewel10"), 3u);
  EXPECT_EQ(Count("jewel1"), 5u);
  shot->Dispose();
  // A hundred frames is well past the 112 ms volley, and no follower fires in the leader's place.
  Step(100);
  EXPECT_EQ(Count("arc_ammo"), 0u);
  cats.Release();
}

// ---- surfers ----------------------------------------------------------------------

struct SurferCase {
  const char* name;
  int side;
  int32_t difficulty;
  float startX;
  float direction;  // +1 right, −1 left
  int firstShotFrame;
};

void PrintTo(const SurferCase& c, std::ostream* os) { *os << c.name; }

class VessaSurferTest : public StageTest, public ::testing::WithParamInterface<SurferCase> {};

TEST_P(VessaSurferTest, CrossesTheScreenScatteringShotsWithRipples) {
  const SurferCase& c = GetParam();
  g_difficulty = c.difficulty;
  EnginePtr<VessaSurferEnemy> surfers = CreateVessaSurferEnemy();
  // The x passed here is not kept: the side alone puts the surfer at -100 or 900, as startX
  // checks.
  surfers->Spawn(-100, 300, c.side);
  tt::SpriteView surfer = Live("enemy_neko_surfing").at(0);
  EXPECT_EQ(surfer.x, c.startX);
  EXPECT_EQ(surfer.Value(kPropDirection), c.direction > 0 ? 1 : 0);
  EXPECT_EQ(surfer.Value(kPropHitPoints), 2500);
  EXPECT_EQ(surfer.Value(kPropDamage), 66);
  Step(c.firstShotFrame - 1);
  EXPECT_EQ(Count("ammo"), 0u);
  Step();
  const tt::SpriteView bullet = Live("ammo").at(0);
  surfer = Live("enemy_neko_surfing").at(0);
  // On leftStandard, 250 px/s for 10 frames moves the surfer 40 px, to -60, so it fires while
  // still off screen.
  EXPECT_NEAR(surfer.x, c.startX + c.direction * 250 * 0.016f * static_cast<float>(c.firstShotFrame), 0.05f);
  EXPECT_EQ(bullet.x, surfer.x);
  EXPECT_EQ(bullet.y, 300);
  EXPECT_EQ(bullet.frame, 2);
  EXPECT_EQ(bullet.scaleX, 60);
  EXPECT_EQ(bullet.kind, kCollideEnemyShot);
  size_t ripples = 0;
  // Only the first shot has been fired, so exactly one ripple emitter is expected.
  for (const tt::EmitterView& e : tt::Emitters()) ripples += e.effect == "ripple" ? 1 : 0;
  EXPECT_EQ(ripples, 1u);
  // It goes once past its line 50 px beyond the far edge, firing from just
  // outside on its way there.
  float lastX = 0;
  // At 250 px/s the surfer moves 4 px a frame, so lastX, its x on the frame before removal, lands
  // within 4 px short of the line at 850 or -50.
  for (int guard = 0; guard < 300 && Count("enemy_neko_surfing") == 1; ++guard) {
    lastX = Live("enemy_neko_surfing").at(0).x;
    Step();
  }
  EXPECT_EQ(Count("enemy_neko_surfing"), 0u);
  if (c.direction > 0) {
    EXPECT_LE(lastX, 850);
    EXPECT_GT(lastX + 4, 850);
  } else {
    EXPECT_GE(lastX, -50);
    EXPECT_LT(lastX - 4, -50);
  }
  surfers.Release();
}

INSTANTIATE_TEST_SUITE_P(Sides, VessaSurferTest,
                         ::testing::Values(SurferCase{"leftStandard", 0, kDifficultyStandard, -100, 1, 10},
                                           SurferCase{"rightStandard", 1, kDifficultyStandard, 900, -1, 10},
                                           SurferCase{"leftEasy", 0, kDifficultyEasy, -100, 1, 16}));

TEST_F(StageTest, SurferBulletsFlyStraightAtAHundredPixelsASecond) {
  EnginePtr<KitShot> shots = CreateKitShot(kVessaSurferShot);
  shots->Spawn(400, 300, 0);
  // Angle 0 moves down (+y) and 1.57 moves toward +x, so each bullet travels 16 px in 10 frames.
  shots->Spawn(400, 300, 1.57f);
  Step(10);
  const std::vector<tt::SpriteView> bullets = Live("ammo");
  EXPECT_NEAR(bullets[0].y, 300 + 100 * 0.016f * 10, 1e-3f);
  EXPECT_NEAR(bullets[0].x, 400, 0.05f);  // 1.57 is not quite a quarter turn
  EXPECT_NEAR(bullets[1].x, 400 + 100 * 0.016f * 10, 1e-2f);
  EXPECT_EQ(bullets[1].Value(kPropDamage), 20);
  shots.Release();
}

// ---- balls -----------------------------------------------------------------------

struct BallCase {
  int32_t difficulty;
  std::vector<int> volleyFrames;  // frames after the spawn
};

// Any nonzero difficulty prints as easy.
void PrintTo(const BallCase& c, std::ostream* os) { *os << (c.difficulty != 0 ? "easy" : "standard"); }

class VessaBallTest : public StageTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(VessaBallTest, DropsInFiresFourFansTowardTheMiddleAndRollsOut) {
  const BallCase& c = GetParam();
  g_difficulty = c.difficulty;
  EnginePtr<VessaBallEnemy> balls = CreateVessaBallEnemy();
  // The ball chooses its own side and the test reads it back from kPropDirection; x is then 50 on
  // the left and 750 on the right.
  balls->Spawn(50, -50);
  const tt::SpriteView ball = Live("enemy_ball").at(0);
  const bool left = ball.Value(kPropDirection) == 1;
  EXPECT_EQ(ball.x, left ? 50 : 750);
  int frame = 0;
  size_t volleys = 0;
  for (int target : c.volleyFrames) {
    // This lands exactly on the volley frame: for 126, starting from frame 0, it takes 125 steps
    // and then one more.
    Step(target - 1 - frame);
    Step();
    frame = target;
    ++volleys;
    std::vector<tt::SpriteView> fresh;
    for (const tt::SpriteView& b : Live("ammo")) {
      // A bullet still at the ball's exact position was fired this frame, which separates it from
      // the earlier volley's bullets.
      if (b.x == Live("enemy_ball").at(0).x && b.y == Live("enemy_ball").at(0).y) fresh.push_back(b);
    }
    ASSERT_EQ(fresh.size(), 20u);
    // Four fans of five bullets, faster fan by fan, so k / 5 picks the fan's speed.
    const int speeds[4] = {87, 126, 182, 265};
    for (size_t k = 0; k < 20; ++k) {
      EXPECT_EQ(fresh[k].Value(kPropShotSpeed), speeds[k / 5]);
      EXPECT_EQ(fresh[k].scaleX, 40);
      EXPECT_EQ(fresh[k].scaleY, 70);
      if (left) {
        EXPECT_GE(fresh[k].angle, -0.41f);
        EXPECT_LE(fresh[k].angle, 1.98f);
      } else {
        EXPECT_GE(fresh[k].angle, -1.98f);
        EXPECT_LE(fresh[k].angle, 0.41f);
      }
    }
    // Neighbouring bullets in a fan are 0.2 rad apart, decreasing.
    EXPECT_NEAR(fresh[1].angle - fresh[0].angle, -0.2f, 1e-5f);
    size_t flashes = 0;
    for (const tt::EmitterView& e : tt::Emitters()) flashes += e.effect == "enemy03_flash" ? 1 : 0;
    // At least one flash for each of the twenty bullets.
    EXPECT_GE(flashes, 20u);
  }
  // It hangs at y 50 until 5 s, then rolls out on its own side.
  EXPECT_NEAR(Live("enemy_ball").at(0).y, 50, 1.7f);
  // 313 frames is 5008 ms, the first frame past 5 s.
  Step(313 - frame);  // 5008 ms
  const float hangX = Live("enemy_ball").at(0).x;
  Step(10);
  // Rolling out at 100 px/s moves the ball 16 px in 10 frames, away from the middle.
  EXPECT_NEAR(Live("enemy_ball").at(0).x, hangX + (left ? -16.f : 16.f), 0.01f);
  Step(50);
  EXPECT_EQ(Count("enemy_ball"), 0u);
  balls.Release();
}

INSTANTIATE_TEST_SUITE_P(Difficulties, VessaBallTest,
                         ::testing::Values(BallCase{kDifficultyStandard, {126, 252}},
                                           BallCase{kDifficultyEasy, {188}}));

TEST_F(StageTest, BallBulletsCreepForNinetyMillisecondsThenFly) {
  EnginePtr<KitShot> shots = CreateKitShot(kVessaBallShot);
  shots->Spawn(400, 300, 0, 126);
  // 5 creeping frames at 0.7 px give 3.5 px, then 10 frames at 126 px/s add 20.16 px.
  Step(5);  // 80 ms: 0.7 px a frame
  EXPECT_NEAR(Live("ammo").at(0).y, 300 + 0.7f * 5, 1e-3f);
  Step(10);
  EXPECT_NEAR(Live("ammo").at(0).y, 300 + 0.7f * 5 + 126 * 0.016f * 10, 1e-2f);
  shots.Release();
}

// ---- beamers ----------------------------------------------------------------------

TEST_F(StageTest, BeamerStopsFiresABeamThatOpensHurtsNarrowsAndSinksAway) {
  EnginePtr<VessaBeamerEnemy> beamers = CreateVessaBeamerEnemy();
  beamers->Spawn(400, -100);
  EXPECT_EQ(Live("p_bzt_f").at(0).scaleX, 50);
  EXPECT_EQ(Live("p_bzt_f").at(0).Value(kPropHitPoints), 1500);
  int frames = 0;
  // The 200-frame guard bounds the wait; the beam appears on frame 94, which is 1504 ms.
  while (Count("beam01") == 0 && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 94);  // past y 200 after 1.5 s
  const tt::SpriteView body = Live("beam01").at(0), tail = Live("beam02").at(0);
  const float stopY = Live("p_bzt_f").at(0).y;
  EXPECT_EQ(body.x, 400);
  EXPECT_EQ(body.y, stopY);
  EXPECT_EQ(body.layer, 6);
  EXPECT_EQ(tail.layer, 5);
  // The beam starts 1 unit wide, with the body drawn one layer above the tail; only the body
  // carries damage.
  EXPECT_EQ(body.scaleX, 1);
  EXPECT_EQ(body.Value(kPropDamage), 75);
  EXPECT_EQ(tail.Value(kPropDamage), 0);
  EXPECT_EQ(body.Value(kPropBeamDuration), 2000);

  Step();
  EXPECT_EQ(Live("p_bzt_f").at(0).frame, 2);  // its beaming look
  // With the frame above, 62 frames have passed since the beam appeared: 992 ms.
  Step(61);  // 992 ms: still harmless
  EXPECT_EQ(Live("beam01").at(0).kind, 0);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 1);
  // At 1008 ms the width is 1 + 16 = 17, one unit for each millisecond of the frame.
  Step();  // 1008 ms: harmful, opening one percent per millisecond
  EXPECT_EQ(Live("beam01").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("beam02").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 17);
  // Ten frames would add 160 more, but the width stops at 80.
  Step(10);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 80);
  bool ring = false;
  for (const tt::EmitterView& e : tt::Emitters()) ring = ring || e.effect == "boss01_ring";
  EXPECT_TRUE(ring);
  EXPECT_EQ(Live("p_bzt_f").at(0).y, stopY);  // holds still while beaming
  // This reaches exactly 2000 ms, the beam duration; one frame later it narrows by 16, to 64.
  Step(52);  // 2000 ms: the beamer sinks as the beam closes
  EXPECT_EQ(Live("beam01").at(0).scaleX, 80);
  Step();
  EXPECT_EQ(Live("beam01").at(0).scaleX, 64);
  EXPECT_GT(Live("p_bzt_f").at(0).y, stopY);
  // At 16 a frame, 64 needs four frames, so five frames are enough for both beam parts to be gone.
  Step(5);
  EXPECT_EQ(Count("beam01") + Count("beam02"), 0u);
  bool debris = false;
  for (const tt::EmitterView& e : tt::Emitters()) debris = debris || e.effect == "beam_part";
  EXPECT_TRUE(debris);
  // 150 frames gives the beamer time to sink out of play.
  Step(150);
  EXPECT_EQ(Count("p_bzt_f"), 0u);
  beamers.Release();
}

}  // namespace
}  // namespace stage_test
