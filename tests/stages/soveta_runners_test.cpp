// Stage soveta's swimming cats, maid cats and balls with their bullets on the
// real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "stages/soveta/soveta_ball.h"
#include "stages/soveta/soveta_maid_cat.h"
#include "stages/soveta/soveta_kinds.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

// Counts the live emitters whose effect name matches; the death checks below use it for bursts and
// hit flashes.
size_t Emitted(const std::string& effect) {
  size_t n = 0;
  for (const tt::EmitterView& emitter : tt::Emitters()) n += emitter.effect == effect ? 1 : 0;
  return n;
}

// Counts the recorded sound events with the given key.
size_t Played(const std::string& sound) {
  size_t n = 0;
  for (const tt::SoundEvent& event : tt::Sounds()) n += event.key == sound ? 1 : 0;
  return n;
}

// Nothing of a death: no burst, no sound, no drop.
void ExpectNoDeath() {
  EXPECT_EQ(Emitted("explode_part"), 0u);
  EXPECT_EQ(Played("explode_sound"), 0u);
  // Reads sprites straight from the engine by image, so jewels of either size and drop items all
  // count.
  EXPECT_EQ(tt::SpritesByImage("jewel10").size() + tt::SpritesByImage("jewel1").size(), 0u);
  EXPECT_EQ(tt::SpritesByImage("drop_item").size(), 0u);
}

// ---- swimming cats ----------------------------------------------------------------

class SovetaSwimCatTest : public StageTest {
 protected:
  // The swimming cat is the shared ring-diver kind set up with kSovetaSwimCat; the fixture makes
  // one per test and releases it before the base teardown.
  void SetUp() override {
    StageTest::SetUp();
    cats_ = CreateRingDiver(kSovetaSwimCat);
  }
  void TearDown() override {
    cats_.Release();
    StageTest::TearDown();
  }
  EnginePtr<RingDiver> cats_;
};

// Each row fixes the frame and height of the first ring: the cat sinks at 200 px/s, 3.2 px a
// frame, so −50 + 3.2 × 94 = 250.8 on standard and −300 + 3.2 × 144 = 160.8 on easy.
struct SwimRingCase {
  int32_t difficulty;
  float spawnY;        // high enough that the second ring comes before it sinks out
  int firstRingFrame;  // frames after the spawn (16 ms each)
  size_t hearts;
  float ringY;  // its height at its first ring
};

// Any nonzero difficulty prints as easy.
void PrintTo(const SwimRingCase& c, std::ostream* os) { *os << (c.difficulty != 0 ? "easy" : "standard"); }

class SovetaSwimRingTest : public SovetaSwimCatTest, public ::testing::WithParamInterface<SwimRingCase> {};

TEST_P(SovetaSwimRingTest, SinksAndReleasesEvenHeartRingsAtItsInterval) {
  const SwimRingCase& c = GetParam();
  g_difficulty = c.difficulty;
  g_playerX = 400;
  g_playerY = 300;
  cats_->Spawn(200, c.spawnY);
  const tt::SpriteView cat = Live("enemy_neko_swim").at(0);
  EXPECT_EQ(cat.layer, 65);
  EXPECT_EQ(cat.kind, kCollideEnemyBody);
  EXPECT_EQ(cat.Value(kPropHitPoints), 2000);
  EXPECT_EQ(cat.Value(kPropDropValue), 75);
  EXPECT_EQ(cat.Value(kPropDamage), 40);
  EXPECT_TRUE(cat.hasListener);
  // One frame short of firstRingFrame there is no heart; on that frame the whole ring appears at
  // once.
  Step(c.firstRingFrame - 1);
  EXPECT_EQ(Count("heart_ammo"), 0u);
  Step();
  const std::vector<tt::SpriteView> ring = Live("heart_ammo");
  ASSERT_EQ(ring.size(), c.hearts);
  const tt::SpriteView sunk = Live("enemy_neko_swim").at(0);
  EXPECT_NEAR(sunk.y, c.ringY, 0.01f);
  // The cat sinks straight down, so x stays at 200.
  EXPECT_EQ(sunk.x, 200);
  for (size_t k = 0; k < ring.size(); ++k) {
    EXPECT_NEAR(ring[k].angle, 6.28f / static_cast<float>(c.hearts) * static_cast<float>(k), 1e-4f);
    // Every heart starts exactly at the cat's position, with angles 6.28/n apart starting from 0.
    EXPECT_EQ(ring[k].x, sunk.x);
    EXPECT_EQ(ring[k].y, sunk.y);
    EXPECT_EQ(ring[k].frame, 0);
    EXPECT_EQ(ring[k].scaleX, 100);
    EXPECT_EQ(ring[k].layer, 40);
    EXPECT_EQ(ring[k].kind, kCollideEnemyShot);
    EXPECT_EQ(ring[k].Value(kPropDamage), 20);
    EXPECT_EQ(ring[k].Value(kPropStatusEffect), 0);
  }
  // The second ring comes exactly firstRingFrame frames after the first, and none of the first
  // ring has left, so the count doubles.
  Step(c.firstRingFrame - 1);
  EXPECT_EQ(Count("heart_ammo"), c.hearts);
  Step();
  EXPECT_EQ(Count("heart_ammo"), 2 * c.hearts);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SovetaSwimRingTest,
                         ::testing::Values(SwimRingCase{kDifficultyStandard, -50, 94, 20, 250.8f},
                                           SwimRingCase{kDifficultyEasy, -300, 144, 12, 160.8f}));

