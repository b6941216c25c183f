// Firing with Z: volleys by shot type, combo and EX type 11, their interval,
// the shots' damage and modes, and the EX shots.
#include <algorithm>
#include <cmath>

#include "player_fixture.h"

namespace playertest {
namespace {

struct Shot {
  float angle;
  int damage;
  // Orders by exact angle, then by damage, so that a sorted volley can be compared element by
  // element with a case's list written in the same order.
  bool operator<(const Shot& other) const { return angle != other.angle ? angle < other.angle : damage < other.damage; }
  // Angles match within 1e-4 so that a computed float angle equals a literal such as 2.54f; damage
  // must match exactly.
  bool operator==(const Shot& other) const { return std::fabs(angle - other.angle) < 1e-4f && damage == other.damage; }
};

// Lets gtest print a mismatched volley as a list of (angle, damage) pairs.
std::ostream& operator<<(std::ostream& out, const Shot& shot) {
  return out << "(" << shot.angle << ", " << shot.damage << ")";
}

// Reads the angle and damage property of every sprite drawn with the image and sorts them, so the
// result does not depend on the order the shots were spawned in.
std::vector<Shot> ShotsOf(const std::string& image) {
  std::vector<Shot> shots;
  for (const tt::SpriteView& view : Images(image)) shots.push_back({view.angle, view.Value(kPropDamage)});
  std::sort(shots.begin(), shots.end());
  return shots;
}

// Helpers that bring the player into a state before the assertions look at the sprites and sounds.
class FireTest : public PlayerTest {
 protected:
  // Switches to the focused type with C (possible once 500 ms have passed).
  static void Focus() {
    // C is held only until the type selector shows frame 1, then released.
    Hold("c");
    RunUntil([] { return Named("type_select").frame == 1; });
    Let("c");
  }

