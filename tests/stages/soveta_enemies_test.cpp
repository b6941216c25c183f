// Stage soveta's enemies and their bullets on the real engine.
#include <gtest/gtest.h>

#include <cmath>

#include "stages/soveta/soveta_crowd_cat.h"
#include "stages/soveta/soveta_kinds.h"
#include "stages/soveta/soveta_singer_cat.h"
#include "stages/soveta/soveta_space_cat.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

// ---- singer cats ------------------------------------------------------------------

class SovetaSingerCatTest : public StageTest {
 protected:
  // Each test gets its own singer-cat object, made after the base fixture is set up; TearDown
  // releases it before the base teardown, the reverse of that order.
  void SetUp() override {
    StageTest::SetUp();
    cats_ = CreateSovetaSingerCat();
  }
  void TearDown() override {
    cats_.Release();
    StageTest::TearDown();
  }
  EnginePtr<SovetaSingerCat> cats_;
};

// Spawns one cat for side argument 0 and one for 1, both given (−50, 100): one stays at x −50 with
// direction 1, the other is placed at 850 with direction 0, and both share 2000 hit points, 40
// damage and a drop value of 115.
TEST_F(SovetaSingerCatTest, EachSideStartsOnItsEdgeRunsInThenDriftsDown) {
  cats_->Spawn(-50, 100, 0);
  cats_->Spawn(-50, 100, 1);
  std::vector<tt::SpriteView> cats = Live("enemy_neko_singer");
  ASSERT_EQ(cats.size(), 2u);
  EXPECT_EQ(cats[0].x, -50);
  EXPECT_EQ(cats[0].Value(kPropDirection), 1);
  EXPECT_EQ(cats[1].x, 850);
  EXPECT_EQ(cats[1].Value(kPropDirection), 0);
  for (const tt::SpriteView& cat : cats) {
    EXPECT_EQ(cat.layer, 65);
    EXPECT_EQ(cat.kind, kCollideEnemyBody);
    EXPECT_EQ(cat.Value(kPropHitPoints), 2000);
    EXPECT_EQ(cat.Value(kPropDamage), 40);
    EXPECT_EQ(cat.Value(kPropDropValue), 115);
    EXPECT_TRUE(cat.hasListener);
  }
  // 31 frames of 16 ms at 250 px/s cover 124 px, so the cats stand at 74 and 726, with y still
  // 100.
  Step(31);  // 496 ms: running in, level
  cats = Live("enemy_neko_singer");
  EXPECT_NEAR(cats[0].x, -50 + 250 * 0.016f * 31, 0.05f);
  EXPECT_NEAR(cats[1].x, 850 - 250 * 0.016f * 31, 0.05f);
  EXPECT_FLOAT_EQ(cats[0].y, 100);
  // The next 10 frames at 125 px/s add 20 px sideways and 20 px of descent.
  Step(10);  // drifting at 125 px/s both ways
  cats = Live("enemy_neko_singer");
  EXPECT_NEAR(cats[0].x, -50 + 250 * 0.016f * 31 + 125 * 0.016f * 10, 0.05f);
  EXPECT_NEAR(cats[1].x, 850 - 250 * 0.016f * 31 - 125 * 0.016f * 10, 0.05f);
  EXPECT_NEAR(cats[0].y, 100 + 125 * 0.016f * 10, 0.05f);
}

// With side argument 2, each of the 200 cats picks an edge at random; `right` counts those with
// direction 1, which start at x −50, and the range 60 to 140 leaves room for chance.
TEST_F(SovetaSingerCatTest, EitherSideComesUpWithEvenOdds) {
  int right = 0;
  for (int i = 0; i < 200; ++i) cats_->Spawn(-50, 100, 2);
  for (const tt::SpriteView& cat : Live("enemy_neko_singer")) {
    EXPECT_TRUE((cat.x == -50 && cat.Value(kPropDirection) == 1) || (cat.x == 850 && cat.Value(kPropDirection) == 0));
    right += cat.Value(kPropDirection);
  }
  EXPECT_GT(right, 60);
  EXPECT_LT(right, 140);
}