// The hearts spread along their spawn heading at 200 px/s, hang still, then on one frame turn
// toward the player and fly on at 100 px/s without following.
TEST_F(StageTest, HeartsSpreadHangThenTurnOnceAtThePlayer) {
  EnginePtr<KitShot> hearts = CreateKitShot(kSovetaSwimCat.bullets);
  g_playerX = 600;
  g_playerY = 500;
  hearts->Spawn(400, 300, 1.57f);
  Step(21);  // 336 ms spreading at 200 px/s
  const tt::SpriteView spread = Live("heart_ammo").at(0);
  // 21 frames at 200 px/s cover 67.2 px along heading 1.57, which moves the heart in +x.
  EXPECT_NEAR(spread.x, 400 + 200 * 0.016f * 21, 0.01f);
  Step(41);  // 992 ms: hanging
  // At 992 ms the heart is still where it was at 336 ms, so the spread had already stopped by
  // then.
  EXPECT_EQ(Live("heart_ammo").at(0).x, spread.x);
  EXPECT_EQ(Live("heart_ammo").at(0).y, spread.y);
  Step();  // 1008 ms: turns toward the player and flies at 100 px/s
  const tt::SpriteView aimed = Live("heart_ammo").at(0);
  // The aim is atan(dx/dy) from the heart to the player, the same form as the crowd arrows; the
  // first flying frame moves the heart 1.6 px.
  const float heading = std::atan((spread.x - 600) / (spread.y - 500));
  EXPECT_NEAR(aimed.angle, heading, 1e-5f);
  EXPECT_NEAR(std::hypot(aimed.x - spread.x, aimed.y - spread.y), 100 * 0.016f, 0.01f);
  g_playerX = 0;  // it does not follow
  Step(5);
  const tt::SpriteView flying = Live("heart_ammo").at(0);
  EXPECT_NEAR(flying.angle, heading, 1e-5f);
  // Six flying frames of 1.6 px each put the heart 9.6 px from where it hung, along the unchanged
  // heading.
  EXPECT_NEAR(std::hypot(flying.x - spread.x, flying.y - spread.y), 100 * 0.016f * 6, 0.01f);
  hearts.Release();
}

// With heading 0 the heart hangs straight below its spawn; at frame 62 the player is placed level
// with it, so dy is 0 and the heading stays 0.
TEST_F(StageTest, AHeartLevelWithThePlayerKeepsItsRingHeadingAndIsNotAimedAgain) {
  EnginePtr<KitShot> hearts = CreateKitShot(kSovetaSwimCat.bullets);
  hearts->Spawn(400, 300, 0);
  Step(62);
  g_playerX = 100;
  g_playerY = Live("heart_ammo").at(0).y;
  Step();
  EXPECT_EQ(Live("heart_ammo").at(0).angle, 0);
  // Below the player now: one more aim would turn it back up.
  Step(5);
  EXPECT_EQ(Live("heart_ammo").at(0).angle, 0);
  // It flies on at 100 px/s and is 9.6 px below the player's height after six frames.
  EXPECT_NEAR(Live("heart_ammo").at(0).y, g_playerY + 100 * 0.016f * 6, 0.01f);
  hearts.Release();
}