  // Holds Z until the first volley; the volley's shots are all there are.
  static void FirstVolley() {
    // Z stays held after returning. The first fire sound marks the frame of the first volley, so
    // every shot image seen then belongs to that volley.
    Hold("z");
    RunUntil([] { return !SoundsOf("player_fire_sound").empty(); });
  }
};

TEST_F(FireTest, VolleysByShotTypeComboReinforceAndBackwardShots) {
  struct Case {
    const char* what;
    bool focused;
    int combo;
    bool reinforce;
    bool backward;  // EX type 11
    int shotLevel;
    std::vector<Shot> shots;
  };
  // Expected volleys: two main shots at angle 0 with damage 200. A combo above 50 adds a pair at
  // ±0.3 with 150, and above 250 adds another pair at ±0.6 with 100. Focused, the pairs become two
  // 150 shots at 0 and ±0.2 with 100. EX type 11 repeats the volley about 3.14 further round. Each
  // shot level adds 5 percent, truncated: level 1 gives 150 × 1.05 = 157.5 → 157, and level 5
  // gives 200 × 1.25 = 250.
  const Case cases[] = {
      {"main pair", false, 0, true, false, 0, {{0, 200}, {0, 200}}},
      {"combo 50 is not above 50", false, 50, true, false, 0, {{0, 200}, {0, 200}}},
      {"first tier", false, 51, true, false, 0, {{-0.3f, 150}, {0, 200}, {0, 200}, {0.3f, 150}}},
      {"both tiers",
       false,
       251,
       true,
       false,
       0,
       {{-0.6f, 100}, {-0.3f, 150}, {0, 200}, {0, 200}, {0.3f, 150}, {0.6f, 100}}},
      {"no reinforce", false, 300, false, false, 0, {{0, 200}, {0, 200}}},
      {"backward",
       false,
       251,
       true,
       true,
       0,
       {{-0.6f, 100},
        {-0.3f, 150},
        {0, 200},
        {0, 200},
        {0.3f, 150},
        {0.6f, 100},
        {2.54f, 100},
        {2.84f, 150},
        {3.14f, 200},
        {3.14f, 200},
        {3.44f, 150},
        {3.74f, 100}}},
      {"focused", true, 251, true, false, 0, {{-0.2f, 100}, {0, 150}, {0, 150}, {0, 200}, {0, 200}, {0.2f, 100}}},
      {"focused backward",
       true,
       251,
       true,
       true,
       0,
       {{-0.2f, 100},
        {0, 150},
        {0, 150},
        {0, 200},
        {0, 200},
        {0.2f, 100},
        {2.94f, 100},
        {3.14f, 150},
        {3.14f, 150},
        {3.14f, 200},
        {3.14f, 200},
        {3.34f, 100}}},
      {"shot level 1",
       false,
       251,
       true,
       false,
       1,
       {{-0.6f, 105}, {-0.3f, 157}, {0, 210}, {0, 210}, {0.3f, 157}, {0.6f, 105}}},
      {"shot level 5",
       false,
       251,
       true,
       false,
       5,
       {{-0.6f, 125}, {-0.3f, 187}, {0, 250}, {0, 250}, {0.3f, 187}, {0.6f, 125}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The globals are set after Restart and before StartPlayer, so the new player starts with this
    // case's settings.
    Restart({});
    g_reinforceBought = c.reinforce ? kReinforceMarker : kRecoverMarker;
    g_equippedExShot = c.backward ? 11 : 0;
    g_levelShot = c.shotLevel;
    StartPlayer();
    if (c.focused) Focus();
    // The combo is built before Z is pressed, so the first volley already has the tiers.
    if (c.combo > 0) KeepCombo(c.combo);
    FirstVolley();
    EXPECT_EQ(ShotsOf("p_pirela_shot"), c.shots);
    // The pods are shown only under the same rule as the first tier: reinforce bought and a combo
    // above 50.
    const bool pods = c.reinforce && c.combo > 50;
    EXPECT_EQ(Named("reinforce_part01").visible, pods);
    EXPECT_EQ(Named("reinforce_part02").visible, pods);
    // Main shots start 15 pixels either side of the ship and 10 above it.
    const tt::SpriteView ship = Ship();
    for (const tt::SpriteView& shot : Images("p_pirela_shot")) {
      // Main shots are told apart by their level-adjusted damage, 200 + 10 × level (250 at level
      // 5). Every other shot must come from a pod 40 pixels out.
      if (shot.Value(kPropDamage) == 200 + 10 * c.shotLevel) {
        EXPECT_FLOAT_EQ(std::fabs(shot.x - ship.x), 15);
        EXPECT_FLOAT_EQ(shot.y, ship.y - 10);
      } else {
        EXPECT_FLOAT_EQ(std::fabs(shot.x - ship.x), 40) << "from a pod";
      }
      EXPECT_EQ(shot.kind, kCollidePlayerShot);
      EXPECT_FLOAT_EQ(shot.scaleX, 50);
      EXPECT_FLOAT_EQ(shot.transparency, 100);
    }
    // Exactly one fire sound per volley, whatever its size, on channel 1.
    EXPECT_EQ(SoundsOf("player_fire_sound").size(), 1u);
    EXPECT_EQ(SoundsOf("player_fire_sound")[0].channel, 1);
  }
}

TEST_F(FireTest, OneVolleyPerStrictlyMoreThanTheIntervalOfTheShotType) {
  struct Case {
    int frameMs;
    bool focused;
    int gapFrames;  // the first frame more than 100 (70) ms after the last volley
  };
  // gapFrames is the least n with n × frameMs strictly above 100 ms, or 70 ms focused. With 10 ms
  // frames, 10 frames give exactly 100 and are not enough, so 11. Focused with 35 ms frames, 2
  // frames give 70 and are not enough, so 3.
  const Case cases[] = {
      {16, false, 7},   // 112 ms
      {10, false, 11},  // 110 ms: 100 is not enough
      {20, false, 6},   // 120 ms
      {25, false, 5},   // 125 ms
      {16, true, 5},    // 80 ms
      {10, true, 8},    // 80 ms
      {35, true, 3},    // 105 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameMs << " ms frames" << (c.focused ? " focused" : ""));
    tt::Options options;
    options.frameMs = c.frameMs;
    Restart(options);
    StartPlayer();
    if (c.focused) Focus();
    // Drops the sounds and records from the start and the focus switch, so only volleys from the
    // held Z are counted.
    tt::ClearRecords();
    Hold("z");
    // Room for about five volleys after the first; at least four sounds are required, so at least
    // three gaps are checked.
    Run(c.gapFrames * 5 + 2);
    std::vector<int> frames;
    for (const tt::SoundEvent& sound : SoundsOf("player_fire_sound")) frames.push_back(sound.frame);
    ASSERT_GE(frames.size(), 4u);
    // Every gap between consecutive volleys must be exactly gapFrames.
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], c.gapFrames);
  }
}

TEST_F(FireTest, ShotsFadeInAndFlyUpAt1000PixelsASecondUntilOffScreen) {
  StartPlayer();
  FirstVolley();
  Let("z");
  const auto fired = Images("p_pirela_shot");
  ASSERT_EQ(fired.size(), 2u);
  Run(1);
  const auto moved = Images("p_pirela_shot");
  ASSERT_EQ(moved.size(), 2u);
  // At the 16 ms frame the test assumes, 1000 px/s moves the shot 16 pixels up in one frame.
  EXPECT_NEAR(moved[0].y, fired[0].y - 16, 1e-3);
  // The angle is 1.57, just short of a quarter turn, so x drifts by about 16 × cos(1.57) ≈ 0.013,
  // within 0.02.
  EXPECT_NEAR(moved[0].x, fired[0].x, 0.02) << "a quarter turn of 1.57";
  // Transparency falls 800 per second: 100 − 800 × 0.016 = 87.2 after one frame.
  EXPECT_NEAR(moved[0].transparency, 100 - 800 * 0.016f, 1e-3);
  // After six frames in all it would be 100 − 6 × 12.8 = 23.2, at or below 25. The next three
  // frames must leave it unchanged.
  Run(5);
  const float settled = Images("p_pirela_shot")[0].transparency;
  EXPECT_LE(settled, 25);
  Run(3);
  EXPECT_FLOAT_EQ(Images("p_pirela_shot")[0].transparency, settled) << "settled at or below 25";
  Run(40);  // 542 pixels up in all: off the top
  EXPECT_TRUE(Images("p_pirela_shot").empty());
}

TEST_F(FireTest, MoneyAndLineBeamModesChangeEveryNewShot) {
  struct Case {
    const char* what;
    bool money, beam;
    const char* image;
    int damage;
  };
  // Money damage is the level-5 main damage plus partner points: 250 + 400 × 50 / 100 = 450.
  // Line-beam damage stays 100 despite level 5.
  const Case cases[] = {
      {"money", true, false, "p_brevalt_money", 450},  // 250 + 400 × 50 / 100
      {"line beam", false, true, "pirela_line_beam", 100},
      {"both: money wins", true, true, "p_brevalt_money", 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    g_partnerPoints = 400;
    g_levelShot = 5;
    StartPlayer();
    // The modes are switched on only after the player has started; the very next volley must
    // already use them.
    g_moneyShotMode = c.money;
    g_lineBeamMode = c.beam;
    g_homingAngle = 0.7f;
    g_homingSide = true;
    FirstVolley();
    // In either mode the normal shot image is never spawned; the two shots use the mode's image
    // instead.
    EXPECT_TRUE(Images("p_pirela_shot").empty());
    const auto shots = Images(c.image);
    ASSERT_EQ(shots.size(), 2u);
    for (const tt::SpriteView& shot : shots) {
      EXPECT_EQ(shot.Value(kPropDamage), c.damage);
      // Money shots are not checked for the radar angle, homing side or scale.
      if (c.money) continue;
      EXPECT_FLOAT_EQ(shot.angle, 0.7f) << "the radar's angle";
      EXPECT_EQ(shot.Value(kPropHomingSide), 1);
      EXPECT_FLOAT_EQ(shot.scaleX, 80);
    }
  }
}

TEST_F(FireTest, LineBeamModeSteersEveryShotInFlightAndItsEndReleasesThem) {
  StartPlayer();
  FirstVolley();
  Let("z");
  const tt::SpriteView fired = Images("p_pirela_shot")[0];
  // A normal shot of angle 0 on side 0 flies straight down at 3000 px/s.
  g_lineBeamMode = true;
  // Turning the mode on mid-flight changes a shot already fired: after one 16 ms frame it has
  // moved 48 pixels down.
  Run(1);
  tt::SpriteView now = Images("p_pirela_shot")[0];
  EXPECT_NEAR(now.y - fired.y, 3000 * 0.016f, 0.05f);
  // Turning it off puts the same shot back to flying up at 1000 px/s, 16 pixels a frame.
  g_lineBeamMode = false;
  Run(1);
  const tt::SpriteView later = Images("p_pirela_shot")[0];
  EXPECT_NEAR(later.y - now.y, -1000 * 0.016f, 0.05f);
}

TEST_F(FireTest, EachExTypeFiresItsVolleyAtItsInterval) {
  struct Case {
    int32_t type;
    const char* image;
    int intervalMs;
    size_t count;
    int damage;
    int kind;
    int hitsLeft;
  };
  const Case cases[] = {
      {1, "ex_homming_beam", 100, 2, 50, kCollidePlayerShot, 0},
      {2, "ex_beam", 15000, 2, 1000, kCollidePiercingShot, 5},
      {3, "ex_slash", 200, 1, 200, kCollidePlayerShot, 0},
      {4, "ex_spray", 4000, 20, 2500, kCollidePlayerShot, 0},
      {5, "ex_askance", 100, 4, 100, kCollidePlayerShot, 0},
      {6, "ex_straight", 3000, 1, 2000, kCollidePiercingShot, 5},
      {7, "ex_sphere", 8000, 1, 1000, kCollidePiercingShot, 5},
      {8, "ex_large", 100, 2, 100, kCollidePlayerShot, 0},
      {9, "ex_cross", 100, 2, 100, kCollidePlayerShot, 0},
      {10, "ex_setup", 10000, 1, 1000, kCollideNone, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    tt::Options options;
    // With 50 ms frames the longest interval, 15000 ms, takes 301 frames, inside the 400-frame
    // limit of RunUntil.
    options.frameMs = 50;  // the long intervals come sooner
    Restart(options);
    g_equippedExShot = c.type;
    g_levelShot = 5;  // no upgrade touches EX shots
    StartPlayer();
    Hold("z");
    RunUntil([&] { return CountImage(c.image) > 0; }, 400);
    // The first volley comes once the interval has passed since the start.
    EXPECT_EQ(tt::TimeMs(), (c.intervalMs / 50 + 1) * 50);
    const auto shots = Images(c.image);
    ASSERT_EQ(shots.size(), c.count);
    for (const tt::SpriteView& shot : shots) {
      // Whatever its type, every EX shot is drawn on layer 42 and carries the listed damage,
      // collision kind and hits left.
      EXPECT_EQ(shot.layer, 42);
      EXPECT_EQ(shot.Value(kPropDamage), c.damage);
      EXPECT_EQ(shot.kind, c.kind);
      EXPECT_EQ(shot.Value(kPropHitsLeft), c.hitsLeft);
    }
  }
}

TEST_F(FireTest, ExVolleysComeFromTheirOriginsAtTheirAngles) {
  struct Case {
    int32_t type;
    const char* image;
    std::vector<std::pair<float, float>> offsetsAndAngles;  // x offset from the ship, angle
  };
  const Case cases[] = {
      {2, "ex_beam", {{-40, 0}, {40, 0}}},  // the right pod's beam stands left, and the other way
      {3, "ex_slash", {{0, 0}}},
      {8, "ex_large", {{-40, 3.94f}, {40, 2.34f}}},
      {9, "ex_cross", {{-40, 3.02f}, {40, 3.26f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    tt::Options options;
    options.frameMs = 50;
    Restart(options);
    g_equippedExShot = c.type;
    StartPlayer();
    Hold("z");
    RunUntil([&] { return CountImage(c.image) > 0; }, 400);
    // The beams are placed beside the ship only on the frame after they appear.
    if (c.type == 2) Run(1);  // the beams take their places beside the ship
    std::vector<std::pair<float, float>> seen;
    const float shipX = Ship().x;
    // Offsets are rounded to whole pixels. Sorting the (offset, angle) pairs makes the check
    // independent of spawn order.
    for (const tt::SpriteView& shot : Images(c.image)) seen.emplace_back(std::round(shot.x - shipX), shot.angle);
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), c.offsetsAndAngles.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_FLOAT_EQ(seen[i].first, c.offsetsAndAngles[i].first);
      EXPECT_NEAR(seen[i].second, c.offsetsAndAngles[i].second, 1e-4);
    }
  }
}

TEST_F(FireTest, SphereStaysSetUpWaitsAndBeamFollowsTheShip) {
  tt::Options options;
  options.frameMs = 50;

  // The sphere stays where it was fired while the ship flies off.
  Restart(options);
  g_equippedExShot = 7;
  StartPlayer();
  Hold("z");
  RunUntil([] { return CountImage("ex_sphere") > 0; }, 400);
  Let("z");
  const tt::SpriteView sphere = Images("ex_sphere")[0];
  Hold("left");
  // Ten frames of holding left must carry the ship more than 100 pixels past the sphere, while the
  // sphere keeps its place.
  Run(10);
  ASSERT_EQ(CountImage("ex_sphere"), 1u);
  EXPECT_FLOAT_EQ(Images("ex_sphere")[0].x, sphere.x);
  EXPECT_FLOAT_EQ(Images("ex_sphere")[0].y, sphere.y);
  EXPECT_LT(Ship().x, sphere.x - 100);

  // The set-up shot neither moves nor hurts in its first second.
  Restart(options);
  g_equippedExShot = 10;
  StartPlayer();
  Hold("z");
  RunUntil([] { return CountImage("ex_setup") > 0; }, 400);
  const int fired = tt::TimeMs();
  const tt::SpriteView setup = Images("ex_setup")[0];
  // With 50 ms frames this stops at exactly 1000 ms after firing. Then the shot is still inert and
  // unmoved; the next frame, at 1050 ms, it pierces and moves up.
  RunUntil([&] { return tt::TimeMs() + 50 > fired + 1000; });
  EXPECT_EQ(Images("ex_setup")[0].kind, kCollideNone);
  EXPECT_FLOAT_EQ(Images("ex_setup")[0].y, setup.y);
  Run(1);
  EXPECT_EQ(Images("ex_setup")[0].kind, kCollidePiercingShot);
  EXPECT_LT(Images("ex_setup")[0].y, setup.y);

  // The beams stand beside the ship as it moves, open, hold and close.
  Restart(options);
  g_equippedExShot = 2;
  StartPlayer();
  Hold("z");
  RunUntil([] { return CountImage("ex_beam") > 0; }, 400);
  Let("z");
  Hold("up");
  // Ten frames in all with the ship moving up in the first eight; the beams must still sit 40
  // pixels either side of the ship's current position at full scale.
  Run(8);
  Let("up");
  Run(2);
  for (const tt::SpriteView& beam : Images("ex_beam")) {
    EXPECT_FLOAT_EQ(std::fabs(beam.x - g_playerX), 40);
    EXPECT_FLOAT_EQ(beam.y, g_playerY);
    EXPECT_FLOAT_EQ(beam.scaleX, 100) << "open within a third of a second";
    EXPECT_EQ(beam.anchor, 5);
  }
  EXPECT_LT(g_playerY, 552 - 100) << "the ship went up";
  // Forty frames after the beams appeared, 2000 ms, both are still there at full scale. They are
  // still closing after 2300 ms and gone at 2350 ms.
  Run(30);
  ASSERT_EQ(CountImage("ex_beam"), 2u) << "held until 2000 ms";
  EXPECT_FLOAT_EQ(Images("ex_beam")[0].scaleX, 100);
  Run(6);
  EXPECT_EQ(CountImage("ex_beam"), 2u) << "closing: 10 percent left";
  Run(1);
  EXPECT_TRUE(Images("ex_beam").empty()) << "closed";
}

TEST_F(FireTest, NoShotEffectAndExTypesWithoutSpritesFireNoExShots) {
  for (int32_t type : {0, 11, 12}) {
    SCOPED_TRACE(type);
    Restart({});
    g_equippedExShot = type;
    StartPlayer();
    Hold("z");
    Run(100);
    // rfind with position 0 tests for the prefix, so no sprite image may start with "ex_". The
    // normal volley must still fire.
    for (const tt::SpriteView& view : tt::Sprites()) EXPECT_NE(view.image.rfind("ex_", 0), 0u) << view.image;
    EXPECT_FALSE(Images("p_pirela_shot").empty());
  }
  Restart({});
  g_equippedExShot = 3;
  StartPlayer();
  // One frame is run before the no-shot status is set. Then 50 frames of held Z, 800 ms at 16 ms
  // frames, bring neither the 200 ms slash nor any normal shot.
  Run(1);
  g_statusNoShot = true;
  Hold("z");
  Run(50);
  EXPECT_TRUE(Images("ex_slash").empty());
  EXPECT_TRUE(Images("p_pirela_shot").empty());
}

}  // namespace
}  // namespace playertest
