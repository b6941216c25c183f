// Stage quilla's boss on the real engine: the weaving arrows and the double
// ring of its first phase, the walls with a gap of its second, the summoned
// slimes and the slime bullets that stick at the field's edge and become
// hands in its last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "stages/quilla/quilla_boss.h"
#include "stages/quilla/quilla_boss_shots.h"
#include "stages/quilla/quilla_slime.h"
#include "stages/quilla/quilla_stage_flow.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 400000;
constexpr char kBody[] = "enemy_boss_quilla";

class QuillaBossTest : public BossTest<QuillaBoss, CreateQuillaBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_quillaBossDefeated = 0;
    Build();
  }
  void TearDown() override {
    boss_.Release();
    slimeShots_.Release();
    slimes_.Release();
    BossTest::TearDown();
  }

  // As in play, the engine has run a while before the boss comes.
  void Appear() {
    Step(400);
    BossTest::Appear();
  }
  static std::vector<tt::SpriteView> Fresh(const std::string& image) { return MadeThisFrame(image); }
  // Frames until a sprite of `image` is made this frame; fails past `limitMs`.
  std::vector<tt::SpriteView> UntilFresh(const std::string& image, int limitMs) {
    const int start = tt::TimeMs();
    for (;;) {
      Step();
      std::vector<tt::SpriteView> fresh = Fresh(image);
      if (!fresh.empty()) return fresh;
      if (tt::TimeMs() - start > limitMs) {
        ADD_FAILURE() << "no " << image;
        return {};
      }
    }
  }

  EnginePtr<QuillaSlimeShot> slimeShots_;
  EnginePtr<QuillaSlime> slimes_;
};

// ---- phase 0 ----------------------------------------------------------------------

// From 2 s after its coming: fans of twelve arrows in frame 1 that reverse
// the player's controls, fade in and swing 0.9 s one way and 0.9 s back.
TEST_F(QuillaBossTest, ArrowFansWeaveAndReverseThePlayer) {
  Appear();
  const std::vector<tt::SpriteView> fan = UntilFresh("green_arrow_ammo", 2100);
  EXPECT_GT(SinceAppear(), 2000);
  ASSERT_EQ(fan.size(), 12u);
  for (size_t i = 0; i < fan.size(); ++i) {
    EXPECT_NEAR(fan[i].angle, 0.5233333f * static_cast<float>(i), 1e-4) << i;
    EXPECT_EQ(fan[i].frame, 1);
    EXPECT_EQ(fan[i].Value(kPropStatusEffect), kStatusReverse);
    EXPECT_EQ(fan[i].Value(kPropDamage), 20);
    EXPECT_EQ(fan[i].scaleX, 60);
    EXPECT_EQ(fan[i].transparency, 100);
    EXPECT_EQ(fan[i].kind, kCollideEnemyShot);
  }
  Sprite* arrow = fan[3].sprite;
  const float a0 = fan[3].angle;
  Step(50);  // 0.8 s: still swinging up
  EXPECT_NEAR(arrow->GetAngle() - a0, 1.5f * 0.8f, 0.03);
  // Its fade stops once it is at most 1 % see-through.
  EXPECT_LE(arrow->GetTransparency(), 1);
  Step(56);  // 1.696 s: back nearly where it began
  EXPECT_NEAR(arrow->GetAngle() - a0, 1.5f * (0.9f - 0.796f), 0.05);
}