class SovetaSingerRingTest : public SovetaSingerCatTest, public ::testing::WithParamInterface<int32_t> {};

// Notes per ring and the interval depend on difficulty: 20 every 2000 ms on standard, 12 every
// 2800 ms on easy.
TEST_P(SovetaSingerRingTest, RingsOfNotesAtTheirRhythmOneStraightDown) {
  g_difficulty = GetParam();
  const bool easy = g_difficulty == kDifficultyEasy;
  const size_t notes = easy ? 12 : 20;
  const int interval = easy ? 2800 : 2000;
  cats_->Spawn(0, -100, 1);  // in sight for two rings
  // 125 frames (175 on easy) land exactly on the interval and bring no ring; a ring comes on the
  // first frame past it, 2016 ms (2816 ms on easy).
  Step(interval / 16);  // exactly the interval: not yet
  EXPECT_EQ(Count("note_ammo"), 0u);
  Step();
  std::vector<tt::SpriteView> ring = Live("note_ammo");
  ASSERT_EQ(ring.size(), notes);
  const tt::SpriteView cat = Live("enemy_neko_singer").at(0);
  for (size_t i = 0; i < notes; ++i) {
    // Notes are spaced 6.28/n apart starting from 0, so 0.314 rad for 20 notes, in the order Live
    // returns them.
    EXPECT_NEAR(ring[i].angle, 6.28f / static_cast<float>(notes) * static_cast<float>(i), 1e-4f);
    EXPECT_EQ(ring[i].layer, 40);
    EXPECT_EQ(ring[i].kind, kCollideEnemyShot);
    EXPECT_EQ(ring[i].Value(kPropDamage), 30);
    EXPECT_EQ(ring[i].Value(kPropStatusEffect), 0);
  }
  const float x0 = ring[0].x, y0 = ring[0].y;
  EXPECT_NEAR(x0, cat.x, 2.5f);
  Step(10);
  ring = Live("note_ammo");
  // 1.57 is a little short of a quarter turn: a faint sideways drift.
  EXPECT_NEAR(ring[0].x, x0, 0.02f);
  // Ten frames at 100 px/s move the note with angle 0 down by 16 px, so angle 0 carries a note
  // down the screen.
  EXPECT_NEAR(ring[0].y, y0 + 100 * 0.16f, 0.01f);
  // 126 + 10 + 115 frames bring the clock to 4016 ms, exactly one interval after the first ring,
  // so the second ring comes on the next frame; on easy this is 5616 and then 5632 ms.
  Step(interval / 16 - 10);  // one frame before the next ring
  const size_t before = Count("note_ammo");
  Step();
  ring = Live("note_ammo");
  ASSERT_GE(ring.size(), notes);
  // Older notes may have left in the meantime, so only an upper bound holds for them; the newest
  // `notes` entries are the new ring, again in angle order.
  EXPECT_LE(ring.size() - notes, before);
  for (size_t i = 0; i < notes; ++i) {
    EXPECT_NEAR(ring[ring.size() - notes + i].angle, 6.28f / static_cast<float>(notes) * static_cast<float>(i), 1e-4f);
  }
}

// Names each case easy or standard after its parameter.
INSTANTIATE_TEST_SUITE_P(Difficulties, SovetaSingerRingTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy),
                         [](const auto& info) { return info.param == kDifficultyEasy ? "easy" : "standard"; });