// From y 560 at 3.2 px a frame, the cat reaches 662.4 after 32 frames and is still alive; the 33rd
// frame (665.6) removes it with no death effects, no drop and no combo.
TEST_F(SovetaSwimCatTest, ACatPastTheBottomEdgeLeavesWithoutDroppingAnything) {
  cats_->Spawn(200, 560);
  Step(32);  // y 662.4: its own height below the edge not yet passed
  ASSERT_EQ(Count("enemy_neko_swim"), 1u);
  Step();
  EXPECT_EQ(Count("enemy_neko_swim"), 0u);
  ExpectNoDeath();
  EXPECT_EQ(g_comboCount, 0);
}

TEST_F(SovetaSwimCatTest, ADyingCatSinksOnUntilItsNextContactAndNeverDropsAChapterItem) {
  g_playerCharacter = kCharComposer;
  // 40 cats at one spot are all set to 0 hit points; after 3 frames none has died, and each has
  // sunk 9.6 px.
  for (int i = 0; i < 40; ++i) cats_->Spawn(400, 100);
  for (const tt::SpriteView& cat : Live("enemy_neko_swim")) cat.sprite->SetUserValue(kPropHitPoints, 0);
  Step(3);
  ASSERT_EQ(Count("enemy_neko_swim"), 40u);
  EXPECT_NEAR(Live("enemy_neko_swim").at(0).y, 100 + 200 * 0.016f * 3, 0.01f);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 110, 0, 200);
  // One core contact kills all 40 on the same frame.
  Step();
  EXPECT_EQ(Count("enemy_neko_swim"), 0u);
  // Worth 75 each: seven tens and five ones.
  EXPECT_EQ(Count("jewel10"), 40u * 7);
  EXPECT_EQ(Count("jewel1"), 40u * 5);
  // The jewels sit on layer 75, and the composer still gets no drop item.
  EXPECT_EQ(Live("jewel10").at(0).layer, 75);
  EXPECT_EQ(Count("drop_item"), 0u);
  core->Dispose();
}

// ---- maid cats ----------------------------------------------------------------------

class SovetaMaidCatTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    cats_ = CreateSovetaMaidCat();
  }
  void TearDown() override {
    cats_.Release();
    StageTest::TearDown();
  }

  // The frame numbers (from 1) at which a new bullet came, over `frames` frames.
  std::vector<int> FiringFrames(int frames) {
    std::vector<int> firing;
    // Starts from the bullets already present; each frame may add at most one, and every frame
    // that adds one is recorded.
    size_t seen = Count("ammo");
    for (int frame = 1; frame <= frames; ++frame) {
      Step();
      const size_t now = Count("ammo");
      EXPECT_LE(now, seen + 1) << "frame " << frame;
      if (now > seen) firing.push_back(frame);
      seen = now;
    }
    return firing;
  }

  EnginePtr<SovetaMaidCat> cats_;
};

// The maid cat keeps whether it came from the top in local 64 and its run-in time in local 65, as
// the corner test reads them back.
constexpr int kPropMaidFromTop = kPropLocal64;
constexpr int kPropMaidRunIn = kPropLocal65;

// Corner 0 keeps (50, −50), 1 mirrors x to 750, 2 mirrors y to 650 and 3 does both; stopY is 198
// or 402 because the run-in moves only on frames 1 to 62 (up to 992 ms), 248 px at 4 px a frame.
struct CornerCase {
  int corner;
  float x, y;  // where the flow's (50, −50) lands
  int direction;
  int fromTop;
  float stopY;  // after 1000 ms at 250 px/s
  float lowestHeading;
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << "corner " << c.corner; }

class SovetaMaidCornerTest : public SovetaMaidCatTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(SovetaMaidCornerTest, EachCornerPlacesItsCatRunsInAndSpraysTowardTheMiddle) {
  const CornerCase& c = GetParam();
  // Spawns with a run-in of 1000 ms, which the cat stores as given.
  cats_->Spawn(50, -50, c.corner, 1000);
  const tt::SpriteView cat = Live("enemy_neko_maid").at(0);
  EXPECT_EQ(cat.x, c.x);
  EXPECT_EQ(cat.y, c.y);
  EXPECT_EQ(cat.Value(kPropDirection), c.direction);
  EXPECT_EQ(cat.Value(kPropMaidFromTop), c.fromTop);
  EXPECT_EQ(cat.Value(kPropMaidRunIn), 1000);
  EXPECT_EQ(cat.layer, 65);
  EXPECT_EQ(cat.kind, kCollideEnemyBody);
  EXPECT_EQ(cat.Value(kPropHitPoints), 2000);
  EXPECT_EQ(cat.Value(kPropDamage), 40);
  EXPECT_EQ(cat.Value(kPropDropValue), 60);
  EXPECT_TRUE(cat.hasListener);

