// The shared vocabulary at work: the collision pairs bring exactly the
// intended kinds together on the real engine, and numbers become text.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/factory.h"
#include "engine/game_object.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/number_text.h"
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;
using support::GameTest;

namespace {

// A collision listener that appends (own kind, other kind) for each hit it is told of. `Attach`
// must come before any frame runs, since `hits_` starts null.
class HitRecorder : public GameObject<CollisionListener> {
 public:
  void Attach(std::vector<std::pair<int, int>>* hits) { hits_ = hits; }
  HRESULT OnHit(Sprite* own, Sprite* other) override {
    // The pair is ordered from the reporting sprite's side. If one overlap is reported to both
    // sprites, it appears as both (a, b) and (b, a).
    return RunListenerBody([&] { hits_->emplace_back(own->GetCollisionKind(), other->GetCollisionKind()); });
  }

 private:
  // Not owned. In the test the vector is declared before the recorder, so it outlives every use.
  std::vector<std::pair<int, int>>* hits_ = nullptr;
};

// Two collision kinds and whether two fully overlapping sprites of those kinds are expected to
// produce any hit.
struct Meeting {
  const char* name;
  int32_t a;
  int32_t b;
  bool meet;
};

// Each row names one ordered pair. The two kind-zero rows check `kCollideNone` in the first and in
// the second position.
const Meeting kMeetings[] = {
    {"ShotHitsEnemyBullet", kCollidePlayerShot, kCollideEnemyShot, true},
    {"ShotHitsEnemy", kCollidePlayerShot, kCollideEnemyBody, true},
    {"ShotMissesBeam", kCollidePlayerShot, kCollideEnemyBeam, false},
    {"ShotMissesItem", kCollidePlayerShot, kCollideItem, false},
    {"CoreTakesBullet", kCollidePlayerCore, kCollideEnemyShot, true},
    {"CoreTakesEnemy", kCollidePlayerCore, kCollideEnemyBody, true},
    {"CoreTakesBeam", kCollidePlayerCore, kCollideEnemyBeam, true},
    {"CorePicksItem", kCollidePlayerCore, kCollideItem, true},
    {"CoreMissesOwnShot", kCollidePlayerCore, kCollidePlayerShot, false},
    {"GrazeMeetsBullet", kCollideGraze, kCollideEnemyShot, true},
    {"GrazeMeetsBeam", kCollideGraze, kCollideEnemyBeam, true},
    {"GrazeMissesEnemy", kCollideGraze, kCollideEnemyBody, false},
    {"GrazeMissesItem", kCollideGraze, kCollideItem, false},
    {"PiercingHitsBullet", kCollidePiercingShot, kCollideEnemyShot, true},
    {"PiercingHitsEnemy", kCollidePiercingShot, kCollideEnemyBody, true},
    {"FlashMeetsBullet", kCollideClearFlash, kCollideEnemyShot, true},
    {"FlashMeetsEnemy", kCollideClearFlash, kCollideEnemyBody, true},
    {"FlashMeetsBeam", kCollideClearFlash, kCollideEnemyBeam, true},
    {"RadarSeesEnemy", kCollideRadar, kCollideEnemyBody, true},
    {"RadarMissesBullet", kCollideRadar, kCollideEnemyShot, false},
    {"ShieldTakesBullet", kCollideShield, kCollideEnemyShot, true},
    {"ShieldMissesBeam", kCollideShield, kCollideEnemyBeam, false},
    {"ShieldMissesEnemy", kCollideShield, kCollideEnemyBody, false},
    {"EnemyBulletMissesEnemy", kCollideEnemyShot, kCollideEnemyBody, false},
    {"KindZeroMeetsNothing", kCollideNone, kCollideEnemyBody, false},
    {"KindZeroMissesCore", kCollidePlayerCore, kCollideNone, false},
};

void PrintTo(const Meeting& m, std::ostream* os) { *os << m.name; }

class CollisionPairTest : public GameTest, public ::testing::WithParamInterface<Meeting> {};

TEST_P(CollisionPairTest, OverlappingSpritesMeetOnlyWhereAPairSaysSo) {
  const Meeting& m = GetParam();
  std::vector<std::pair<int, int>> hits;
  EnginePtr<HitRecorder> recorder = CreateObject<HitRecorder>();
  recorder->Attach(&hits);

  g_engine->SetResourceFile("db.qvt");
  SetCollisionPairs();
  // Same picture, layer and position for both sprites, so they overlap fully and only the pairs
  // decide whether they meet.
  EnginePtr<Sprite> first = g_engine->CreateNamedSprite("a", "title_image", 10, 400, 300);
  EnginePtr<Sprite> second = g_engine->CreateNamedSprite("b", "title_image", 10, 400, 300);
  first->SetCollisionKind(m.a);
  second->SetCollisionKind(m.b);
  // One recorder listens on both sprites, so a meeting shows up in both orders.
  first->SetListener(AsListenerPointer<CollisionListener>(recorder.Get()));
  second->SetListener(AsListenerPointer<CollisionListener>(recorder.Get()));
  tt::RunFrames(3);

  if (m.meet) {
    ASSERT_FALSE(hits.empty());
    // Both orders must be present, which means each sprite's side of the hit was reported, not
    // just one.
    EXPECT_NE(std::find(hits.begin(), hits.end(), std::make_pair(int{m.a}, int{m.b})), hits.end());
    EXPECT_NE(std::find(hits.begin(), hits.end(), std::make_pair(int{m.b}, int{m.a})), hits.end());
  } else {
    // A pair that must not meet may leave no hit at all, in either order, over the three frames.
    EXPECT_TRUE(hits.empty());
  }
}

// The test suffix is the row's name. Each name must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CollisionPairTest, ::testing::ValuesIn(kMeetings),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  int32_t value;
  int radix;
  const char* text;
};

// Radix 10 keeps the minus sign, as in -15 giving "-15". Other radixes write the 32-bit pattern,
// as in -1 in radix 16 giving "ffffffff" and INT_MIN in radix 2 giving "1" followed by 31 zeros.
const TextCase kTextCases[] = {
    {0, 10, "0"},          {7, 10, "7"},          {999, 10, "999"},
    {-15, 10, "-15"},      {INT_MAX, 10, "2147483647"}, {INT_MIN, 10, "-2147483648"},
    {255, 16, "ff"},       {-1, 16, "ffffffff"},  {5, 2, "101"},
    {INT_MIN, 2, "10000000000000000000000000000000"}, {35, 36, "z"},
};

TEST(NumberText, WritesTheNumberIntoTheSharedTextAndReturnsIt) {
  for (const TextCase& c : kTextCases) {
    // Compares pointers: the return value must be the shared buffer itself, not a copy.
    EXPECT_EQ(_ltoa(c.value, g_numberText, c.radix), g_numberText);
    // Every case reuses one buffer, and shorter results follow longer ones, as "ff" after
    // "-2147483648". A missing terminator would leave stale characters that fail this check.
    EXPECT_STREQ(g_numberText, c.text) << c.value << " in radix " << c.radix;
  }
}

}  // namespace