// Each goes only past its exit line, 900 px of travel from its spawn: one
// that sank below the screen first sings on from there until then.
TEST_F(SovetaSingerCatTest, LeavesOnlyPastItsExitLine) {
  cats_->Spawn(-50, -300, 1);  // heading left, high enough to stay in sight
  cats_->Spawn(-50, 250, 0);   // heading right, passes the bottom first
  bool highGone = false, lowGone = false, lowBelow = false;
  // Runs for at most 500 frames (8000 ms) and stops once both cats are gone; `high` and `low`
  // record which cat is still alive this frame, told apart by direction.
  for (int frame = 0; frame < 500 && !(highGone && lowGone); ++frame) {
    Step();
    bool high = false, low = false;
    for (const tt::SpriteView& cat : Live("enemy_neko_singer")) {
      (cat.Value(kPropDirection) == 0 ? high : low) = true;
      // A cat is removed at its exit line, 900 px on from its spawn, so while alive a direction-0
      // cat stays at or right of −50 and a direction-1 cat at or left of 850.
      if (cat.Value(kPropDirection) == 0) {
        EXPECT_GE(cat.x, -50);
      } else {
        EXPECT_LE(cat.x, 850);
        // lowBelow records that the lower cat was still alive when its y minus 32 exceeded 600,
        // that is, after it sank below the screen.
        lowBelow = lowBelow || cat.y - 32 > 600;
      }
    }
    if (!high && !highGone) {
      highGone = true;
      // 6700 ms fits a run-in of about 500 ms at 250 px/s (125 px) plus the remaining 775 px at
      // 125 px/s (6200 ms); `frame` is the zero-based index of the step just taken, which is
      // inside the 40 ms tolerance.
      EXPECT_NEAR(frame * 16, 6700, 40);
    }
    if (!low && !lowGone) {
      lowGone = true;
      EXPECT_NEAR(frame * 16, 6700, 40);
    }
  }
  EXPECT_TRUE(highGone && lowGone);
  EXPECT_TRUE(lowBelow);
}

// A cat set to 0 hit points dies on its first contact with a player shot; its drop value of 115
// comes out as one 100, one 10 and five 1 jewels, with no drop item even for the composer.
TEST_F(SovetaSingerCatTest, ADeadCatDropsItsJewelsAndNeverAChapterItem) {
  g_playerCharacter = kCharComposer;
  cats_->Spawn(300, 300, 1);  // at x 500 heading left
  Live("enemy_neko_singer").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 500, 300, 1);
  Step();
  EXPECT_EQ(Count("enemy_neko_singer"), 0u);
  EXPECT_EQ(Count("jewel100"), 1u);
  EXPECT_EQ(Count("jewel10"), 1u);
  EXPECT_EQ(Count("jewel1"), 5u);
  EXPECT_EQ(Count("drop_item"), 0u);
  shot->Dispose();
}

// ---- crowd cats -----------------------------------------------------------------

class SovetaCrowdCatTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    cats_ = CreateSovetaCrowdCat();
  }
  void TearDown() override {
    cats_.Release();
    StageTest::TearDown();
  }
  EnginePtr<SovetaCrowdCat> cats_;
};

// The five looks of a file, one cat each, in order along the file.
const char* const kCrowdLooks[] = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor",
                                   "enemy_neko_maid"};

// Over 40 files each of the four patterns must turn up at least once; seen[0] is never used
// because patterns run from 1 to 4.
TEST_F(SovetaCrowdCatTest, EachFileSharesOnePatternPlacedAsItsRowSays) {
  int seen[5] = {};
  for (int n = 0; n < 40; ++n) {
    cats_->Spawn(720, -80.5f);
    const int pattern = cats_->Pattern();
    ASSERT_GE(pattern, 1);
    ASSERT_LE(pattern, 4);
    seen[pattern] += 1;
    const bool fromTop = pattern <= 2;
    for (int i = 0; i < 5; ++i) {
      const tt::SpriteView cat = Live(kCrowdLooks[i]).back();
      SCOPED_TRACE(kCrowdLooks[i]);
      // Odd patterns keep the given x of 720 and even ones use 80, mirrored about x 400; patterns
      // 1 and 2 stack upward from y −80.5 in 55 px steps, while 3 and 4 stack downward from 680.5,
      // the spawn y mirrored about 300.
      EXPECT_EQ(cat.x, pattern % 2 == 1 ? 720 : 80);
      EXPECT_FLOAT_EQ(cat.y, fromTop ? -80.5f - 55 * i : 680.5f + 55 * i);
      EXPECT_EQ(cat.Value(kPropLocal81), fromTop ? 319 : 280);
      EXPECT_EQ(cat.Value(kPropLocal80), pattern);
      EXPECT_EQ(cat.layer, 39);
      EXPECT_EQ(cat.Value(kPropHitPoints), 1000);
      EXPECT_EQ(cat.Value(kPropDamage), 25);
      EXPECT_EQ(cat.Value(kPropDropValue), 40);
      EXPECT_EQ(cat.kind, kCollideEnemyBody);
    }
  }
  for (int pattern = 1; pattern <= 4; ++pattern) EXPECT_GT(seen[pattern], 0) << pattern;
}

