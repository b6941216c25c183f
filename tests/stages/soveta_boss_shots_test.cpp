// The attacks of stage soveta's boss on the real engine: the secret spell and
// the fan arrows it turns, the spiral arrows with their trails, the pink
// crosses, and both beam attacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/soveta/soveta_boss_shots.h"
#include "stages/soveta/soveta_kinds.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

// The sprites' own values, as the attacks keep them.
constexpr int kSpellVariant = kPropLocal60;
// The pink cross keeps its heading here as a whole number: thousandths of a radian plus a full
// turn of 6280, as the heading cases below trace.
constexpr int kCrossHeading = kPropLocal76;

constexpr float kFrameSeconds = 0.016f;

// Picks both the controller that Spawn uses and the image and layer that Of filters by.
enum class Bullet { kSpiral, kTrail, kFan, kPink };

class SovetaShotsTest : public StageTest {
 protected:
  // The spell and beam attacks read the shared spell state and boss position, so every test starts
  // from no spell and the boss at the origin.
  void SetUp() override {
    StageTest::SetUp();
    g_sovetaSpellState = kSovetaSpellNone;
    g_sovetaBossX = 0;
    g_sovetaBossY = 0;
    // The spell comes first, as the boss makes it: the arrows read its state
    // in the frame it changes.
    spell_ = CreateSovetaSpellShot();
    spirals_ = CreateSovetaSpiralArrowShot();
    // Trail arrows and pink crosses have no controller type of their own. They come from the
    // generic kit shot, chosen by their kind id.
    trails_ = CreateKitShot(kSovetaTrailArrowShot);
    fans_ = CreateSovetaFanArrowShot();
    crosses_ = CreateKitShot(kSovetaPinkCrossShot);
    beam_ = CreateSovetaBeamAttack();
    // Well into play, as the boss's attacks always are.
    Step(10);
  }
  // Releases the controllers in the reverse of their creation order, spell last, before the base
  // fixture tears the engine down.
  void TearDown() override {
    beam_.Release();
    crosses_.Release();
    fans_.Release();
    trails_.Release();
    spirals_.Release();
    spell_.Release();
    StageTest::TearDown();
  }

  // Only crosses take a speed. 100 px/s is the speed the pink cross flight test expects.
  void Spawn(Bullet bullet, float x, float y, float heading) {
    switch (bullet) {
      case Bullet::kSpiral: spirals_->Spawn(x, y, heading); break;
      case Bullet::kTrail: trails_->Spawn(x, y, heading); break;
      case Bullet::kFan: fans_->Spawn(x, y, heading); break;
      case Bullet::kPink: crosses_->Spawn(x, y, heading, 100); break;
    }
  }

  // The sprites of one kind: its image on its layer. Trail and fan arrows
  // look alike there, so no test has both in flight.
  static std::vector<tt::SpriteView> Of(Bullet bullet) {
    // Spirals sit alone on layer 39 as arrow_ammo. Trails and fans are arrow_ammo on layer 40, and
    // crosses are pink_flash_ammo on layer 40.
    const std::string image = bullet == Bullet::kPink ? "pink_flash_ammo" : "arrow_ammo";
    const int layer = bullet == Bullet::kSpiral ? 39 : 40;
    std::vector<tt::SpriteView> found;
    for (const tt::SpriteView& view : Live(image)) {
      if (view.layer == layer) found.push_back(view);
    }
    return found;
  }

  // Counts the emitters alive now whose effect matches. The count falls again once an emitter
  // ends, which the ring test relies on.
  static size_t Emitted(const std::string& effect) {
    size_t count = 0;
    for (const tt::EmitterView& emitter : tt::Emitters()) count += emitter.effect == effect ? 1 : 0;
    return count;
  }

  // Counts the sound events keyed explode_sound. The hit tests take one as the sign that a contact
  // burst.
  static size_t Explosions() {
    size_t count = 0;
    for (const tt::SoundEvent& sound : tt::Sounds()) count += sound.key == "explode_sound" ? 1 : 0;
    return count;
  }

