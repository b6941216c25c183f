// Stage lomira's boss on the real engine: its entry and panel, the slashes
// and spinning stream of phase 0, the trails of phase 1 with their arrows,
// the kyabetsu animation that rides it in phase 2 with its double rings, the
// spark beams, and what it leaves at its death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stages/lomira/lomira_boss.h"
#include "stages/lomira/lomira_stage_flow.h"
#include "stages/boss_fixture.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 400000;
constexpr char kBody[] = "enemy_boss_lomira";

class LomiraBossTest : public BossTest<LomiraBoss, CreateLomiraBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_lomiraBossDead = 0;
    Build();
    while (tt::TimeMs() < 10000) Step();
  }
  // Runs frames until `ms` after the phase change of the frame after this call.
  int EnterPhase(int32_t hp, int ms) {
    SetHp(hp);
    Step();
    const int changed = tt::TimeMs();
    while (tt::TimeMs() - changed <= ms) Step();
    return changed;
  }
  static const tt::SpriteView* Named(const std::string& name) { return NamedNow(name); }
};

TEST_F(LomiraBossTest, ComesDownForASecondWithItsNamedPanelAndWaitsOffScreenDecorations) {
  Appear();
  EXPECT_TRUE(Logged("boss computer initialized and started"));
  const tt::SpriteView* panel = Named("p_com_ui");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->image, "boss_lomira_ui");
  EXPECT_EQ(panel->layer, 8);
  EXPECT_EQ(panel->x, 672);
  const tt::SpriteView* anime = Named("kyabetsu_anime");
  ASSERT_NE(anime, nullptr);
  EXPECT_EQ(anime->layer, 64);
  EXPECT_EQ(anime->y, -20);
  EXPECT_EQ(anime->Value(62), 1);
  EXPECT_EQ(Named("lomira_beam_spname")->x, 900);
  EXPECT_EQ(Named("lomira_kyabetsu_spname")->y, 70);
  while (SinceAppear() < 1000) Step();
  EXPECT_NEAR(Boss().y, 100, 4);
  const float stop = Boss().y;
  Step(10);
  EXPECT_EQ(Boss().y, stop);
  // Nothing is fired in the first two seconds.
  EXPECT_EQ(Count("lomira_slash") + Count("ammo"), 0u);
}

// Slashes every 1500 + 800 × d ms; one stream bullet a frame along a heading
// that turns 6 rad/s.
class LomiraBossPhaseZeroTest : public LomiraBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LomiraBossPhaseZeroTest, SlashesWeakenAndTheStreamSpins) {
  g_difficulty = GetParam();
  Appear();
  while (SinceAppear() <= 2000) Step();
  Step();
  ASSERT_EQ(Count("lomira_slash"), 1u);
  const tt::SpriteView slash = Live("lomira_slash").at(0);
  EXPECT_EQ(slash.Value(kPropStatusEffect), kStatusWeak);
  EXPECT_EQ(slash.Value(kPropDamage), 15);
  EXPECT_EQ(slash.frame, 1);
  EXPECT_EQ(slash.kind, kCollideEnemyShot);
  int slashes = 1;
  std::set<Sprite*> streamBefore;
  int streamFrames = 0, frames = 0;
  std::vector<int> slashTimes;
  size_t before = 1;
  while (SinceAppear() < 2000 + 3 * (1500 + 800 * GetParam()) + 100) {
    Step();
    ++frames;
    const size_t now = Count("lomira_slash");
    if (now > before) slashTimes.push_back(tt::TimeMs());
    before = now;
    std::set<Sprite*> stream;
    for (const tt::SpriteView& view : Live("ammo")) stream.insert(view.sprite);
    for (Sprite* bullet : stream) {
      if (streamBefore.count(bullet) == 0) {
        ++streamFrames;
        break;
      }
    }
    streamBefore = std::move(stream);
  }
  slashes += static_cast<int>(slashTimes.size());
  EXPECT_EQ(slashes, 4);
  for (size_t i = 1; i < slashTimes.size(); ++i) {
    EXPECT_GT(slashTimes[i] - slashTimes[i - 1], 1500 + 800 * GetParam());
  }
  // Standard fires in every 16-ms frame, easy (over 16 ms) in every other one.
  EXPECT_NEAR(streamFrames, GetParam() == kDifficultyStandard ? frames : frames / 2, 2);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LomiraBossPhaseZeroTest,
                         ::testing::Values(kDifficultyStandard, kDifficultyEasy));