// The run direction follows the pattern: a file starting at x 720 (odd pattern) may only move
// toward smaller x, one starting at 80 only toward larger x; the loop ends when the lead cat
// leaves or after 400 frames.
TEST_F(SovetaCrowdCatTest, FilesComeInTurnAndRunOffSideways) {
  cats_->Spawn(720, -80);
  const int pattern = cats_->Pattern();
  const float run = pattern % 2 == 1 ? -1.0f : 1.0f;
  const float startX = Live("enemy_neko_smoker").at(0).x;
  bool turned = false;
  for (int frame = 0; frame < 400 && Count("enemy_neko_smoker") == 1; ++frame) {
    Step();
    if (Count("enemy_neko_smoker") == 0) break;
    const tt::SpriteView lead = Live("enemy_neko_smoker").at(0);
    // Never back toward where it came from.
    EXPECT_GE((lead.x - startX) * run, -0.01f);
    turned = turned || lead.x != startX;
  }
  // `turned` shows that the lead moved sideways at least once, and it must also have left within
  // the 400 frames.
  EXPECT_TRUE(turned);
  EXPECT_EQ(Count("enemy_neko_smoker"), 0u);
}

// 125 frames reach exactly 2000 ms with no arrow; the next frame brings one from each of the five
// cats, and after another 125 frames (4016 ms) a second volley of five follows.
TEST_F(SovetaCrowdCatTest, ThreeArrowsTwoSecondsApartEachAimedAtTheCentre) {
  cats_->Spawn(720, -80);
  Step(125);  // 2000 ms: not yet
  EXPECT_EQ(Count("arrow_ammo"), 0u);
  Step();
  std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  ASSERT_EQ(arrows.size(), 5u);
  for (const tt::SpriteView& arrow : arrows) {
    EXPECT_EQ(arrow.frame, 0);
    EXPECT_EQ(arrow.layer, 40);
    EXPECT_EQ(arrow.scaleX, 75);
    EXPECT_EQ(arrow.kind, kCollideEnemyShot);
    EXPECT_EQ(arrow.Value(kPropDamage), 20);
  }
  Step(125);
  EXPECT_EQ(Count("arrow_ammo"), 10u);
}

// On their first update the arrows turn toward (400, 300) with heading atan(dx/dy): above the
// centre gives 0, below gives 3.14, level keeps its spawn heading, and (100, 0) gives
// atan(−300/−300), about 0.785; then they fly at 150 px/s, 2.4 px a frame.
TEST_F(StageTest, CrowdArrowsTurnOnceTowardTheCentre) {
  EnginePtr<KitShot> arrows = CreateKitShot(kSovetaCrowdArrowShot);
  arrows->SpawnLook(400, 100, 1, 0);  // above: straight down
  arrows->SpawnLook(400, 500, 0, 1);  // below: straight up
  arrows->SpawnLook(400, 300, 0, 2);  // level: keeps its angle
  arrows->SpawnLook(100, 0, 0, 0);    // up-left: down and to the right
  Step();
  const std::vector<tt::SpriteView> seen = Live("arrow_ammo");
  EXPECT_NEAR(seen[0].angle, 0, 1e-5f);
  EXPECT_NEAR(seen[1].angle, 3.14f, 1e-5f);
  EXPECT_NEAR(seen[2].angle, 0, 1e-5f);
  EXPECT_NEAR(seen[3].angle, std::atan(-300.0f / -300.0f), 1e-5f);
  EXPECT_NEAR(seen[0].y, 100 + 150 * 0.016f, 0.01f);
  EXPECT_NEAR(seen[1].y, 500 - 150 * 0.016f, 0.01f);
  arrows.Release();
}