// The double ring: 40 that burst out at 160 px/s, stand, and fall back
// through the boss's place at 80 px/s; 20 that stand at 60 px out, then
// turn on the player and fly at 132 px/s. Easy: 25 and 12.
class QuillaRingTest : public QuillaBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(QuillaRingTest, TheOuterRingFallsBackAndTheInnerTurnsOnThePlayer) {
  g_difficulty = GetParam();
  g_playerX = 100;
  g_playerY = 500;
  Appear();
  const std::vector<tt::SpriteView> ring = UntilFresh("ammo", 2100);
  const float bx = Boss().x, by = Boss().y;
  std::vector<tt::SpriteView> outer, inner;
  for (const tt::SpriteView& view : ring) (view.frame == 0 ? outer : inner).push_back(view);
  ASSERT_EQ(outer.size(), GetParam() == kDifficultyStandard ? 40u : 25u);
  ASSERT_EQ(inner.size(), GetParam() == kDifficultyStandard ? 20u : 12u);
  EXPECT_EQ(outer[0].Value(kPropShotSpeed), 80);
  EXPECT_EQ(inner[0].Value(kPropShotSpeed), 60);
  EXPECT_EQ(outer[0].scaleX, 40);
  EXPECT_EQ(outer[0].scaleY, 65);
  EXPECT_EQ(outer[0].layer, 39);
  Sprite* down = outer[0].sprite;   // angle 0: straight down
  Sprite* turner = inner[0].sprite;
  const int born = tt::TimeMs();
  while (tt::TimeMs() - born < 1000) Step();
  // Out 0.5 s at twice its speed, then still.
  EXPECT_NEAR(down->GetY() - by, 80, 3.5);
  EXPECT_NEAR(turner->GetY() - by, 60, 3);
  const float turnerX = turner->GetX(), turnerY = turner->GetY();
  while (tt::TimeMs() - born < 1488) Step();  // the last frame before its release
  EXPECT_EQ(turner->GetY(), turnerY);
  // Back through the boss's place a second after its release.
  while (tt::TimeMs() - born < 2500) Step();
  EXPECT_NEAR(down->GetY(), by, 3.5);
  EXPECT_NEAR(down->GetX(), bx, 0.01);
  // The inner one aimed once at where the player stood, then flew at 2.2 × 60.
  const float aim = std::atan((turnerX - 100) / (turnerY - 500));
  EXPECT_NEAR(turner->GetAngle(), aim, 1e-4);
  g_playerX = 700;
  Step(10);
  EXPECT_NEAR(turner->GetAngle(), aim, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, QuillaRingTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- phase 1 ------------------------------------------------------------------------

// Four seconds after the change: a wall of 56 bullets across the field from
// its top or bottom edge with one gap of four slots, then one of 54 from its
// left or right edge with a gap of six; each stops the player's grazing.
TEST_F(QuillaBossTest, WallsComeWithOneGapEach) {
  Appear();
  SetHpPercent(60);
  Step();
  const int changed = tt::TimeMs();
  std::vector<tt::SpriteView> wall;
  for (int volley = 0; volley < 3; ++volley) {
    wall.clear();
    while (wall.empty()) {
      ASSERT_LT(tt::TimeMs() - changed, 30000);
      Step();
      for (const tt::SpriteView& view : Fresh("ammo")) {
        if (view.Value(kPropStatusEffect) == kStatusNoGraze) wall.push_back(view);
      }
    }
    if (volley == 0) {
      EXPECT_GT(tt::TimeMs() - changed, 4000);
      EXPECT_LE(tt::TimeMs() - changed, 4016);
      EXPECT_EQ(Fresh("long_green_ammo").size(), 2u);
    }
    std::set<int> rowSlots, columnSlots;
    for (const tt::SpriteView& view : wall) {
      EXPECT_EQ(view.Value(kPropShotSpeed), 90);
      EXPECT_EQ(view.Value(kPropDamage), 30);
      const bool row = view.angle == 0 || std::abs(view.angle - 3.14f) < 1e-4;
      if (row) {
        EXPECT_TRUE(view.y == 0 ? view.angle == 0 : view.y == 600);
        rowSlots.insert(static_cast<int>(view.x / 15));
      } else {
        EXPECT_TRUE(view.x == 0 ? std::abs(view.angle - 1.57f) < 1e-4 : view.x == 800);
        columnSlots.insert(static_cast<int>(view.y / 10));
      }
    }
    ASSERT_EQ(rowSlots.size(), 56u);
    ASSERT_EQ(columnSlots.size(), 54u);
    // Each gap is one run of missing slots, after the first five.
    for (const auto& [slots, gap] : {std::pair{rowSlots, 4}, std::pair{columnSlots, 6}}) {
      std::vector<int> missing;
      for (int i = 0; i < 60; ++i) {
        if (slots.count(i) == 0) missing.push_back(i);
      }
      ASSERT_EQ(missing.size(), static_cast<size_t>(gap));
      EXPECT_GE(missing.front(), 5);
      EXPECT_EQ(missing.back() - missing.front(), gap - 1);
    }
  }
}

// The long bullets start at 30 % × 10 %, creep at 33 px/s for half a second,
// then fly at 100 px/s while they stretch to full length; nothing they touch
// stops them.
TEST_F(QuillaBossTest, LongBulletsStretchAndFlyOnThroughWhatTheyTouch) {
  Appear();
  SetHpPercent(60);
  const std::vector<tt::SpriteView> pair = UntilFresh("long_green_ammo", 4200);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].scaleX, 30);
  EXPECT_EQ(pair[0].scaleY, 10);
  EXPECT_EQ(pair[0].kind, kCollideEnemyBeam);
  Sprite* bullet = pair[0].sprite;
  const float x0 = bullet->GetX(), y0 = bullet->GetY();
  Step(31);  // 0.496 s
  EXPECT_NEAR(std::hypot(bullet->GetX() - x0, bullet->GetY() - y0), 100.0f / 3 * 0.496f, 0.2);
  Step(94);  // 2 s
  EXPECT_GE(bullet->GetScaleY(), 100);
  EXPECT_LT(bullet->GetScaleY(), 101);
  EXPECT_LE(bullet->GetTransparency(), 1);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, bullet->GetX(), bullet->GetY());
  Step();
  EXPECT_TRUE(bullet->IsAlive() != 0);
  core->Dispose();
}