  // By 2240 ms the cat stands at its stop height and shows frame 2 or 3, having fired since the
  // window opened after 2000 ms.
  Step(140);  // 2240 ms: standing and firing
  const tt::SpriteView standing = Live("enemy_neko_maid").at(0);
  EXPECT_NEAR(standing.y, c.stopY, 0.01f);
  EXPECT_EQ(standing.x, c.x);
  EXPECT_TRUE(standing.frame == 2 || standing.frame == 3) << standing.frame;
  const std::vector<tt::SpriteView> bullets = Live("ammo");
  ASSERT_EQ(bullets.size(), 8u);  // from 2016 ms, one every 32 ms
  for (const tt::SpriteView& bullet : bullets) {
    // Headings fall within a one-radian fan: 1.07 to 2.07 for left-side cats and 4.21 to 5.21 for
    // right-side ones.
    EXPECT_GE(bullet.angle, c.lowestHeading);
    EXPECT_LE(bullet.angle, c.lowestHeading + 1);
    EXPECT_GE(bullet.frame, 0);
    EXPECT_LE(bullet.frame, 2);
    EXPECT_EQ(bullet.scaleX, 55);
    EXPECT_EQ(bullet.layer, 40);
    EXPECT_EQ(bullet.kind, kCollideEnemyShot);
    EXPECT_EQ(bullet.Value(kPropDamage), 10);
    EXPECT_EQ(bullet.Value(kPropStatusEffect), 0);
  }
  // The newest has not moved yet: at the cat, within 10 px of its height.
  EXPECT_EQ(bullets.back().x, standing.x);
  EXPECT_LE(std::fabs(bullets.back().y - standing.y), 10);
  // Straight along its heading at 120 px/s.
  Step(5);
  const tt::SpriteView moved = Live("ammo").at(0);
  // bullets[0] is the oldest; after five frames it has moved sin(angle) × 9.6 px in x and
  // cos(angle) × 9.6 px in y, with its heading unchanged.
  EXPECT_NEAR(moved.x - bullets[0].x, std::sin(bullets[0].angle) * 120 * 0.016f * 5, 0.02f);
  EXPECT_NEAR(moved.y - bullets[0].y, std::cos(bullets[0].angle) * 120 * 0.016f * 5, 0.02f);
  EXPECT_EQ(moved.angle, bullets[0].angle);
}

INSTANTIATE_TEST_SUITE_P(Corners, SovetaMaidCornerTest,
                         ::testing::Values(CornerCase{0, 50, -50, 1, 1, 198, 1.07f},
                                           CornerCase{1, 750, -50, 0, 1, 198, 4.21f},
                                           CornerCase{2, 50, 650, 1, 0, 402, 1.07f},
                                           CornerCase{3, 750, 650, 0, 0, 402, 4.21f}));

// Standard fires every 2 frames (32 ms) and easy every 6 (96 ms); from frame 101, the last shots
// are at 101 + 2 × 93 and 101 + 6 × 31, both frame 287, giving 94 and 32 bullets.
struct RhythmCase {
  int32_t difficulty;
  int framesApart;  // the first frame past 30 ms (80 ms on easy)
  size_t bullets;
};

void PrintTo(const RhythmCase& c, std::ostream* os) { *os << (c.difficulty != 0 ? "easy" : "standard"); }

class SovetaMaidRhythmTest : public SovetaMaidCatTest, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(SovetaMaidRhythmTest, OneBulletAtATimeOnlyInsideItsFiringWindow) {
  const RhythmCase& c = GetParam();
  g_difficulty = c.difficulty;
  // Run-in 600: the window (1600, 4600) opens on a frame; it stops mid-screen
  // so that no bullet leaves before the count.
  cats_->Spawn(50, 150, 0, 600);
  // Frame 287 is 4592 ms, the last frame before the window closes at 4600 in both cases.
  const std::vector<int> firing = FiringFrames(300);
  ASSERT_EQ(firing.size(), c.bullets);
  EXPECT_EQ(firing.front(), 101);  // 1616 ms: at exactly 1600 not yet
  for (size_t i = 1; i < firing.size(); ++i) EXPECT_EQ(firing[i] - firing[i - 1], c.framesApart);
  EXPECT_LT(firing.back() * 16, 4600);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SovetaMaidRhythmTest,
                         ::testing::Values(RhythmCase{kDifficultyStandard, 2, 94}, RhythmCase{kDifficultyEasy, 6, 32}));