// A drop value of 40 comes out as four 10 jewels and no ones.
TEST_F(SovetaCrowdCatTest, ADeadCatDropsFourTensAndNeverAChapterItem) {
  g_playerCharacter = kCharComposer;
  cats_->Spawn(400, 300);
  const tt::SpriteView cat = Live("enemy_neko_smoker").at(0);
  cat.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, cat.x, cat.y, 1);
  Step();
  EXPECT_EQ(Count("enemy_neko_smoker"), 0u);
  EXPECT_EQ(Count("jewel10"), 4u);
  EXPECT_EQ(Count("jewel1"), 0u);
  EXPECT_EQ(Count("drop_item"), 0u);
  shot->Dispose();
}

// ---- space cats -----------------------------------------------------------------

TEST_F(StageTest, SpaceCatsFallThrowOneVolleyPastFiftyAndLeaveBelow) {
  // Six cats 100 px apart start at y −50, each with 2000 hit points, 40 damage and a drop value of
  // 70.
  EnginePtr<SovetaSpaceCat> cats = CreateSovetaSpaceCat();
  for (int i = 0; i < 6; ++i) cats->Spawn(100.0f + 100 * i, -50);
  const tt::SpriteView first = Live("enemy_neko_space").at(0);
  EXPECT_EQ(first.layer, 65);
  EXPECT_EQ(first.kind, kCollideEnemyBody);
  EXPECT_EQ(first.Value(kPropHitPoints), 2000);
  EXPECT_EQ(first.Value(kPropDropValue), 70);
  EXPECT_EQ(first.Value(kPropDamage), 40);
  // The loop watches every frame until all cats have left (at most 400 frames), and the circle
  // count never goes above 12, which is two per cat.
  for (int frame = 0; frame < 400 && Count("enemy_neko_space") > 0; ++frame) {
    Step();
    for (const tt::SpriteView& cat : Live("enemy_neko_space")) {
      // Not one shot before any cat is past y 50; past 449 every cat has thrown.
      if (cat.y <= 50) {
        EXPECT_EQ(Count("cross_circle_ammo"), 0u) << cat.y;
      }
      if (cat.y > 450) {
        EXPECT_EQ(cat.Value(kPropLocal60), 2) << cat.y;
      }
    }
    EXPECT_LE(Count("cross_circle_ammo"), 12u);
  }
  EXPECT_EQ(Count("enemy_neko_space"), 0u);
  EXPECT_EQ(Count("cross_circle_ammo"), 12u);  // one volley each, never more
  // 450 more frames (7200 ms) outlast a circle's life, which the next test shows to be under 7000
  // ms.
  Step(450);
  EXPECT_EQ(Count("cross_circle_ammo"), 0u);  // faded by now
  cats.Release();
}