  // Each controller belongs to the fixture and is released in TearDown.
  EnginePtr<SovetaSpellShot> spell_;
  EnginePtr<SovetaSpiralArrowShot> spirals_;
  EnginePtr<KitShot> trails_;
  EnginePtr<SovetaFanArrowShot> fans_;
  EnginePtr<KitShot> crosses_;
  EnginePtr<SovetaBeamAttack> beam_;
};

TEST_F(SovetaShotsTest, EachControllerLogsItsName) {
  size_t spread = 0;
  for (const std::string& line : tt::LogLines()) {
    spread += line == "boss computer shot02:spread_ammo initialized and started" ? 1 : 0;
  }
  // The spell, two trail controllers (one the spiral's own), spirals and fans.
  EXPECT_EQ(spread, 5u);
  // The other two controllers made in SetUp log their own start lines.
  EXPECT_TRUE(Logged("zeltana stage01 enemy01 shot01 initialized and started"));
  EXPECT_TRUE(Logged("player's shot manager initialized and started"));
}

// ---- secret spell -------------------------------------------------------------------------

TEST_F(SovetaShotsTest, ASpellShowsItsVariantAsItsFrameEitherWithEvenOdds) {
  // Forty spells give enough draws to see the variant chosen at random.
  for (int i = 0; i < 40; ++i) spell_->Spawn(400, 100, 0);
  int reverse = 0;
  for (const tt::SpriteView& spell : Live("secret_detail")) {
    EXPECT_EQ(spell.frame, spell.Value(kSpellVariant));
    EXPECT_EQ(spell.layer, 11);
    EXPECT_EQ(spell.kind, kCollideNone);
    EXPECT_FALSE(spell.hasListener);
    // The variant is summed, so the total counts the spells whose variant is 1.
    reverse += spell.Value(kSpellVariant);
  }
  // Forty even-odds draws average 20. Only a draw far from even odds falls outside 6 to 34.
  EXPECT_GT(reverse, 5);
  EXPECT_LT(reverse, 35);
}

TEST_F(SovetaShotsTest, ASpellTakesHoldAtCountdownFrameThreeAndEndsAtFiveSeconds) {
  g_sovetaBossX = 420;
  g_sovetaBossY = 110;
  spell_->Spawn(420, 110, 0);
  // All timings below are measured from this spawn, not from the engine's start.
  const int start = tt::TimeMs();
  const tt::SpriteView plate = Live("secret_detail_spname").at(0);
  // The name plate enters at x 900 and has reached 700 by the time the spell takes hold.
  EXPECT_EQ(plate.x, 900);
  EXPECT_EQ(plate.y, 70);
  const int variant = Live("secret_detail").at(0).Value(kSpellVariant);
  // Variant 0 means the triple-speed spell, and any other variant the reverse spell.
  const int32_t held = variant == 0 ? kSovetaSpellTriple : kSovetaSpellReverse;

  // Nothing changes until the spell finds its countdown showing frame 3.
  while (g_sovetaSpellState == kSovetaSpellNone && tt::TimeMs() - start < 3000) {
    // The frame is read before the step. The check after it requires the state to change in
    // exactly the step whose earlier frame was 3. The 3000 ms guard stops the loop if the state
    // never changes.
    const int shown = Live("secret_detail_countdown").at(0).frame;
    Step();
    EXPECT_EQ(g_sovetaSpellState != kSovetaSpellNone, shown == 3) << tt::TimeMs() - start;
  }
  EXPECT_EQ(g_sovetaSpellState, held);
  // The state must take hold between 1500 and 1540 ms after the spawn.
  EXPECT_GE(tt::TimeMs() - start, 1500);
  EXPECT_LE(tt::TimeMs() - start, 1540);
  const tt::SpriteView countdown = Live("secret_detail_countdown").at(0);
  EXPECT_EQ(countdown.frame, 3);
  EXPECT_EQ(countdown.x, 420);
  EXPECT_EQ(countdown.y, 100);
  EXPECT_TRUE(countdown.visible);
  EXPECT_EQ(Live("secret_detail_spname").at(0).x, 700);

  // Later the boss has moved: the spell and the countdown follow it.
  g_sovetaBossX = 300;
  // Integer division gives the frames left to about 2016 ms. For example, 1520 ms elapsed gives
  // (2016 - 1520) / 16 = 31 frames, landing on 2016 ms.
  Step((2016 - (tt::TimeMs() - start)) / 16);
  EXPECT_EQ(Live("secret_detail").at(0).x, 300);
  EXPECT_FALSE(Live("secret_detail_countdown").at(0).visible);
  Step((5000 - (tt::TimeMs() - start)) / 16);  // 5000 ms
  EXPECT_EQ(g_sovetaSpellState, held);
  EXPECT_GT(Live("secret_detail_spname").at(0).scaleX, 350);  // burst since 3500 ms
  // One frame past 5000 ms the state falls back to none, and all three spell sprites are gone.
  Step();
  EXPECT_EQ(g_sovetaSpellState, kSovetaSpellNone);
  for (const char* image : {"secret_detail", "secret_detail_spname", "secret_detail_countdown"}) {
    EXPECT_EQ(Count(image), 0u) << image;
  }
}

