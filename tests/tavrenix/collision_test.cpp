/*
 * Tests CollisionWorld's kind pairs and its Detect against direct checks. The pair tests enable
 * the game's twelve pairs, one at a time and all together. They then compare KindsMeet and
 * KindTakesPart, over every ordered pair of kinds in use, with the kinds each pair is listed to
 * bring together; PairValueNames is checked on single values. ShapesOverlap is checked on
 * hand-built geometry, both ways round. Detect is compared with a loop over every pair of shapes,
 * on random scenes, a touching lattice, tiny and huge scales, and many small frames.
 */
#include "collision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrenix {
namespace {

// The collision kinds the game's sprites carry.
constexpr int kPlayerShot = 0x1001;
constexpr int kEnemyShot = 0x1004;
constexpr int kRadar = 0x1005;
constexpr int kItem = 0x1010;
constexpr int kEnemyBeam = 0x2002;
constexpr int kPiercingShot = 0x2003;
constexpr int kEnemyBody = 0x2004;
constexpr int kClearFlash = 0x2006;
constexpr int kShield = 0x2008;
constexpr int kPlayerCore = 0x2009;
constexpr int kGraze = 0x200A;
// Kind 0 is listed so that the loops check it meets nothing, even beside a kind that takes part.
const int kKindsInUse[] = {0,          kPlayerShot,   kEnemyShot, kRadar,  kItem,       kEnemyBeam,
                           kPiercingShot, kEnemyBody, kClearFlash, kShield, kPlayerCore, kGraze};

using KindPair = std::pair<int, int>;

// The game's twelve pairs, each with the kinds in use it must bring together.
struct PairCase {
  // a and b are the values given to EnablePair, written as the game writes them. brings lists the
  // kinds in use that must then meet, in either order.
  int a, b;
  std::vector<KindPair> brings;
};
// For example, {1, 4} must bring the player shot together with both the enemy shot and the enemy
// body. {9, 7} is enabled yet brings no pair of kinds in use.
const std::vector<PairCase> kGamePairs = {
    {1, 4, {{kPlayerShot, kEnemyShot}, {kPlayerShot, kEnemyBody}}},
    {9, 4, {{kPlayerCore, kEnemyShot}, {kPlayerCore, kEnemyBody}}},
    {10, 0x1004, {{kGraze, kEnemyShot}}},
    {10, 0x2002, {{kGraze, kEnemyBeam}}},
    {9, 2, {{kPlayerCore, kEnemyBeam}}},
    {3, 4, {{kPiercingShot, kEnemyShot}, {kPiercingShot, kEnemyBody}}},
    {6, 4, {{kClearFlash, kEnemyShot}, {kClearFlash, kEnemyBody}}},
    {6, 2, {{kClearFlash, kEnemyBeam}}},
    {0x1005, 0x2004, {{kRadar, kEnemyBody}}},
    {8, 0x1004, {{kShield, kEnemyShot}}},
    {9, 0x1010, {{kPlayerCore, kItem}}},
    {9, 7, {}},
};

// Checks KindsMeet over every pair of kinds in use against the expected
// meetings; a kind that meets another takes part, kind 0 never does.
void ExpectExactly(const CollisionWorld& world, const std::vector<KindPair>& expected, const std::string& what) {
  // Each expected pair goes in both orders because the loop below asks KindsMeet(a, b) and
  // KindsMeet(b, a) separately.
  std::set<KindPair> meets;
  std::set<int> takingPart;
  for (auto [a, b] : expected) {
    meets.insert({a, b});
    meets.insert({b, a});
    takingPart.insert(a);
    takingPart.insert(b);
  }
  for (int a : kKindsInUse) {
    // Only listed kinds are required to take part; an unlisted kind is not checked here for taking
    // no part.
    if (takingPart.count(a) == 1) {
      EXPECT_TRUE(world.KindTakesPart(a)) << what << ": kind " << std::hex << a;
    }
    for (int b : kKindsInUse) {
      // Every ordered pair, a kind with itself included, must meet exactly when listed. For
      // example, under pair (10, 0x1004) graze meets the enemy shot but not the enemy body.
      EXPECT_EQ(world.KindsMeet(a, b), meets.count({a, b}) == 1)
          << what << ": kinds " << std::hex << a << " and " << b;
    }
  }
  EXPECT_FALSE(world.KindTakesPart(0)) << what;
}

TEST(CollisionPairs, EachGamePairBringsTogetherExactlyItsKinds) {
  for (const PairCase& pc : kGamePairs) {
    CollisionWorld world;
    world.EnablePair(pc.a, pc.b);
    ExpectExactly(world, pc.brings, "pair (" + std::to_string(pc.a) + ", " + std::to_string(pc.b) + ")");
  }
}

TEST(CollisionPairs, AllTwelveTogetherMeetAsTheirUnion) {
  CollisionWorld world;
  std::vector<KindPair> all;
  for (const PairCase& pc : kGamePairs) {
    world.EnablePair(pc.a, pc.b);
    all.insert(all.end(), pc.brings.begin(), pc.brings.end());
  }
  // The twelve entries hold no duplicate pair, so all twelve are stored.
  ASSERT_EQ(world.Pairs().size(), 12u);
  ExpectExactly(world, all, "all pairs");
  // The readings the hit handlers depend on, spelled out.
  EXPECT_TRUE(world.KindsMeet(kRadar, kEnemyBody));
  EXPECT_FALSE(world.KindsMeet(kRadar, kEnemyShot));
  EXPECT_TRUE(world.KindsMeet(kShield, kEnemyShot));
  EXPECT_FALSE(world.KindsMeet(kShield, kEnemyBeam));
  EXPECT_TRUE(world.KindsMeet(kPlayerShot, kEnemyShot));
  EXPECT_FALSE(world.KindTakesPart(0));
}

// Worked cases: 0x1004 names kind 0x1004 but not 0x2004, while 4 names 0x1004, 0x2004 and 4 but
// not 0x1014. Value 0 names 0x2000 but not kind 0.
TEST(CollisionPairs, PairValueNamesKinds) {
  struct Case {
    int value, kind;
    bool named;
  };
  const Case cases[] = {
      {0x1004, 0x1004, true},  {0x1004, 0x2004, false}, {4, 0x1004, true},      {4, 0x2004, true},
      {4, 0x1014, false},      {4, 4, true},            {0x1000, 0x1000, true}, {0x1000, 0x2000, false},
      {0, 0x2000, true},       {0, 0, false},           {7, 0x2007, true},      {-1, 0x2FFF, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CollisionWorld::PairValueNames(c.value, c.kind), c.named) << std::hex << c.value << " " << c.kind;
  }
}

TEST(CollisionPairs, ChangingPairsChangesWhatMeets) {
  CollisionWorld world;
  // A fresh world has no pairs, so nothing meets.
  EXPECT_FALSE(world.KindsMeet(kPlayerCore, kItem));
  world.EnablePair(9, 0x1010);
  EXPECT_TRUE(world.KindsMeet(kPlayerCore, kItem));
  // Enabling it again, either way round, adds nothing.
  world.EnablePair(9, 0x1010);
  world.EnablePair(0x1010, 9);
  // The repeat and the reversed repeat leave one stored pair.
  EXPECT_EQ(world.Pairs().size(), 1u);
  world.EnablePair(1, 4);
  // Meeting holds whichever kind is passed first.
  EXPECT_TRUE(world.KindsMeet(kEnemyShot, kPlayerShot));
  EXPECT_TRUE(world.KindsMeet(kItem, kPlayerCore));
  world.ClearPairs();
  EXPECT_TRUE(world.Pairs().empty());
  EXPECT_FALSE(world.KindsMeet(kPlayerCore, kItem));
  // Once the pairs are cleared, kinds that took part before no longer take part.
  EXPECT_FALSE(world.KindTakesPart(kPlayerShot));
}

// Only geometry matters for ShapesOverlap here, so every Box carries kind 1.
CollisionShape Box(float cx, float cy, float hw, float hh, float angle = 0) {
  CollisionShape s;
  s.kind = 1;
  s.cx = cx;
  s.cy = cy;
  s.halfWidth = hw;
  s.halfHeight = hh;
  s.Turn(angle);
  return s;
}

CollisionShape Circle(float cx, float cy, float hw, float hh) {
  CollisionShape s = Box(cx, cy, hw, hh);
  s.circle = true;
  return s;
}

TEST(ShapeOverlap, Geometry) {
  // q is 45 degrees in radians; 2 * q is a right angle.
  const float q = static_cast<float>(M_PI / 4);
  struct Case {
    const char* name;
    CollisionShape a, b;
    bool overlap;
  };
  // Worked numbers: radii 10 and 5 with centres 15 apart only touch, and touching counts as
  // overlap, while 15.01 apart does not. The box corner (10, 10) lies sqrt(18), about 4.24, from
  // (13, 13), within radius 5; from (14, 14) it lies sqrt(32), about 5.66, beyond it.
  const Case cases[] = {
      {"circles touching", Circle(0, 0, 10, 10), Circle(15, 0, 5, 5), true},
      {"circles apart", Circle(0, 0, 10, 10), Circle(15.01f, 0, 5, 5), false},
      {"circle radius is the smaller half size", Circle(0, 0, 10, 4), Circle(6, 0, 1, 1), false},
      {"boxes touching edges", Box(0, 0, 10, 5), Box(15, 0, 5, 5), true},
      {"boxes touching corners", Box(0, 0, 10, 5), Box(15, 10, 5, 5), true},
      {"boxes apart", Box(0, 0, 10, 5), Box(15.5f, 0, 5, 5), false},
      {"bar misses a box when level", Box(0, 0, 50, 2), Box(30, -30, 3, 3), false},
      {"bar turned counter-clockwise reaches it", Box(0, 0, 50, 2, q), Box(30, -30, 3, 3), true},
      {"bar turned clockwise misses it", Box(0, 0, 50, 2, -q), Box(30, -30, 3, 3), false},
      {"squares overlap level", Box(0, 0, 10, 10), Box(16, 16, 10, 10), true},
      {"diamonds apart though their bounds overlap", Box(0, 0, 10, 10, q), Box(16, 16, 10, 10, q), false},
      {"circle near a level box's end", Box(0, 0, 20, 10), Circle(0, 24, 5, 5), false},
      {"circle reaches a turned box's end", Box(0, 0, 20, 10, 2 * q), Circle(0, 24, 5, 5), true},
      {"circle touching a box edge", Box(0, 0, 10, 10), Circle(15, 0, 5, 5), true},
      {"circle within a box corner's reach", Box(0, 0, 10, 10), Circle(13, 13, 5, 5), true},
      {"circle beyond a box corner", Box(0, 0, 10, 10), Circle(14, 14, 5, 5), false},
      {"circle inside a box", Box(0, 0, 100, 100), Circle(20, -30, 2, 2), true},
      {"mirrored box keeps its extent", Box(0, 0, -10, 5), Box(15, 0, 5, -5), true},
      {"single points at one place", Circle(7, 7, 0, 0), Box(7, 7, 0, 0), true},
  };
  for (const Case& c : cases) {
    // Each case runs both ways round, so the result must not depend on argument order.
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

using Contacts = std::vector<std::pair<uint32_t, uint32_t>>;

// Each unordered pair is tested once and written smaller id first, then the list is sorted. Detect
// must give exactly this order to compare equal.
Contacts BruteForce(const CollisionWorld& world, const std::vector<CollisionShape>& shapes) {
  Contacts out;
  for (size_t i = 0; i < shapes.size(); ++i) {
    for (size_t j = i + 1; j < shapes.size(); ++j) {
      const CollisionShape &a = shapes[i], &b = shapes[j];
      if (world.KindsMeet(a.kind, b.kind) && ShapesOverlap(a, b)) {
        out.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Shapes over and around the screen: mostly small, some covering much of it,
// kinds in use mixed with kind 0 and kinds in no pair; ids shuffled. A lattice
// of the given span puts them on whole numbers in a tight square instead.
// `scale` shrinks or grows the whole scene.
std::vector<CollisionShape> RandomShapes(unsigned seed, size_t n, int latticeSpan = 0, float scale = 1) {
  std::mt19937 rng(seed);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // The enemy shot is listed three times, so it is drawn three times as often as each other kind.
  const int kinds[] = {0,          kPlayerShot,   kEnemyShot, kEnemyShot, kEnemyShot,  kRadar,     kItem,  kEnemyBeam,
                       kPiercingShot, kEnemyBody, kClearFlash, kShield,   kPlayerCore, kGraze, 0x3333, 0x2007};
  std::vector<uint32_t> ids(n);
  // Ids run from 1 to n, shuffled so that id order does not follow position in the vector.
  std::iota(ids.begin(), ids.end(), 1u);
  std::shuffle(ids.begin(), ids.end(), rng);
  std::vector<CollisionShape> shapes(n);
  for (size_t i = 0; i < n; ++i) {
    CollisionShape& s = shapes[i];
    s.id = ids[i];
    s.kind = kinds[rng() % std::size(kinds)];
    s.circle = rng() % 2 == 0;
    if (latticeSpan > 0) {
      // many shapes touch exactly, often on cell borders
      s.cx = static_cast<float>(static_cast<int>(rng() % (latticeSpan / 8 + 1)) * 8 - 40);
      s.cy = static_cast<float>(static_cast<int>(rng() % (latticeSpan / 8 + 1)) * 8 - 40);
      s.halfWidth = static_cast<float>(4 * (1 + rng() % 6));
      s.halfHeight = static_cast<float>(4 * (1 + rng() % 6));
      continue;
    }
    s.cx = uni(-300, 1100);
    s.cy = uni(-300, 900);
    s.Turn(rng() % 3 == 0 ? 0.0f : uni(-4, 4));
    // About one shape in fifty is large, covering much of the screen or more.
    if (rng() % 50 == 0) {
      s.halfWidth = uni(150, 1500);
      s.halfHeight = uni(150, 1500);
    } else {
      s.halfWidth = uni(2, 40);
      s.halfHeight = uni(2, 40);
    }
    // About one shape in two hundred is pushed far off, and the scaling below moves it too.
    if (rng() % 200 == 0) s.cx += 1e6f;  // far off the screen
    s.cx *= scale;
    s.cy *= scale;
    s.halfWidth *= scale;
    s.halfHeight *= scale;
  }
  return shapes;
}

TEST(CollisionDetect, MatchesEveryPairTestedDirectly) {
  CollisionWorld world;
  for (const PairCase& pc : kGamePairs) world.EnablePair(pc.a, pc.b);
  struct Case {
    const char* name;
    unsigned seed;
    size_t count;
    int latticeSpan;
    size_t leastContacts;  // so that the comparison has substance
    float scale = 1;       // the grid's cell follows the shapes' sizes
  };
  const Case cases[] = {
      {"random", 7, 3000, 0, 500},
      {"random, another frame", 8, 2500, 0, 500},
      {"touching lattice", 9, 1500, 320, 500},
      {"specks of a pixel or less", 10, 3000, 0, 500, 0.02f},
      {"huge shapes", 11, 3000, 0, 500, 40},
  };
  Contacts contacts;
  for (const Case& c : cases) {
    const std::vector<CollisionShape> shapes = RandomShapes(c.seed, c.count, c.latticeSpan, c.scale);
    const Contacts expected = BruteForce(world, shapes);
    // Checking the brute-force count first means a scene with too few contacts fails, rather than
    // passing on an empty match.
    ASSERT_GE(expected.size(), c.leastContacts) << c.name;
    // contacts is reused from case to case, so Detect must replace its contents, not append to
    // them.
    world.Detect(shapes, contacts);
    EXPECT_EQ(contacts, expected) << c.name;
  }
}

// Two to five shapes that span several cells each: the grid's tables are then
// smallest and far cells share them most.
TEST(CollisionDetect, MatchesInSmallFrames) {
  CollisionWorld world;
  world.EnablePair(1, 4);
  // Pairing the player core's kind with itself tests contacts between two shapes of one kind.
  world.EnablePair(0x2009, 0x2009);
  const int kinds[] = {kPlayerShot, kEnemyShot, kEnemyBody, kPlayerCore};
  Contacts contacts;
  size_t total = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 rng(seed);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<CollisionShape> shapes(2 + seed % 4);
    for (size_t i = 0; i < shapes.size(); ++i) {
      CollisionShape& s = shapes[i];
      // Ids fall from 10 as the index rises, so each contact's smaller id belongs to the later
      // shape.
      s.id = static_cast<uint32_t>(10 - i);
      s.kind = kinds[rng() % 4];
      s.circle = rng() % 2 == 0;
      s.cx = uni(-150, 250);
      s.cy = uni(-150, 250);
      s.halfWidth = uni(10, 120);
      s.halfHeight = uni(10, 120);
      s.Turn(uni(-1, 1));
    }
    const Contacts expected = BruteForce(world, shapes);
    total += expected.size();
    world.Detect(shapes, contacts);
    ASSERT_EQ(contacts, expected) << "seed " << seed;
  }
  // Across all 300 seeds there must be enough contacts for the comparison to mean something.
  EXPECT_GT(total, 100u);
}

TEST(CollisionDetect, NoPairsOrNoShapesGiveNoContacts) {
  CollisionWorld world;
  // The list is filled beforehand so the test shows Detect empties it.
  Contacts contacts{{1, 2}};
  const std::vector<CollisionShape> shapes = RandomShapes(3, 500);
  // With no pairs enabled, 500 shapes still give no contacts.
  world.Detect(shapes, contacts);
  EXPECT_TRUE(contacts.empty());
  world.EnablePair(1, 4);
  // With a pair enabled but no shapes, there are again no contacts.
  world.Detect({}, contacts);
  EXPECT_TRUE(contacts.empty());
}

}  // namespace
}  // namespace tavrenix