// A run-in of 800 puts the stop at 150 + 4 × 49 = 346 by 784 ms; the 800 ms frame adds nothing,
// and the window (1800, 4800) keeps the cat still until it closes.
TEST_F(SovetaMaidCatTest, StandsStillFromTheEndOfItsRunInUntilTheWindowClosesAndFiresNotAtTheClose) {
  cats_->Spawn(50, 150, 0, 800);
  Step(49);  // 784 ms
  const float stopY = Live("enemy_neko_maid").at(0).y;
  EXPECT_NEAR(stopY, 150 + 250 * 0.016f * 49, 0.01f);
  Step();  // exactly 800 ms: no step
  EXPECT_EQ(Live("enemy_neko_maid").at(0).y, stopY);
  Step(249);  // 4784 ms
  EXPECT_EQ(Live("enemy_neko_maid").at(0).y, stopY);
  const size_t bullets = Count("ammo");
  Live("enemy_neko_maid").at(0).sprite->SetTag(0);  // a bullet is due
  Step();  // exactly 4800 ms: the window has closed, the run not begun
  EXPECT_EQ(Count("ammo"), bullets);
  EXPECT_EQ(Live("enemy_neko_maid").at(0).y, stopY);
  // The frame after the close fires nothing either, and the run-out begins at 4 px a frame.
  Step();
  EXPECT_EQ(Count("ammo"), bullets);
  EXPECT_NEAR(Live("enemy_neko_maid").at(0).y, stopY + 4, 0.01f);
}

// One cat from the top and one from the bottom stand through their window, which closes at 5000
// ms, then run out; each is removed before its screen y passes 650 (or −50 for the one from the
// bottom).
TEST_F(SovetaMaidCatTest, CatsRunOutPastTheirExitLineWithoutExplodingOrDropping) {
  cats_->Spawn(50, -50, 0, 1000);  // runs down
  cats_->Spawn(50, -50, 3, 1000);  // runs up
  // `frames` counts steps until both cats are gone: about 312.5 frames to reach 5000 ms, plus 452
  // / 4 = 113 frames running, 426 in all.
  int frames = 0;
  while (Count("enemy_neko_maid") > 0 && frames < 600) {
    Step();
    ++frames;
    for (const tt::SpriteView& cat : Live("enemy_neko_maid")) {
      if (cat.Value(kPropMaidFromTop) == 1) {
        EXPECT_LE(cat.screenY, 650);
      } else {
        EXPECT_GE(cat.screenY, -50);
      }
    }
  }
  EXPECT_EQ(frames, 426);  // 5000 ms standing, then 452 px at 250 px/s
  ExpectNoDeath();
}

struct MaidChanceCase {
  int32_t character;
  bool items;
};

void PrintTo(const MaidChanceCase& c, std::ostream* os) { *os << "character " << c.character; }

class SovetaMaidChanceTest : public SovetaMaidCatTest, public ::testing::WithParamInterface<MaidChanceCase> {};

// 100 cats at one spot, all at 0 hit points, die together on one core contact; a drop value of 60
// becomes six tens each, 600 in all.
TEST_P(SovetaMaidChanceTest, AboutOneDeadCatInTenDropsChapterItemOneForTheComposerOnly) {
  g_playerCharacter = GetParam().character;
  for (int i = 0; i < 100; ++i) cats_->Spawn(400, 300, 0, 1000);
  for (const tt::SpriteView& cat : Live("enemy_neko_maid")) cat.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 305, 0, 200);
  Step();
  EXPECT_EQ(Count("enemy_neko_maid"), 0u);
  EXPECT_EQ(Count("jewel10"), 600u);
  EXPECT_EQ(Count("jewel1"), 0u);
  const std::vector<tt::SpriteView> items = Live("drop_item");
  // Drop items are random, so the composer's bound is wide, 3 to 20 out of 100 cats; every other
  // character gets none.
  if (GetParam().items) {
    EXPECT_GE(items.size(), 3u);
    EXPECT_LE(items.size(), 20u);
  } else {
    EXPECT_TRUE(items.empty());
  }
  for (const tt::SpriteView& item : items) {
    // Every item lies on layer 74 with item type 1.
    EXPECT_EQ(item.layer, 74);
    EXPECT_EQ(item.Value(kPropItemType), 1);
  }
  core->Dispose();
}