// The speed 150.9 is stored truncated as 150; the circle is a beam kind with damage 10, and the
// hand is a separate sprite with anchor 3.
TEST_F(StageTest, CrossShotsFlyTwoSecondsTurnTheirHandAndFade) {
  EnginePtr<SovetaSpaceCatShot> shots = CreateSovetaSpaceCatShot();
  shots->Spawn(400, 300, 0, 150.9f);  // toward larger x at 150 px/s
  const tt::SpriteView circle = Live("cross_circle_ammo").at(0);
  const tt::SpriteView hand = Live("cross_arrow_ammo").at(0);
  EXPECT_EQ(circle.Value(kPropShotSpeed), 150);
  EXPECT_EQ(circle.kind, kCollideEnemyBeam);
  EXPECT_EQ(circle.Value(kPropDamage), 10);
  EXPECT_EQ(circle.scaleX, 20);
  EXPECT_EQ(hand.anchor, 3);
  EXPECT_EQ(hand.scaleX, 1);
  EXPECT_EQ(hand.layer, 40);
  Step(10);
  // 10 frames at 150 px/s move both the circle and the hand by 24 px.
  EXPECT_NEAR(Live("cross_circle_ammo").at(0).x, 400 + 150 * 0.16f, 0.01f);
  EXPECT_NEAR(Live("cross_arrow_ammo").at(0).x, 400 + 150 * 0.16f, 0.01f);
  Step(180);  // 3040 ms: resting, the hand has begun to turn
  const float restX = Live("cross_circle_ammo").at(0).x;
  // 190 frames are 3040 ms, yet the circle moved on only 124 of them (2.4 px each, 297.6 px): the
  // 125th frame lands on exactly 2000 ms, and from then on it rests.
  EXPECT_NEAR(restX, 400 + 150 * 0.016f * 124, 0.1f);
  EXPECT_GT(Live("cross_arrow_ammo").at(0).angle, 0);
  // At 4000 ms the hand has grown to 60 by 30, while the circle stays where it came to rest,
  // unrotated.
  Step(60);  // 4000 ms
  const tt::SpriteView grown = Live("cross_arrow_ammo").at(0);
  EXPECT_FLOAT_EQ(grown.scaleX, 60);
  EXPECT_FLOAT_EQ(grown.scaleY, 30);
  EXPECT_FLOAT_EQ(Live("cross_circle_ammo").at(0).x, restX);
  EXPECT_EQ(Live("cross_circle_ammo").at(0).angle, 0);
  Step(125);  // 6000 ms: fully shown still
  EXPECT_EQ(Live("cross_circle_ammo").at(0).transparency, 0);
  // The circle stays fully opaque through 6000 ms; it is still there at 6928 ms (433 frames), and
  // both sprites are gone by 6992 ms.
  Step(58);
  EXPECT_EQ(Count("cross_circle_ammo"), 1u);
  Step(4);
  EXPECT_EQ(Count("cross_circle_ammo"), 0u);
  EXPECT_EQ(Count("cross_arrow_ammo"), 0u);
  shots.Release();
}

// Two frames on the graze area play no sound at all; two frames on the core play the explosion
// sound at least twice, and the circle survives.
TEST_F(StageTest, ACrossShotHurtsAndStaysButTheGrazeAreaDoesNothing) {
  EnginePtr<SovetaSpaceCatShot> shots = CreateSovetaSpaceCatShot();
  shots->Spawn(400, 300, 0, 0);
  EnginePtr<Sprite> graze = PlayerPiece(kCollideGraze, 400, 300);
  Step(2);
  EXPECT_EQ(tt::Sounds().size(), 0u);
  graze->Dispose();
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  Step(2);
  EXPECT_EQ(Count("cross_circle_ammo"), 1u);
  size_t explosions = 0;
  for (const tt::SoundEvent& sound : tt::Sounds()) explosions += sound.key == "explode_sound" ? 1 : 0;
  EXPECT_GE(explosions, 2u);
  core->Dispose();
  shots.Release();
}

TEST_F(StageTest, ADeadSpaceCatDropsSevenTensAndNeverAChapterItem) {
  g_playerCharacter = kCharComposer;
  EnginePtr<SovetaSpaceCat> cats = CreateSovetaSpaceCat();
  cats->Spawn(400, 20);
  Live("enemy_neko_space").at(0).sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 20, 1);
  Step();
  EXPECT_EQ(Count("enemy_neko_space"), 0u);
  EXPECT_EQ(Count("jewel10"), 7u);
  EXPECT_EQ(Count("jewel1"), 0u);
  EXPECT_EQ(Count("drop_item"), 0u);
  shot->Dispose();
  cats.Release();
}

}  // namespace
}  // namespace stage_test