TEST_F(LomiraBossTest, TrailsCurlFromTheCentreAndLayArrowsThatHangThreeSeconds) {
  Appear();
  Step(2);
  // Moved off the centre: the trails do not start from the boss.
  Boss().sprite->SetX(150);
  EnterPhase(kMaxHp / 2, 4000);
  Step();
  const std::vector<tt::SpriteView> trails = Live("kyabetsu");
  ASSERT_EQ(trails.size(), 6u);
  for (const tt::SpriteView& trail : trails) {
    EXPECT_EQ(trail.kind, 0);
    EXPECT_EQ(trail.layer, 39);
    // One 16-ms step at 350 px/s from the centre.
    EXPECT_NEAR(std::hypot(trail.x - 400, trail.y - 300), 350 * 0.016, 0.01);
  }
  // Arrows: none before 150 ms, then more than 150 ms apart per trail.
  EXPECT_EQ(Count("arrow_ammo"), 0u);
  const int born = tt::TimeMs();
  while (tt::TimeMs() - born < 600) Step();
  const std::vector<tt::SpriteView> arrows = Live("arrow_ammo");
  EXPECT_EQ(arrows.size(), 6u * 3);
  const tt::SpriteView first = arrows.at(0);
  EXPECT_EQ(first.frame, 2);
  EXPECT_EQ(first.kind, kCollideEnemyShot);
  EXPECT_EQ(first.Value(kPropDamage), 20);
  // It stands until 3 s after its own spawn, then drifts along its heading.
  while (tt::TimeMs() - born < 3100) Step();
  const tt::SpriteView still = Live("arrow_ammo").at(0);
  EXPECT_EQ(still.x, first.x);
  EXPECT_EQ(still.y, first.y);
  Step(20);
  const tt::SpriteView moved = Live("arrow_ammo").at(0);
  const float distance = std::hypot(moved.x - still.x, moved.y - still.y);
  EXPECT_GT(distance, 0.5f * 80 * 0.016f * 20);
  EXPECT_NEAR(std::atan2(moved.x - still.x, moved.y - still.y), std::atan2(std::sin(first.angle), std::cos(first.angle)),
              0.01);
}

TEST_F(LomiraBossTest, TheLastPhaseBringsTheAnimationOntoTheBossAndDoubleRings) {
  Appear();
  Step(70);
  EnterPhase(kMaxHp / 2, 100);
  Boss().sprite->SetX(300);
  const int changed = EnterPhase(kMaxHp / 5, 2600);
  // Home within one step, never past it.
  EXPECT_LE(Boss().x, 400);
  EXPECT_GT(Boss().x, 400 - 200 * 0.016f);
  EXPECT_NEAR(Boss().y, 100, 4);
  int started = -1;
  while (tt::TimeMs() - changed <= 3990) {
    Step();
    if (started < 0 && Named("kyabetsu_anime")->Value(62) == 0) started = tt::TimeMs();
  }
  EXPECT_GT(started - changed, 3800);
  const tt::SpriteView* anime = Named("kyabetsu_anime");
  ASSERT_NE(anime, nullptr);
  EXPECT_EQ(anime->y, 100);
  EXPECT_LT(Named("lomira_kyabetsu_spname")->x, 900);
  while (tt::TimeMs() - changed <= 4100) Step();
  EXPECT_EQ(Named("kyabetsu_anime")->x, Boss().x);
  EXPECT_EQ(Named("kyabetsu_anime")->y, Boss().y);
  // The first beam falls with the ride; the first ring 2 s after the start.
  ASSERT_EQ(Count("beam01"), 1u);
  EXPECT_EQ(Live("beam01").at(0).y, -100);
  EXPECT_EQ(Count("kyabetsu"), 0u);
  while (tt::TimeMs() - started < 2000) Step();
  EXPECT_EQ(Count("kyabetsu"), 0u);
  Step();
  std::vector<tt::SpriteView> ring = Live("kyabetsu");
  ASSERT_EQ(ring.size(), 120u);
  const tt::SpriteView boss = Boss();
  int left = 0, right = 0;
  for (const tt::SpriteView& bullet : ring) {
    EXPECT_EQ(bullet.Value(kPropDamage), 30);
    EXPECT_EQ(bullet.frame, 1);
    if (bullet.x < boss.x) ++left; else ++right;
  }
  EXPECT_EQ(left, 60);
  EXPECT_EQ(right, 60);
}

TEST_F(LomiraBossTest, ASparkBeamHurtsFromItsSecondSecondAndEndsInAColumnOfSparks) {
  g_difficulty = kDifficultyEasy;
  Appear();
  Step(2);
  EnterPhase(kMaxHp / 5, 4000);
  Step();
  ASSERT_EQ(Count("beam01"), 1u);
  const int born = tt::TimeMs();
  tt::SpriteView beam = Live("beam01").at(0);
  EXPECT_EQ(beam.scaleX, 1);
  EXPECT_EQ(beam.kind, 0);
  EXPECT_EQ(beam.layer, 60);
  while (tt::TimeMs() - born <= 1000) Step();
  Step();
  beam = Live("beam01").at(0);
  EXPECT_EQ(beam.kind, kCollideEnemyBeam);
  EXPECT_GT(beam.scaleX, 1);
  Step(5);
  EXPECT_EQ(Live("beam01").at(0).scaleX, 80);
  const size_t emittersBefore = tt::Emitters().size();
  while (Count("beam01") == 1 && tt::TimeMs() - born < 2200) Step();
  EXPECT_EQ(Count("beam01"), 0u);
  EXPECT_GT(tt::TimeMs() - born, 2000);
  EXPECT_GE(tt::Emitters().size(), emittersBefore + 30);
}

TEST_F(LomiraBossTest, ItsDeathTakesTheDecorationsAndDropsJewelsOnly) {
  g_playerCharacter = kCharComposer;
  Appear();
  Step(2);
  EnterPhase(kMaxHp / 5, 4100);
  SetHp(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, Boss().x, Boss().y, 10);
  Step();
  EXPECT_EQ(g_lomiraBossDead, 1);
  EXPECT_EQ(Named("kyabetsu_anime"), nullptr);
  EXPECT_EQ(Named("lomira_beam_spname"), nullptr);
  EXPECT_EQ(Named("p_com_ui"), nullptr);
  EXPECT_EQ(Count("jewel100"), 9u);
  EXPECT_EQ(Count("drop_item"), 0u);
}

}  // namespace
}  // namespace stage_test