// The conductor and the character after kCharPartner1 both stand for characters that get no items.
INSTANTIATE_TEST_SUITE_P(Characters, SovetaMaidChanceTest,
                         ::testing::Values(MaidChanceCase{kCharComposer, true}, MaidChanceCase{kCharConductor, false},
                                           MaidChanceCase{kCharPartner1 + 1, false}));

// ---- balls ----------------------------------------------------------------------------

class SovetaBallTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    balls_ = CreateSovetaBallEnemy();
    Step(10);  // the clock past the first arrow interval, as in play
  }
  void TearDown() override {
    balls_.Release();
    StageTest::TearDown();
  }

  // Reads the shot speed of every live arrow, in Live's order.
  static std::vector<int> ArrowSpeeds() {
    std::vector<int> speeds;
    for (const tt::SpriteView& arrow : Live("arrow_ammo")) speeds.push_back(arrow.Value(kPropShotSpeed));
    return speeds;
  }

  EnginePtr<SovetaBallEnemy> balls_;
};

// The ball keeps whether it runs horizontally in local 60.
constexpr int kPropBallHorizontal = kPropLocal60;

// Edges 0 and 1 roll vertically with arrows at ±1.57, and edges 2 and 3 roll horizontally with
// arrows at 0 or 3.14; the flow's (50, −50) is moved per edge, so edge 3, for example, lands at
// (50, 550).
struct EdgeCase {
  int edge;
  float x, y;  // where the flow's (50, −50) lands
  int direction;
  int horizontal;
  float arrowHeading;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "edge " << c.edge; }

class SovetaBallEdgeTest : public SovetaBallTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SovetaBallEdgeTest, EachEdgeStartsItsBallAndPointsItsArrowsIntoTheScreen) {
  const EdgeCase& c = GetParam();
  balls_->Spawn(50, -50, 0, c.edge);
  // A ball is a beam with 35 damage, 0 hit points, tag 0 and no listener.
  const tt::SpriteView ball = Live("ball_ammo").at(0);
  EXPECT_EQ(ball.x, c.x);
  EXPECT_EQ(ball.y, c.y);
  EXPECT_EQ(ball.Value(kPropDirection), c.direction);
  EXPECT_EQ(ball.Value(kPropBallHorizontal), c.horizontal);
  EXPECT_EQ(ball.layer, 65);
  EXPECT_EQ(ball.scaleX, 60);
  EXPECT_EQ(ball.kind, kCollideEnemyBeam);
  EXPECT_EQ(ball.Value(kPropDamage), 35);
  EXPECT_EQ(ball.Value(kPropHitPoints), 0);
  EXPECT_EQ(ball.tag, 0);
  EXPECT_FALSE(ball.hasListener);

  // The first arrow once the ball's centre is on the screen along its run.
  float before = 0;  // along its run, in the frame before
  // Steps until the first arrow appears, for at most 20 frames, noting the ball's position along
  // its run before each step.
  for (int frame = 0; frame < 20 && Count("arrow_ammo") == 0; ++frame) {
    const tt::SpriteView rolling = Live("ball_ammo").at(0);
    before = c.horizontal != 0 ? rolling.x : rolling.y;
    Step();
  }
  const std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  ASSERT_EQ(arrows.size(), 1u);
  const tt::SpriteView rolled = Live("ball_ammo").at(0);
  // The first arrow comes on the first frame the ball's centre is past 0 along its run: vertical
  // balls were at or above 0 the frame before, while horizontal ones start on screen and fire on
  // their first frame, 6.72 px on at 420 px/s.
  EXPECT_GT(c.horizontal != 0 ? rolled.x : rolled.y, 0);
  if (c.horizontal == 0) {
    EXPECT_LE(before, 0);
  } else {
    EXPECT_NEAR(rolled.x, c.x + 420 * 0.016f, 0.01f);  // at once
  }
  const tt::SpriteView& arrow = arrows[0];
  // The arrow starts at the ball with speed 120 and damage 15, and it cannot be grazed.
  EXPECT_EQ(arrow.x, rolled.x);
  EXPECT_EQ(arrow.y, rolled.y);
  EXPECT_NEAR(arrow.angle, c.arrowHeading, 1e-5f);
  EXPECT_EQ(arrow.scaleX, 70);
  EXPECT_EQ(arrow.scaleY, 70);
  EXPECT_EQ(arrow.layer, 40);
  EXPECT_EQ(arrow.frame, 0);
  EXPECT_EQ(arrow.kind, kCollideEnemyShot);
  EXPECT_EQ(arrow.Value(kPropDamage), 15);
  EXPECT_EQ(arrow.Value(kPropStatusEffect), kStatusNoGraze);
  EXPECT_EQ(arrow.Value(kPropShotSpeed), 120);
  EXPECT_TRUE(arrow.hasListener);
}