// ---- phase 2 ------------------------------------------------------------------------

// The banner slides in to 700; slimes come anywhere on the field with a
// green burst at the boss, and the first one at once, since the arrow fans'
// clock has long run down.
TEST_F(QuillaBossTest, TheLastPhaseSummonsSlimesAndShowsItsBanner) {
  Appear();
  SetHpPercent(20);
  Step();
  const int changed = tt::TimeMs();
  const std::vector<tt::SpriteView> slimes = UntilFresh("enemy_slime", 4100);
  EXPECT_GT(tt::TimeMs() - changed, 4000);
  EXPECT_LE(tt::TimeMs() - changed, 4016);
  ASSERT_EQ(slimes.size(), 1u);
  // The boss may have jittered a step since its burst.
  bool burst = false, slimeBurst = false;
  for (const tt::EmitterView& view : tt::Emitters()) {
    if (view.effect == "slime_part") {
      burst = burst || (std::abs(view.x - Boss().x) < 3.3f && std::abs(view.y - Boss().y) < 3.3f);
    }
    if (view.effect == "part") slimeBurst = slimeBurst || (view.x == slimes[0].x && view.y == slimes[0].y);
  }
  EXPECT_TRUE(burst);
  EXPECT_TRUE(slimeBurst);
  EXPECT_EQ(Fresh("slime_ammo").size(), 10u);
  EXPECT_EQ(Fresh("mosaic_ammo").size(), 1u);
  const tt::SpriteView banner = Live("quilla_spname").at(0);
  EXPECT_TRUE(banner.visible);
  EXPECT_EQ(banner.x, 700);
  EXPECT_EQ(banner.layer, 8);
  // Home at (400, 100), a step short at most, and maybe a jitter's step.
  EXPECT_NEAR(Boss().x, 400, 3.3);
  EXPECT_NEAR(Boss().y, 100, 5);
}