// Each frame, the fan's y change must match the state seen after the step. That is +1.28 px with
// no spell, -1.28 on reverse and +3.84 on triple.
TEST_F(SovetaShotsTest, FanArrowsInFlightTurnWithTheSpellAndBackWhenItEnds) {
  spell_->Spawn(400, 100, 0);
  fans_->Spawn(400, 300, 0);  // straight down
  float y = Of(Bullet::kFan).at(0).y;
  bool sawSpell = false, sawEnd = false;
  // 330 frames is about 5.3 s, enough to see the spell take hold near 1.5 s and end after 5 s.
  for (int frame = 0; frame < 330; ++frame) {
    Step();
    const float now = Of(Bullet::kFan).at(0).y;
    float speed = 80;
    if (g_sovetaSpellState == kSovetaSpellReverse) speed = -80;
    if (g_sovetaSpellState == kSovetaSpellTriple) speed = 240;
    ASSERT_NEAR(now - y, speed * kFrameSeconds, 1e-3f) << "frame " << frame;
    sawSpell = sawSpell || g_sovetaSpellState != kSovetaSpellNone;
    sawEnd = sawEnd || (sawSpell && g_sovetaSpellState == kSovetaSpellNone);
    y = now;
  }
  EXPECT_TRUE(sawSpell);
  EXPECT_TRUE(sawEnd);
}

// One spell state and the fan speed along its heading it should give.
struct FlightCase {
  const char* name;
  int32_t state;
  float speed;  // along the heading, px/s
};