INSTANTIATE_TEST_SUITE_P(Edges, SovetaBallEdgeTest,
                         ::testing::Values(EdgeCase{0, 50, -50, 1, 0, 1.57f}, EdgeCase{1, 750, -50, 0, 0, -1.57f},
                                           EdgeCase{2, 50, 50, 1, 1, 0}, EdgeCase{3, 50, 550, 0, 1, 3.14f}));

// Arrows are 112 ms (7 frames) apart; the rows show the speed rising by 20 per arrow in the first
// half of a run, falling by 20 in the second half of a downward run, and held at 100 in the second
// half of a rightward run.
struct SpeedCase {
  const char* name;
  int edge;
  float x, y;
  std::vector<int> speeds;  // of the first three arrows, one every 112 ms
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SovetaBallSpeedTest : public SovetaBallTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SovetaBallSpeedTest, ArrowsAreFasterInTheFirstHalfOfARunAndSlowerInTheSecond) {
  const SpeedCase& c = GetParam();
  balls_->Spawn(c.x, c.y, 0, c.edge);
  // 30 frames give at least three arrows, and only the first three are compared.
  Step(30);
  std::vector<int> speeds = ArrowSpeeds();
  ASSERT_GE(speeds.size(), 3u);
  speeds.resize(3);
  EXPECT_EQ(speeds, c.speeds);
}