// A summoned slime: untouchable while it fades in, then 5 rings of 20 (3 on
// easy) 100 ms apart, each turned half a radian back; then it drops.
class QuillaSlimeTest : public QuillaBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(QuillaSlimeTest, FadesInUntouchableFiresItsRingsAndDrops) {
  g_difficulty = GetParam();
  slimes_ = CreateQuillaSlime();
  slimes_->Spawn(300, 100, 0);
  tt::SpriteView slime = Live("enemy_slime").at(0);
  EXPECT_EQ(slime.kind, kCollideNone);
  EXPECT_EQ(slime.transparency, 100);
  EXPECT_EQ(slime.layer, 39);
  const float turn = static_cast<float>(slime.Value(kPropLocal76)) * 0.001f;
  const int start = tt::TimeMs();
  std::vector<std::vector<tt::SpriteView>> rings;
  size_t fired = 0;
  while (tt::TimeMs() - start < 1500) {
    Step();
    slime = Live("enemy_slime").at(0);
    if (Count("ammo") > fired) {
      std::vector<tt::SpriteView> all = Live("ammo");
      rings.emplace_back(all.begin() + static_cast<long>(fired), all.end());
      fired = all.size();
      EXPECT_EQ(slime.kind, kCollideEnemyBody);
    } else if (rings.empty()) {
      EXPECT_EQ(slime.kind, kCollideNone);
    }
  }
  const size_t count = GetParam() == kDifficultyStandard ? 5 : 3;
  ASSERT_EQ(rings.size(), count);
  for (size_t k = 0; k < rings.size(); ++k) {
    ASSERT_EQ(rings[k].size(), 20u);
    EXPECT_NEAR(rings[k][0].angle, turn - 0.5f * static_cast<float>(k), 1e-3);
    EXPECT_NEAR(rings[k][19].angle - rings[k][0].angle, 19 * 0.2616667f, 1e-3);
    EXPECT_EQ(rings[k][0].Value(kPropStatusEffect), kStatusNoGraze);
    EXPECT_EQ(rings[k][0].frame, 1);
  }
  // Dropping at 200 px/s since its last ring.
  const float y = slime.y;
  Step(10);
  EXPECT_NEAR(Live("enemy_slime").at(0).y - y, 32, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, QuillaSlimeTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// A slime bullet sticks where it leaves the field; two seconds later a hand
// grows in from that edge, its foot 50..100 px beyond, turned away from the
// field, weakening what it touches but only sounding; it shrinks away from 3 s.
struct EdgeCase {
  const char* name;
  float x, y, angle;
  int edge;
  float handAngle;
};

class QuillaHandTest : public QuillaBossTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(QuillaHandTest, ASlimeBulletSticksAtTheEdgeAndBecomesAHand) {
  const EdgeCase& c = GetParam();
  slimeShots_ = CreateQuillaSlimeShot();
  slimeShots_->Spawn(c.x, c.y, c.angle);
  Step(3);
  const tt::SpriteView stuck = Live("slime_ammo").at(0);
  EXPECT_EQ(stuck.Value(kPropLocal60), 0);
  EXPECT_EQ(stuck.Value(kPropLocal74), c.edge);
  const int stuckAt = stuck.tag;
  Step(30);
  EXPECT_EQ(Live("slime_ammo").at(0).x, stuck.x);
  while (tt::TimeMs() - stuckAt <= 2000) {
    EXPECT_EQ(Count("quilla_hand01"), 0u);
    Step();
  }
  EXPECT_EQ(Count("slime_ammo"), 0u);
  tt::SpriteView hand = Live("quilla_hand01").at(0);
  const float reach = std::hypot(hand.x - stuck.x, hand.y - stuck.y);
  EXPECT_GE(reach, 50);
  EXPECT_LT(reach, 100);
  EXPECT_NEAR(hand.angle, c.handAngle, 1e-4);
  EXPECT_EQ(hand.anchor, 5);
  EXPECT_EQ(hand.scaleY, 1);
  EXPECT_EQ(hand.layer, 66);
  EXPECT_EQ(hand.kind, kCollideEnemyBeam);
  EXPECT_EQ(hand.Value(kPropStatusEffect), kStatusWeak);
  EXPECT_EQ(hand.Value(kPropDamage), 15);
  Step(40);
  hand = Live("quilla_hand01").at(0);
  EXPECT_EQ(hand.scaleY, 100);
  // A contact only sounds; the hand stays.
  tt::ClearRecords();
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, hand.x, hand.y);
  Step();
  core->Dispose();
  bool sounded = false;
  for (const tt::SoundEvent& sound : tt::Sounds()) sounded = sounded || sound.key == "explode_sound";
  EXPECT_TRUE(sounded);
  EXPECT_EQ(Count("quilla_hand01"), 1u);
  Step(200);  // past 3 s and shrunk below 5 %
  EXPECT_EQ(Count("quilla_hand01"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, QuillaHandTest,
                         ::testing::Values(EdgeCase{"left", 2, 300, 4.71f, 0, 4.71f},
                                           EdgeCase{"right", 798, 300, 1.57f, 1, 1.57f},
                                           EdgeCase{"top", 400, 2, 3.14f, 2, 3.14f},
                                           EdgeCase{"bottom", 400, 598, 0, 3, 0},
                                           // Through a corner the later test wins: the bottom.
                                           EdgeCase{"corner", 2, 598, 5.5f, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A slime bullet that a contact disposes before the edge makes no hand.
TEST_F(QuillaBossTest, ASlimeBulletStruckInFlightMakesNoHand) {
  slimeShots_ = CreateQuillaSlimeShot();
  slimeShots_->Spawn(400, 300, 0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 310);
  Step(3);
  core->Dispose();
  EXPECT_EQ(Count("slime_ammo"), 0u);
  Step(250);
  EXPECT_EQ(Count("quilla_hand01"), 0u);
}

}  // namespace
}  // namespace stage_test