class SovetaFanFlightTest : public SovetaShotsTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(SovetaFanFlightTest, FanArrowsFlyBySpellState) {
  g_sovetaSpellState = GetParam().state;
  // Heading 0 points down (+y), and x moves by sin and y by cos of the heading. So 1.57 rad is
  // almost straight right.
  fans_->Spawn(400, 300, 1.57f);  // to the right
  Step(10);
  const tt::SpriteView arrow = Of(Bullet::kFan).at(0);
  // With no spell: 400 + 80 × sin(1.57) × 10 × 0.016 ≈ 412.8.
  EXPECT_NEAR(arrow.x, 400 + GetParam().speed * std::sin(1.57f) * 10 * kFrameSeconds, 1e-3f);
  EXPECT_NEAR(arrow.y, 300 + GetParam().speed * std::cos(1.57f) * 10 * kFrameSeconds, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(States, SovetaFanFlightTest,
                         ::testing::Values(FlightCase{"none", kSovetaSpellNone, 80},
                                           FlightCase{"reverse", kSovetaSpellReverse, -80},
                                           FlightCase{"triple", kSovetaSpellTriple, 240}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bullets -----------------------------------------------------------------------------------

struct ValueCase {
  // One bullet kind at one difficulty, with every value its fresh sprite must carry.
  const char* name;
  Bullet bullet;
  int32_t difficulty;
  const char* image;
  int layer;
  int frame;
  float scale;
  float transparency;
  int damage;
  int kind;
  int status;
  const char* flash;  // the spawn flash, or none
};

// Makes gtest print only the case name for a failing parameter.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SovetaBulletValuesTest : public SovetaShotsTest, public ::testing::WithParamInterface<ValueCase> {};

// Difficulty is set before the spawn, since a bullet's kind may depend on it.
TEST_P(SovetaBulletValuesTest, EachBulletIsMadeWithItsKindsValues) {
  const ValueCase& c = GetParam();
  g_difficulty = c.difficulty;
  Spawn(c.bullet, 300, 200, 0.5f);
  const std::vector<tt::SpriteView> made = Of(c.bullet);
  ASSERT_EQ(made.size(), 1u);
  const tt::SpriteView& bullet = made[0];
  EXPECT_EQ(bullet.image, c.image);
  EXPECT_EQ(bullet.x, 300);
  EXPECT_EQ(bullet.y, 200);
  EXPECT_EQ(bullet.frame, c.frame);
  EXPECT_EQ(bullet.scaleX, c.scale);
  EXPECT_EQ(bullet.transparency, c.transparency);
  // Crosses are drawn at angle 0 whatever their heading. Arrows face the 0.5 rad heading.
  EXPECT_EQ(bullet.angle, c.bullet == Bullet::kPink ? 0 : 0.5f);
  EXPECT_EQ(bullet.Value(kPropDamage), c.damage);
  EXPECT_EQ(bullet.kind, c.kind);
  EXPECT_EQ(bullet.Value(kPropStatusEffect), c.status);
  // No step runs after the spawn, so the spawn time is the current clock.
  EXPECT_EQ(bullet.Value(kPropSpawnTime), tt::TimeMs());
  EXPECT_TRUE(bullet.hasListener);
  // Each case must show its own flash exactly once and the other flash not at all. A null flash
  // means neither.
  for (const char* flash : {"boss01shot02_flash", "boss01shot03_flash"}) {
    const bool expected = c.flash != nullptr && std::string(flash) == c.flash;
    EXPECT_EQ(Emitted(flash), expected ? 1u : 0u) << flash;
  }
}

// Short aliases to keep the table rows narrow.
constexpr int kStandard = kDifficultyStandard;
constexpr int kEasy = kDifficultyEasy;

// Spirals and trails are beams on standard and shots on easy. Fans are no-graze shots on both, and
// crosses beams on both. Trails alone start fully transparent.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SovetaBulletValuesTest,
    ::testing::Values(
        ValueCase{"SpiralStandard", Bullet::kSpiral, kStandard, "arrow_ammo", 39, 0, 100, 100, 25, kCollideEnemyBeam, 0,
                  "boss01shot02_flash"},
        ValueCase{"SpiralEasy", Bullet::kSpiral, kEasy, "arrow_ammo", 39, 0, 100, 100, 25, kCollideEnemyShot, 0,
                  "boss01shot02_flash"},
        ValueCase{"TrailStandard", Bullet::kTrail, kStandard, "arrow_ammo", 40, 2, 50, 0, 15, kCollideEnemyBeam, 0,
                  nullptr},
        ValueCase{"TrailEasy", Bullet::kTrail, kEasy, "arrow_ammo", 40, 2, 50, 0, 15, kCollideEnemyShot, 0, nullptr},
        ValueCase{"FanStandard", Bullet::kFan, kStandard, "arrow_ammo", 40, 3, 50, 100, 20, kCollideEnemyShot,
                  kStatusNoGraze, "boss01shot03_flash"},
        ValueCase{"FanEasy", Bullet::kFan, kEasy, "arrow_ammo", 40, 3, 50, 100, 20, kCollideEnemyShot, kStatusNoGraze,
                  "boss01shot03_flash"},
        ValueCase{"PinkStandard", Bullet::kPink, kStandard, "pink_flash_ammo", 40, 0, 100, 100, 20, kCollideEnemyBeam,
                  0, nullptr},
        ValueCase{"PinkEasy", Bullet::kPink, kEasy, "pink_flash_ammo", 40, 0, 100, 100, 20, kCollideEnemyBeam, 0,
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SovetaShotsTest, SpiralArrowsTurnAndDropATrailArrowEveryHundredMilliseconds) {
  spirals_->Spawn(400, 300, 0);
  std::vector<int> drops;
  for (int frame = 0; frame < 70; ++frame) {
    // The trail count is taken before each step, so a rise marks a drop in that frame.
    const size_t before = Of(Bullet::kTrail).size();
    Step();
    if (Of(Bullet::kTrail).size() > before) drops.push_back(tt::TimeMs());
  }
  // 70 frames is 1120 ms. With gaps of about 112 ms that gives nine or more drops.
  ASSERT_GE(drops.size(), 9u);
  for (size_t i = 1; i < drops.size(); ++i) {
    // Each gap must fall between 100 and 116 ms: over 100 ms, and no more than one 16 ms frame
    // past it.
    EXPECT_GT(drops[i] - drops[i - 1], 100);
    EXPECT_LE(drops[i] - drops[i - 1], 116);
  }
  // One radian a second, and the first drop at the spawn point straight down.
  EXPECT_NEAR(Of(Bullet::kSpiral).at(0).angle, 70 * kFrameSeconds, 1e-4f);
  const tt::SpriteView first = Of(Bullet::kTrail).at(0);
  EXPECT_EQ(first.x, 400);
  EXPECT_EQ(first.y, 300);
  EXPECT_EQ(first.angle, 0);
  // Later trail arrows keep the heading their spiral had when they were dropped.
  EXPECT_GT(Of(Bullet::kTrail).back().angle, 1.0f);
}

// 125 frames is 2000 ms, during which the trail stays put on frame 2. Ten frames later it shows
// frame 1 and has moved about 16 px right at 100 px/s.
TEST_F(SovetaShotsTest, TrailArrowsHangTwoSecondsThenFlyOffAlongTheirHeading) {
  trails_->Spawn(400, 300, 1.57f);
  Step(125);  // 2000 ms
  tt::SpriteView arrow = Of(Bullet::kTrail).at(0);
  EXPECT_EQ(arrow.x, 400);
  EXPECT_EQ(arrow.y, 300);
  EXPECT_EQ(arrow.frame, 2);
  Step(10);
  arrow = Of(Bullet::kTrail).at(0);
  EXPECT_EQ(arrow.frame, 1);
  EXPECT_NEAR(arrow.x, 400 + 100 * std::sin(1.57f) * 10 * kFrameSeconds, 1e-3f);
  // Off the screen it goes.
  Step(300);
  EXPECT_EQ(Of(Bullet::kTrail).size(), 0u);
}

// fadeFromMs is the time after spawn at which the arrow starts to fade.
struct EndCase {
  const char* name;
  Bullet bullet;
  int fadeFromMs;
};

class SovetaArrowEndTest : public SovetaShotsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SovetaArrowEndTest, ArrowsOffScreenLiveOnUntilTheirFadeOutEnds) {
  // Heading 3.14 has cos ≈ -1, so y keeps falling and the arrow only moves further above the
  // screen.
  Spawn(GetParam().bullet, 400, -300, 3.14f);  // above the screen, flying up
  Step(25);  // 400 ms: fully shown
  EXPECT_EQ(Of(GetParam().bullet).at(0).transparency, 0);
  // This brings the arrow to (fade + 928) / 16 frames after spawn. For a spiral that is 370
  // frames, or 5920 ms: still there and nearly transparent. Four frames later, at 5984 ms, it is
  // gone.
  Step((GetParam().fadeFromMs + 928) / 16 - 25);
  ASSERT_EQ(Of(GetParam().bullet).size(), 1u);
  EXPECT_GT(Of(GetParam().bullet).at(0).transparency, 90);
  Step(4);
  EXPECT_EQ(Of(GetParam().bullet).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Arrows, SovetaArrowEndTest,
                         ::testing::Values(EndCase{"spiral", Bullet::kSpiral, 5000},
                                           EndCase{"fan", Bullet::kFan, 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  Bullet bullet;
  int32_t spawnDifficulty;
  int32_t hitDifficulty;  // the difficulty when the contact comes
  bool survives;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class SovetaBulletHitTest : public SovetaShotsTest, public ::testing::WithParamInterface<HitCase> {};

// First a graze piece touches the bullet, then a player core. Only the core may cause a burst.
TEST_P(SovetaBulletHitTest, AContactBurstsAndDisposesByKindAndDifficulty) {
  const HitCase& c = GetParam();
  g_difficulty = c.spawnDifficulty;
  Spawn(c.bullet, 400, 300, 0);
  // The graze area never counts.
  EnginePtr<Sprite> graze = PlayerPiece(kCollideGraze, 400, 300);
  Step();
  EXPECT_EQ(Explosions(), 0u);
  EXPECT_EQ(Of(c.bullet).size(), 1u);
  // The graze piece is removed so that only the core touches the bullet in the second part.
  graze->Dispose();

  // Difficulty changes after the spawn. The mixed cases show that the difficulty at contact
  // decides whether the bullet goes, not the difficulty at spawn.
  g_difficulty = c.hitDifficulty;
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  // Two frames give the contact time to register.
  Step(2);
  EXPECT_GE(Explosions(), 1u);
  EXPECT_EQ(Of(c.bullet).size(), c.survives ? 1u : 0u);
  core->Dispose();
}

// Fans always go on contact and crosses always stay. Spirals and trails stay only when the contact
// comes on standard.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SovetaBulletHitTest,
    ::testing::Values(HitCase{"SpiralStandard", Bullet::kSpiral, kStandard, kStandard, true},
                      HitCase{"SpiralEasy", Bullet::kSpiral, kEasy, kEasy, false},
                      HitCase{"SpiralMadeOnStandardHitOnEasy", Bullet::kSpiral, kStandard, kEasy, false},
                      HitCase{"TrailStandard", Bullet::kTrail, kStandard, kStandard, true},
                      HitCase{"TrailEasy", Bullet::kTrail, kEasy, kEasy, false},
                      HitCase{"TrailMadeOnEasyHitOnStandard", Bullet::kTrail, kEasy, kStandard, true},
                      HitCase{"FanStandard", Bullet::kFan, kStandard, kStandard, false},
                      HitCase{"FanEasy", Bullet::kFan, kEasy, kEasy, false},
                      HitCase{"PinkStandard", Bullet::kPink, kStandard, kStandard, true},
                      HitCase{"PinkEasy", Bullet::kPink, kEasy, kEasy, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadingCase {
  const char* name;
  float heading;
  int32_t stored;
};

class SovetaCrossHeadingTest : public SovetaShotsTest, public ::testing::WithParamInterface<HeadingCase> {};

// Stored = truncated heading × 1000 + 6280. So 1.57 gives 7850, -1.57 gives 4710, and 0.0019 gives
// 1 + 6280 = 6281. The speed 100.9 is likewise kept as 100.
TEST_P(SovetaCrossHeadingTest, ACrossKeepsItsHeadingInThousandthsPlusAFullTurn) {
  crosses_->Spawn(400, 300, GetParam().heading, 100.9f);
  const tt::SpriteView cross = Of(Bullet::kPink).at(0);
  EXPECT_EQ(cross.Value(kCrossHeading), GetParam().stored);
  EXPECT_EQ(cross.Value(kPropShotSpeed), 100);
}

INSTANTIATE_TEST_SUITE_P(Headings, SovetaCrossHeadingTest,
                         ::testing::Values(HeadingCase{"down", 0, 6280}, HeadingCase{"right", 1.57f, 7850},
                                           HeadingCase{"left", -1.57f, 4710},
                                           HeadingCase{"truncated", 0.0019f, 6281}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SovetaShotsTest, APinkCrossFliesAlongItsStoredHeadingSpinningAndLeavesAtTheEdge) {
  crosses_->Spawn(400, 300, 0, 100);
  Step(10);
  const tt::SpriteView cross = Of(Bullet::kPink).at(0);
  // The stored 6280 is read back as 6.28 rad. Its cos is about 1, so the cross moves about 16 px
  // down in 10 frames.
  const float heading = 6.28f;
  EXPECT_NEAR(cross.x, 400 + 100 * std::sin(heading) * 10 * kFrameSeconds, 1e-3f);
  EXPECT_NEAR(cross.y, 300 + 100 * std::cos(heading) * 10 * kFrameSeconds, 1e-3f);
  // Spinning at 2 rad/s gives 0.32 rad after 10 frames. The fade of 250 per second takes
  // transparency from 100 to 60.
  EXPECT_NEAR(cross.angle, 2 * 10 * kFrameSeconds, 1e-4f);
  EXPECT_NEAR(cross.transparency, 100 - 250 * 10 * kFrameSeconds, 1e-3f);
  Step(200);  // 3.3 s at 100 px/s: past the bottom edge
  EXPECT_EQ(Of(Bullet::kPink).size(), 0u);
}

// ---- beam attack --------------------------------------------------------------------------------

std::vector<tt::SpriteView> Beams() { return tt::SpritesByImage("soveta_beam"); }

TEST_F(SovetaShotsTest, SweepBeamsAreHarmlessForASecondThenBurnFollowNarrowAndEnd) {
  g_sovetaBossX = 400;
  g_sovetaBossY = 100;
  beam_->Spawn(400, 100, 0, kSovetaBeamSweep);
  const int start = tt::TimeMs();
  std::vector<tt::SpriteView> beams = Beams();
  ASSERT_EQ(beams.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(beams[i].x, 400);
    // The two beam sprites start at the boss and 260 px below it.
    EXPECT_EQ(beams[i].y, 100 + 260 * static_cast<float>(i));
    EXPECT_EQ(beams[i].layer, 42);
    EXPECT_EQ(beams[i].anchor, 1);
    EXPECT_EQ(beams[i].scaleY, 105);
    EXPECT_EQ(beams[i].Value(kPropDamage), 25);
    EXPECT_FALSE(beams[i].hasListener);
  }
  EXPECT_EQ(Emitted("boss01_close"), 0u);
  // Each beam sprite moves the one plate: 32 px a frame.
  Step();
  EXPECT_EQ(Live("soveta_beam_spname").at(0).x, 900 - 32);

  // Until 992 ms both beams are hidden and touch nothing.
  while (tt::TimeMs() - start < 992) {
    for (const tt::SpriteView& beam : Beams()) {
      EXPECT_EQ(beam.kind, kCollideNone);
      EXPECT_FALSE(beam.visible);
    }
    Step();
  }
  for (const tt::SpriteView& beam : Beams()) EXPECT_EQ(beam.kind, kCollideNone);
  // The boss moves only after the 1008 ms frame. The next frame shows the beams both burning and
  // already at its new x.
  Step();  // 1008 ms
  g_sovetaBossX = 250;  // the boss sweeps; the beams follow from the next frame
  Step();
  for (const tt::SpriteView& beam : Beams()) {
    EXPECT_EQ(beam.kind, kCollideEnemyBeam);
    EXPECT_TRUE(beam.visible);
    EXPECT_EQ(beam.x, 250);
  }
  // Full width holds until 2496 ms.
  Step((2496 - (tt::TimeMs() - start)) / 16);
  EXPECT_EQ(Beams().at(0).scaleX, 100);
  Step();  // 2512 ms: narrowing by a quarter percent a millisecond
  // 16 ms at a quarter percent per ms removes 4, so the scale goes from 100 to 96.
  EXPECT_EQ(Beams().at(0).scaleX, 96);
  // At 4 per frame, 96 reaches 0 after 24 frames. After 22 frames both beams remain, and after 24
  // they and the plate are gone.
  Step(22);
  EXPECT_EQ(Beams().size(), 2u);
  Step(2);
  EXPECT_EQ(Beams().size(), 0u);
  EXPECT_EQ(Count("soveta_beam_spname"), 0u);
}

struct ArmingCase {
  const char* name;
  float playerBefore;  // g_playerY until the filter is shown
  float playerAtArming;
  int kind;
};

void PrintTo(const ArmingCase& c, std::ostream* os) { *os << c.name; }

class SovetaFlashArmingTest : public SovetaShotsTest, public ::testing::WithParamInterface<ArmingCase> {};

// At about 1008 ms the filter compares the player's y with the boss's y of 200. Only a larger y,
// meaning below, arms it. Level or above stays harmless.
TEST_P(SovetaFlashArmingTest, TheWhiteFlashHurtsOnlyAPlayerBelowTheBossWhenItShows) {
  const ArmingCase& c = GetParam();
  g_sovetaBossX = 400;
  g_sovetaBossY = 200;
  g_playerY = c.playerBefore;
  beam_->Spawn(400, 200, 0, kSovetaBeamFlash);
  const int start = tt::TimeMs();
  tt::SpriteView filter = Live("white_filter").at(0);
  EXPECT_EQ(filter.layer, 1);
  EXPECT_EQ(filter.y, 200);
  EXPECT_EQ(filter.scaleX, 1600);
  EXPECT_EQ(filter.scaleY, 1200);
  EXPECT_EQ(filter.Value(kPropDamage), 40);
  EXPECT_FALSE(filter.hasListener);
  // 61 frames is 976 ms: not yet shown, and harmless whatever the player's place.
  Step(61);  // 976 ms
  filter = Live("white_filter").at(0);
  EXPECT_FALSE(filter.visible);
  EXPECT_EQ(filter.kind, kCollideNone);
  g_playerY = c.playerAtArming;
  Step(2);  // 1008 ms
  filter = Live("white_filter").at(0);
  EXPECT_TRUE(filter.visible);
  EXPECT_EQ(filter.kind, c.kind);
  // Decided once: where the player goes afterwards changes nothing.
  g_playerY = c.kind == kCollideNone ? 590 : 10;
  Step();
  EXPECT_EQ(Live("white_filter").at(0).kind, c.kind);

  // It fades from 1000 ms and ends in a burst at the boss.
  g_sovetaBossX = 350;
  while (Count("white_filter") == 1 && tt::TimeMs() - start < 3000) Step();
  EXPECT_NEAR(tt::TimeMs() - start, 2150, 20);
  EXPECT_EQ(Count("soveta_beam_spname"), 0u);
  ASSERT_EQ(Emitted("soveta_beam_part"), 1u);
  for (const tt::EmitterView& emitter : tt::Emitters()) {
    if (emitter.effect != "soveta_beam_part") continue;
    // The burst appears at the boss's place when the filter ends (x 350), not where the attack
    // began.
    EXPECT_EQ(emitter.x, 350);
    EXPECT_EQ(emitter.y, 200);
    EXPECT_EQ(emitter.layer, 16);
  }
}

INSTANTIATE_TEST_SUITE_P(Players, SovetaFlashArmingTest,
                         ::testing::Values(ArmingCase{"Below", 500, 500, kCollideEnemyBeam},
                                           ArmingCase{"Level", 500, 200, kCollideNone},
                                           ArmingCase{"Above", 500, 100, kCollideNone},
                                           ArmingCase{"ComesBelowJustInTime", 100, 201, kCollideEnemyBeam}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SovetaShotsTest, TheFlashChargeRingsOnlyAfterItsClosingEffect) {
  g_sovetaBossX = 400;
  g_sovetaBossY = 150;
  beam_->Spawn(400, 150, 0, kSovetaBeamFlash);
  // Both the closing and flash effects start at the spawn, on layer 15, at the boss.
  ASSERT_EQ(Emitted("boss01_close"), 1u);
  ASSERT_EQ(Emitted("boss01_flash"), 1u);
  for (const tt::EmitterView& emitter : tt::Emitters()) {
    EXPECT_EQ(emitter.layer, 15);
    EXPECT_EQ(emitter.x, 400);
    EXPECT_EQ(emitter.y, 150);
  }
  // The flash finishes about when the closing effect does and starts
  // nothing; the closing effect's end brings one ring at its place.
  bool ringSeen = false, ringGone = false;
  // 150 frames is 2.4 s, long enough for the closing effect, the ring and the ring's end.
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    const size_t rings = Emitted("boss01_ring");
    if (rings > 0) {
      // While a ring is alive the closing effect must be gone. Once a ring has ended, no second
      // ring may appear.
      EXPECT_EQ(Emitted("boss01_close"), 0u) << frame;
      EXPECT_FALSE(ringGone) << frame;
      for (const tt::EmitterView& emitter : tt::Emitters()) {
        if (emitter.effect != "boss01_ring") continue;
        EXPECT_EQ(emitter.x, 400);
        EXPECT_EQ(emitter.y, 150);
        EXPECT_EQ(emitter.layer, 15);
      }
      ringSeen = true;
    }
    // ringGone becomes true only on a frame with no ring after one was seen.
    ringGone = ringSeen && rings == 0;
    EXPECT_LE(rings, 1u);
  }
  EXPECT_TRUE(ringGone);
  EXPECT_EQ(Emitted("boss01_flash"), 0u);
}

}  // namespace
}  // namespace stage_test