INSTANTIATE_TEST_SUITE_P(Runs, SovetaBallSpeedTest,
                         ::testing::Values(SpeedCase{"down_first_half", 0, 50, -50, {120, 140, 160}},
                                           // Not held at 0 on a downward run.
                                           SpeedCase{"down_second_half", 0, 50, 310, {80, 60, 40}},
                                           SpeedCase{"right_first_half", 2, 50, -50, {120, 140, 160}},
                                           SpeedCase{"right_second_half", 2, 410, -50, {100, 100, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two horizontal balls share one counter: their arrows, fired on frames 1, 8 and 15, read 120 to
// 220 in steps of 20 across both balls rather than 120 to 160 each.
TEST_F(SovetaBallTest, AllBallsShareOneSpeedStepAndEverySpawnRestartsIt) {
  balls_->Spawn(50, -50, 0, 2);
  balls_->Spawn(50, -50, 0, 3);
  Step(15);  // three arrows each
  EXPECT_EQ(ArrowSpeeds(), (std::vector<int>{120, 140, 160, 180, 200, 220}));
  // Spawning a third ball resets the shared speed to 120 even though that ball fires nothing yet;
  // the next two arrows come from the earlier balls.
  balls_->Spawn(50, -50, 0, 0);  // above the screen: silent for a while
  Step(7);
  const std::vector<int> speeds = ArrowSpeeds();
  ASSERT_EQ(speeds.size(), 8u);
  EXPECT_EQ(speeds[6], 120);
  EXPECT_EQ(speeds[7], 140);
}

// A shot, a piercing shot and a radar piece placed 10 px from the ball all survive three frames;
// the ball takes no damage, adds no combo and shows no hit flash.
TEST_F(SovetaBallTest, PlayerShotsPassThroughABallThatNeverDies) {
  balls_->Spawn(50, -50, 0, 2);
  Step();
  const tt::SpriteView ball = Live("ball_ammo").at(0);
  std::vector<EnginePtr<Sprite>> pieces;
  for (int kind : {kCollidePlayerShot, kCollidePiercingShot, kCollideRadar}) {
    pieces.push_back(PlayerPiece(kind, ball.x + 10, ball.y, 5000, 300));
  }
  Step(3);
  for (const EnginePtr<Sprite>& piece : pieces) EXPECT_NE(piece->IsAlive(), 0);
  ASSERT_EQ(Count("ball_ammo"), 1u);
  EXPECT_EQ(Live("ball_ammo").at(0).Value(kPropHitPoints), 0);
  EXPECT_EQ(g_comboCount, 0);
  EXPECT_EQ(Emitted("normal_hit"), 0u);
  // (Its arrows burst on the shots; the ball itself neither explodes nor drops.)
  EXPECT_EQ(Emitted("explode_part"), 0u);
  EXPECT_EQ(Count("jewel1") + Count("jewel10") + Count("drop_item"), 0u);
  for (const EnginePtr<Sprite>& piece : pieces) piece->Dispose();
}

TEST_F(SovetaBallTest, BallsRunOffTheirFarEdgeAndLeaveNothing) {
  // One ball starts from each edge; each runs to its far edge and is removed within a ball's width
  // beyond it.
  for (int edge = 0; edge < 4; ++edge) balls_->Spawn(50, -50, 0, edge);
  // `frames` counts steps until all balls are gone; 798 px at 6.72 px a frame is about 119 frames.
  int frames = 0;
  while (Count("ball_ammo") > 0 && frames < 200) {
    Step();
    ++frames;
    for (const tt::SpriteView& ball : Live("ball_ammo")) {
      // Gone once a whole ball (48 px drawn) past the edge.
      if (ball.Value(kPropBallHorizontal) == 0) {
        EXPECT_LE(ball.screenY, 648);
      } else {
        EXPECT_LE(ball.screenX, 848);
      }
    }
  }
  EXPECT_GT(frames, 110);  // 798 px of the rightward runs at 420 px/s
  EXPECT_LT(frames, 125);
  EXPECT_EQ(Count("ball_ammo"), 0u);
  ExpectNoDeath();
}

// The first arrow (speed 150.9, stored as 150) and a second one spawned 1600 ms later both hang;
// once the first is past 3000 ms old, on frame 188 at 3008 ms, both fly and switch to frame 1, so
// the release is shared across the object.
TEST_F(StageTest, ArrowsHangUntilOneHasWaitedThreeSecondsThenEveryArrowFliesForGood) {
  EnginePtr<SovetaBallShot> arrows = CreateSovetaBallShot();
  arrows->Spawn(400, 300, 1.57f, 150.9f);
  Step(100);
  arrows->Spawn(300, 200, 0, 100);
  Step(87);  // the first is 2992 ms old
  std::vector<tt::SpriteView> hanging = Live("arrow_ammo");
  ASSERT_EQ(hanging.size(), 2u);
  EXPECT_EQ(hanging[0].Value(kPropShotSpeed), 150);
  EXPECT_EQ(hanging[0].x, 400);
  EXPECT_EQ(hanging[1].y, 200);
  EXPECT_EQ(hanging[0].frame, 0);
  Step();  // 3008 ms: both fly, the younger too
  std::vector<tt::SpriteView> flying = Live("arrow_ammo");
  EXPECT_NEAR(flying[0].x, 400 + 150 * 0.016f, 0.01f);
  EXPECT_NEAR(flying[1].y, 200 + 100 * 0.016f, 0.01f);
  EXPECT_EQ(flying[0].frame, 1);
  EXPECT_EQ(flying[1].frame, 1);
  // 300 frames later every arrow has flown off and been removed.
  Step(300);
  EXPECT_EQ(Count("arrow_ammo"), 0u);
  // Every later arrow flies from its first update on.
  arrows->Spawn(400, 300, 0, 100);
  Step();
  EXPECT_NEAR(Live("arrow_ammo").at(0).y, 300 + 100 * 0.016f, 0.01f);
  EXPECT_EQ(Live("arrow_ammo").at(0).frame, 1);
  arrows.Release();
}

// A hanging arrow ignores the graze area for two frames; on the core it bursts on the first frame,
// with one circle effect and one explosion sound.
TEST_F(StageTest, AHangingArrowBurstsOnTheCoreButNotOnTheGrazeArea) {
  EnginePtr<SovetaBallShot> arrows = CreateSovetaBallShot();
  arrows->Spawn(400, 300, 0, 100);
  EnginePtr<Sprite> graze = PlayerPiece(kCollideGraze, 400, 300);
  Step(2);
  EXPECT_EQ(Count("arrow_ammo"), 1u);
  EXPECT_EQ(Played("explode_sound"), 0u);
  graze->Dispose();
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  Step();
  EXPECT_EQ(Count("arrow_ammo"), 0u);
  EXPECT_EQ(Emitted("explode_circle"), 1u);
  EXPECT_EQ(Played("explode_sound"), 1u);
  core->Dispose();
  arrows.Release();
}

}  // namespace
}  // namespace stage_test
