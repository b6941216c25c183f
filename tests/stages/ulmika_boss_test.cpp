// Stage ulmika's boss on the real engine: its companions, the chocos' barrels
// and ring volleys, the drills of its second phase, the rebaken, big red
// balls and star triplets of its last, its bullets one by one, and its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stages/kit/flow/item_drop.h"
#include "stages/boss_fixture.h"
#include "stages/ulmika/ulmika_boss.h"
#include "stages/ulmika/ulmika_kinds.h"
#include "stages/ulmika/ulmika_stage_flow.h"

namespace stage_test {
namespace {

constexpr int32_t kMaxHp = 300000;
constexpr float kDt = 0.016f;

// The first frame strictly past an interval of `ms`, with 16-ms frames.
constexpr int FirstFramePast(int ms) { return (ms / 16 + 1) * 16; }

constexpr char kBody[] = "enemy_boss_ulmika";

class UlmikaBossTest : public BossTest<UlmikaBoss, CreateUlmikaBoss, kBody, kMaxHp> {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    g_ulmikaBossDefeated = 0;
    Build();
  }

  // As in play, the engine has run a while before the boss comes.
  void Appear() {
    Step(400);
    BossTest::Appear();
  }

  static tt::SpriteView Named(const std::string& name) {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.name == name) return view;
    }
    ADD_FAILURE() << "no sprite " << name;
    return {};
  }
  static bool Exists(const std::string& name) {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.name == name) return true;
    }
    return false;
  }
  static std::vector<tt::SpriteView> Fresh(const std::string& image) { return MadeThisFrame(image); }
  static size_t Emitters(const std::string& effect) {
    size_t count = 0;
    for (const tt::EmitterView& view : tt::Emitters()) count += view.effect == effect;
    return count;
  }
};

// What a small bullet of the boss is at its making.
struct BulletLook {
  int frame;
  float scaleX, scaleY;
  int32_t damage;
  int32_t status;
  int32_t speed;
};

void ExpectLook(const tt::SpriteView& b, const BulletLook& look) {
  EXPECT_EQ(b.frame, look.frame);
  EXPECT_EQ(b.scaleX, look.scaleX);
  EXPECT_EQ(b.scaleY, look.scaleY);
  EXPECT_EQ(b.layer, 39);
  EXPECT_EQ(b.kind, kCollideEnemyShot);
  EXPECT_EQ(b.Value(kPropDamage), look.damage);
  EXPECT_EQ(b.Value(kPropStatusEffect), look.status);
  EXPECT_EQ(b.Value(kPropShotSpeed), look.speed);
}

// ---- its coming and its companions --------------------------------------------------

TEST_F(UlmikaBossTest, ComesWithItsCompanionsWaitingInTheirPlaces) {
  // Each shot controller logs after the one it owns, the boss last.
  const std::vector<std::string> logs = tt::LogLines();
  const std::vector<std::string> expected = {
      "zeltana stage01 enemy01 shot01 initialized and started", "boss computer shot02:spread_ammo initialized and started",
      "boss computer shot02:spread_ammo initialized and started", "zeltana stage01 enemy01 shot01 initialized and started",
      "boss computer shot02:spread_ammo initialized and started", "zeltana stage01 enemy01 shot01 initialized and started",
      "Item drop initialized", "boss ulmika initialized and started"};
  ASSERT_GE(logs.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(logs.end() - static_cast<std::ptrdiff_t>(expected.size()), logs.end()), expected);

  Appear();
  struct Place {
    const char* name;
    const char* image;
    int layer;
    float x, y;
    bool visible;
    float angle;
  };
  const Place places[] = {
      {"boss_ulmika_ui", "boss_ulmika_ui", 8, 664, 5, true, 0},
      {"boss_hp_num", "record_number", 5, 600, 30, false, 0},
      {"rebaken", "rebaken", 64, 400, 300, false, -1.0f},
      {"rebaken_get", "rebaken_get", 10, 400, 450, false, 0},
      // Waits beyond the right edge, shown, until the last phase.
      {"ulmika_spname", "ulmika_spname", 8, 900, 70, true, 0},
      {"choco01", "choco", 65, 400, 300, false, 0},
      {"choco02", "choco", 65, 400, 300, false, 0},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const tt::SpriteView view = Named(p.name);
    EXPECT_EQ(view.image, p.image);
    EXPECT_EQ(view.layer, p.layer);
    EXPECT_EQ(view.x, p.x);
    EXPECT_EQ(view.y, p.y);
    EXPECT_EQ(view.visible, p.visible);
    EXPECT_EQ(view.angle, p.angle);
  }
  Step();
  EXPECT_EQ(Named("boss_hp_num").text, "300000");
  EXPECT_EQ(Named("boss_hp_num").anchor, 4);
}

// ---- phase 0: chocos, barrels and ring volleys ---------------------------------------

class UlmikaVolleyTest : public UlmikaBossTest, public ::testing::WithParamInterface<int32_t> {};

// Four rings of 16 (8 on easy) along each barrel, the farther the faster,
// all hidden and harmless as they are laid; none before 5 s.
TEST_P(UlmikaVolleyTest, TheFirstVolleyComesFiveSecondsAfterTheEntryAlongBothBarrels) {
  g_difficulty = GetParam();
  const int ring = g_difficulty == kDifficultyStandard ? 16 : 8;
  Appear();
  while (SinceAppear() <= 5000) {
    EXPECT_EQ(Count("choco_ammo"), 0u) << SinceAppear();
    if (SinceAppear() > 2000) {
      EXPECT_TRUE(Named("choco01").visible);
    } else {
      EXPECT_FALSE(Named("choco01").visible);
    }
    Step();
  }
  const tt::SpriteView boss = Boss();
  const tt::SpriteView left = Named("choco01");
  const tt::SpriteView right = Named("choco02");
  EXPECT_EQ(left.x, boss.x - 70);
  EXPECT_EQ(right.x, boss.x + 70);
  EXPECT_EQ(left.y, boss.y);
  EXPECT_EQ(right.y, boss.y);
  const std::vector<tt::SpriteView> bullets = Live("choco_ammo");
  ASSERT_EQ(bullets.size(), static_cast<size_t>(8 * ring));
  const std::map<int, int> speedAt = {{120, 50}, {240, 65}, {360, 80}, {480, 95}};
  std::map<std::pair<float, int>, std::set<int>> rings;  // (choco x, reach) → headings
  for (const tt::SpriteView& b : bullets) {
    EXPECT_FALSE(b.visible);
    EXPECT_EQ(b.kind, kCollideNone);
    EXPECT_EQ(b.layer, 39);
    EXPECT_EQ(b.Value(kPropDamage), 20);
    ASSERT_TRUE(b.x == left.x || b.x == right.x) << b.x;  // barrels straight down
    const int reach = static_cast<int>(std::lround(b.y - boss.y));
    ASSERT_EQ(speedAt.count(reach), 1u) << reach;
    EXPECT_EQ(b.Value(kPropShotSpeed), speedAt.at(reach));
    const float step = 6.28f / static_cast<float>(ring);
    const int k = static_cast<int>(std::lround(b.angle / step));
    EXPECT_NEAR(b.angle, static_cast<float>(k) * step, 1e-4f);
    rings[{b.x, reach}].insert(k);
  }
  EXPECT_EQ(rings.size(), 8u);
  for (const auto& [place, headings] : rings) EXPECT_EQ(headings.size(), static_cast<size_t>(ring));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, UlmikaVolleyTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// Each cycle the barrels turn at 3 rad/s from 2 s to 4 s toward the targets
// the last volley drew, rest just at or above them, and the next volley
// leaves along them.
TEST_F(UlmikaBossTest, BarrelsTurnToTheirTargetsAndTheNextVolleyFollowsThem) {
  Appear();
  RunPastAppear(5000);
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    const int volley = tt::TimeMs();
    const float start[2] = {Named("choco01").angle, Named("choco02").angle};
    const float target[2] = {boss_->BarrelTarget(0), boss_->BarrelTarget(1)};
    for (float t : target) {
      EXPECT_GE(t, -2);
      EXPECT_LT(t, 2);
    }
    while (tt::TimeMs() - volley <= 2000) {
      EXPECT_EQ(Named("choco01").angle, start[0]);
      EXPECT_EQ(Named("choco02").angle, start[1]);
      Step();
    }
    while (tt::TimeMs() - volley < 4000) Step();
    float rest[2] = {};
    for (int side = 0; side < 2; ++side) {
      rest[side] = Named(side == 0 ? "choco01" : "choco02").angle;
      EXPECT_GE(rest[side], target[side]);
      EXPECT_LT(rest[side] - target[side], 3 * kDt + 1e-4f);
    }
    while (tt::TimeMs() - volley <= 5000) {
      EXPECT_EQ(Named("choco01").angle, rest[0]);
      EXPECT_EQ(Named("choco02").angle, rest[1]);
      Step();
    }
    ASSERT_EQ(tt::TimeMs() - volley, FirstFramePast(5000));
    const std::vector<tt::SpriteView> fresh = Fresh("choco_ammo");
    ASSERT_EQ(fresh.size(), 128u);
    for (int side = 0; side < 2; ++side) {
      const tt::SpriteView choco = Named(side == 0 ? "choco01" : "choco02");
      size_t along = 0;
      for (const tt::SpriteView& b : fresh) {
        for (float reach : {120.f, 240.f, 360.f, 480.f}) {
          along += std::abs(b.x - (choco.x + reach * std::sin(rest[side]))) < 1e-3f &&
                   std::abs(b.y - (choco.y + reach * std::cos(rest[side]))) < 1e-3f;
        }
      }
      EXPECT_EQ(along, 64u) << "side " << side;
    }
  }
}

// The boss jitters only from 1 s to 1.5 s of each five-second cycle, and
// only inside the upper third of the screen.
TEST_F(UlmikaBossTest, WandersHalfASecondEachCycleInsideTheUpperThird) {
  Appear();
  RunPastAppear(2000);
  const float halfWidth = Boss().sprite->GetWidth() / 2;
  const float halfHeight = Boss().sprite->GetHeight() / 2;
  int moves = 0;
  tt::SpriteView before = Boss();
  while (SinceAppear() < 15000) {
    Step();
    const tt::SpriteView now = Boss();
    const int inCycle = (SinceAppear() - FirstFramePast(5000)) % FirstFramePast(5000);
    const int sinceCycle = SinceAppear() < FirstFramePast(5000) ? SinceAppear() : inCycle;
    if (now.x != before.x || now.y != before.y) {
      ++moves;
      EXPECT_GT(sinceCycle, 1000);
      EXPECT_LT(sinceCycle, 1500);
    }
    EXPECT_GE(now.x, halfWidth);
    EXPECT_LE(now.x, 800 - halfWidth);
    EXPECT_GE(now.y, halfHeight);
    EXPECT_LE(now.y, 200 - halfHeight);
    before = now;
  }
  EXPECT_GT(moves, 40);
}

// ---- phase 1: drills ---------------------------------------------------------------------

class UlmikaDrillPhaseTest : public UlmikaBossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(UlmikaDrillPhaseTest, TheChocosGoTheFlashComesAndDrillsFlyFromFourSeconds) {
  g_difficulty = GetParam();
  const int interval = g_difficulty == kDifficultyStandard ? 800 : 1200;
  Appear();
  RunPastAppear(2100);
  SetHp(kMaxHp * 60 / 100);
  Step();
  const int changed = tt::TimeMs();
  EXPECT_FALSE(Named("choco01").visible);
  EXPECT_FALSE(Named("choco02").visible);
  const tt::SpriteView flash = Live("step_clear_filter").at(0);
  EXPECT_EQ(flash.layer, 3);
  EXPECT_EQ(flash.scaleX, 1800);
  EXPECT_EQ(flash.kind, kCollideNone);
  const tt::SpriteView still = Boss();
  std::vector<int> throws;
  while (tt::TimeMs() - changed < 4000 + 3 * interval + 100) {
    Step();
    EXPECT_EQ(Boss().x, still.x);
    EXPECT_EQ(Boss().y, still.y);
    const std::vector<tt::SpriteView> fresh = Fresh("drill");
    if (fresh.empty()) continue;
    ASSERT_EQ(fresh.size(), 1u);
    throws.push_back(tt::TimeMs() - changed);
    const tt::SpriteView& drill = fresh[0];
    EXPECT_EQ(drill.x, still.x);
    EXPECT_EQ(drill.y, still.y);
    EXPECT_EQ(drill.layer, 64);
    EXPECT_EQ(drill.kind, kCollideEnemyBody);
    EXPECT_EQ(drill.Value(kPropHitPoints), 5000);
    EXPECT_EQ(drill.Value(kPropDamage), 30);
    EXPECT_EQ(drill.transparency, 100);
  }
  ASSERT_EQ(throws.size(), 4u);
  EXPECT_EQ(throws[0], FirstFramePast(4000));
  for (size_t k = 1; k < throws.size(); ++k) EXPECT_EQ(throws[k] - throws[k - 1], FirstFramePast(interval));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, UlmikaDrillPhaseTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// ---- drills ------------------------------------------------------------------------------

struct DrillCase {
  const char* name;
  float x, y, angle;
};
void PrintTo(const DrillCase& c, std::ostream* os) { *os << c.name; }

const DrillCase kDrillCases[] = {
    {"down to the bottom", 400, 500, 0},
    {"up to the top", 300, 100, 3.14f},
    {"left to the edge", 60, 300, 4.71f},
    {"at the right edge on its first frame", 789, 300, 1.57f},
};

class UlmikaDrillTest : public UlmikaBossTest, public ::testing::WithParamInterface<DrillCase> {};

bool InEdgeBand(const tt::SpriteView& d) { return d.y >= 590 || d.y <= 10 || d.x >= 790 || d.x <= 10; }

// It flies at 100 px/s to the first frame within 10 px of an edge, sticks
// there and sprays 30 bullets at least 70 ms apart, then flies on out.
TEST_P(UlmikaDrillTest, FliesToTheEdgeSticksSpraysThirtyAndFliesOnOut) {
  const DrillCase& c = GetParam();
  EnginePtr<UlmikaDrillShot> drills = CreateUlmikaDrillShot();
  drills->Spawn(c.x, c.y, c.angle);
  EXPECT_EQ(Live("drill").at(0).transparency, 100);
  int frames = 0;
  int stuckFrame = 0;
  bool stuckSeen = false;
  tt::SpriteView stuck;
  std::vector<int> sprays;
  std::set<int> headings;
  while (sprays.size() < 30) {
    ASSERT_LT(++frames, 1000);
    const tt::SpriteView before = Live("drill").at(0);
    Step();
    const tt::SpriteView drill = Live("drill").at(0);
    if (frames == 1) {
      EXPECT_EQ(drill.transparency, 100 - 250 * kDt);
    }
    const std::vector<tt::SpriteView> fresh = Fresh("ammo");
    ASSERT_LE(fresh.size(), 1u);
    if (!stuckSeen) {
      EXPECT_NEAR(std::hypot(drill.x - before.x, drill.y - before.y), 100 * kDt, 1e-3f);
      stuckSeen = InEdgeBand(drill);
      stuck = drill;
      stuckFrame = frames;
      // No spray before it sticks; the frame it sticks may spray already.
      if (!stuckSeen) {
        EXPECT_TRUE(fresh.empty());
      }
    } else if (fresh.empty()) {
      EXPECT_EQ(drill.x, stuck.x);
      EXPECT_EQ(drill.y, stuck.y);
    }
    if (fresh.empty()) continue;
    sprays.push_back(tt::TimeMs());
    const tt::SpriteView& b = fresh[0];
    headings.insert(static_cast<int>(b.angle * 100));
    ExpectLook(b, {2, 55, 55, 15, kStatusNoShot, 70});  // it stops the player's shooting
    EXPECT_EQ(b.x, stuck.x);
    EXPECT_EQ(b.y, stuck.y);
    // The frame of the last spray already moves it on.
    EXPECT_EQ(drill.x != stuck.x || drill.y != stuck.y, sprays.size() == 30);
  }
  EXPECT_EQ(stuckFrame == 1, std::string(c.name).find("first frame") != std::string::npos);
  for (size_t k = 1; k < sprays.size(); ++k) EXPECT_EQ(sprays[k] - sprays[k - 1], FirstFramePast(70));
  EXPECT_GT(headings.size(), 20u);  // random directions
  while (Count("drill") > 0) {
    ASSERT_LT(++frames, 2000);
    Step();
  }
  drills.Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, UlmikaDrillTest, ::testing::ValuesIn(kDrillCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A normal shot hurts, counts a combo step and is used up; a piercing one
// hurts on every contact and keeps its hits; the drill falls only at the first
// contact after its hit points ran out, in the small burst, dropping nothing.
TEST_F(UlmikaBossTest, DrillsAreShotDownAtTheContactAfterTheirPointsRanOut) {
  struct Case {
    const char* name;
    int32_t hp;
    int kind;
    int32_t damage;
    int frames;
    int32_t hpAfter;  // -1: shot down
    bool otherStays;
    int32_t combo;
  };
  const Case cases[] = {
      {"a normal shot", 5000, kCollidePlayerShot, 300, 2, 4700, false, 1},
      {"a piercing attack on every contact", 5000, kCollidePiercingShot, 300, 3, 4100, true, 0},
      {"the shot that takes the last points leaves it flying", 300, kCollidePlayerShot, 300, 1, 0, false, 1},
      {"the next contact after that", 0, kCollidePlayerCore, 0, 1, -1, true, 0},
  };
  EnginePtr<UlmikaDrillShot> drills = CreateUlmikaDrillShot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_comboCount = 0;
    tt::ClearRecords();
    drills->Spawn(400, 300, 0);
    Live("drill").at(0).sprite->SetUserValue(kPropHitPoints, c.hp);
    EnginePtr<Sprite> other = PlayerPiece(c.kind, 400, 302, c.damage, 400);
    other->SetUserValue(kPropHitsLeft, 2);
    Step(c.frames);
    ASSERT_EQ(other->IsAlive() != 0, c.otherStays);
    if (c.otherStays) {
      EXPECT_EQ(other->GetUserValue(kPropHitsLeft), 2);
    }
    EXPECT_EQ(g_comboCount, c.combo);
    if (c.hpAfter >= 0) {
      ASSERT_EQ(Count("drill"), 1u);
      EXPECT_EQ(Live("drill").at(0).Value(kPropHitPoints), c.hpAfter);
      EXPECT_EQ(Emitters("explode_part"), 0u);
      Live("drill").at(0).sprite->Dispose();
    } else {
      EXPECT_EQ(Count("drill"), 0u);
      EXPECT_EQ(Emitters("explode_circle"), 1u);
      EXPECT_EQ(Emitters("explode_part"), 1u);
      EXPECT_EQ(Count("jewel1") + Count("jewel10") + Count("jewel100") + Count("drop_item"), 0u);
      ASSERT_EQ(tt::Sounds().size(), 1u);
      EXPECT_EQ(tt::Sounds()[0].key, "explode_sound");
      EXPECT_EQ(tt::Sounds()[0].channel, 2);
      EXPECT_EQ(tt::Sounds()[0].volume, 50);
    }
    other->Dispose();
    Step();
  }
  drills.Release();
}

// ---- choco bullets ---------------------------------------------------------------------

// Unseen and out of every contact for a second, then armed with one flash,
// harmful while still for a second more, then away at its own speed.
TEST_F(UlmikaBossTest, ChocoBulletsLieHiddenThenArmWithAFlashThenMove) {
  EnginePtr<KitShot> shots = CreateKitShot(kUlmikaChocoShot);
  const int spawned = tt::TimeMs();
  shots->Spawn(200, 300, 0, 50.9f);
  shots->Spawn(600, 300, 0, 95.2f);
  shots->Spawn(400, -100, 0, 80);  // laid off the screen: gone at once
  // A player's core lies on the second one from the start.
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 600, 300, 0, 200);
  Step();
  ASSERT_EQ(Count("choco_ammo"), 2u);
  const tt::SpriteView waiting = Live("choco_ammo").at(0);
  EXPECT_EQ(waiting.Value(kPropShotSpeed), 50);
  EXPECT_EQ(Live("choco_ammo").at(1).Value(kPropShotSpeed), 95);
  while (tt::TimeMs() - spawned <= 1000) {
    for (const tt::SpriteView& b : Live("choco_ammo")) {
      EXPECT_FALSE(b.visible);
      EXPECT_EQ(b.kind, kCollideNone);
      EXPECT_EQ(b.y, 300);
    }
    EXPECT_EQ(Count("choco_ammo"), 2u);
    EXPECT_EQ(Emitters("boss01shot04_flash"), 0u);
    Step();
  }
  // Armed: the one under the core bursts in that very frame.
  ASSERT_EQ(Count("choco_ammo"), 1u);
  EXPECT_EQ(Emitters("boss01shot04_flash"), 2u);
  EXPECT_EQ(Emitters("explode_circle"), 1u);
  while (tt::TimeMs() - spawned <= 2000) {
    EXPECT_LE(Emitters("boss01shot04_flash"), 2u);  // one flash each
    const tt::SpriteView b = Live("choco_ammo").at(0);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.kind, kCollideEnemyShot);
    EXPECT_EQ(b.x, 200);
    EXPECT_EQ(b.y, 300);
    Step();
  }
  EXPECT_NEAR(Live("choco_ammo").at(0).y, 300 + 50 * kDt, 1e-3f);
  Step(10);
  EXPECT_NEAR(Live("choco_ammo").at(0).y, 300 + 11 * 50 * kDt, 1e-3f);
  EXPECT_EQ(Live("choco_ammo").at(0).x, 200);
  core->Dispose();
  shots.Release();
}

// ---- big red balls ----------------------------------------------------------------------

struct BallCase {
  const char* name;
  float x, y;
  size_t burstLeft;  // of the eight burst bullets, those still there a frame later
};
void PrintTo(const BallCase& c, std::ostream* os) { *os << c.name; }

class UlmikaBallTest : public UlmikaBossTest, public ::testing::WithParamInterface<BallCase> {};

// It drifts at 80 px/s for 4.5 s, shrinks by 100 % a second, and below 5 %
// bursts into eight narrow bullets wherever it is, off the screen too.
TEST_P(UlmikaBallTest, DriftsShrinksAndBurstsIntoEight) {
  const BallCase& c = GetParam();
  EnginePtr<UlmikaBigBallShot> balls = CreateUlmikaBigBallShot();
  const int spawned = tt::TimeMs();
  balls->Spawn(c.x, c.y, 0);
  tt::SpriteView ball = Live("big_red_ammo").at(0);
  EXPECT_EQ(ball.layer, 39);
  EXPECT_EQ(ball.kind, kCollideEnemyBeam);
  EXPECT_EQ(ball.scaleX, 80);
  EXPECT_EQ(ball.Value(kPropDamage), 30);
  EXPECT_EQ(ball.transparency, 100);
  while (tt::TimeMs() - spawned < 4500) {
    Step();
    ball = Live("big_red_ammo").at(0);
    if (tt::TimeMs() - spawned < 4500) {
      EXPECT_NEAR(ball.y, c.y + 80 * kDt * static_cast<float>((tt::TimeMs() - spawned) / 16), 1e-2f);
      EXPECT_EQ(ball.scaleX, 80);
    }
  }
  EXPECT_NEAR(ball.scaleX, 80 - 100 * kDt, 1e-3f);  // the first frame past 4.5 s
  int frames = 0;
  while (Count("big_red_ammo") == 1) {
    ball = Live("big_red_ammo").at(0);
    ASSERT_LT(++frames, 100);
    Step();
  }
  EXPECT_EQ(frames, 46);  // from 78.4 % at 1.6 % a frame to below 5 %
  const std::vector<tt::SpriteView> burst = Live("ammo");
  ASSERT_EQ(burst.size(), 8u);
  for (size_t i = 0; i < burst.size(); ++i) {
    const tt::SpriteView& b = burst[i];
    EXPECT_EQ(b.x, ball.x);
    EXPECT_EQ(b.y, ball.y);
    EXPECT_NEAR(b.angle, static_cast<float>(i) * 0.785f, 1e-5f);
    ExpectLook(b, {1, 40, 70, 10, kStatusWeak, 80});  // narrow, it weakens the player
  }
  EXPECT_EQ(Emitters("spray_fxs"), 1u);
  Step();
  EXPECT_EQ(Count("ammo"), c.burstLeft);
  balls.Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, UlmikaBallTest,
                         ::testing::Values(BallCase{"on the screen", 400, 100, 8},
                                           BallCase{"below the screen", 400, 800, 0}),
                         [](const auto& info) { return info.index == 0 ? "OnScreen" : "BelowScreen"; });

// A contact only sounds: the ball stays and goes on hurting.
TEST_F(UlmikaBossTest, BigRedBallsHurtWithoutBeingUsedUp) {
  EnginePtr<UlmikaBigBallShot> balls = CreateUlmikaBigBallShot();
  balls->Spawn(400, 300, 0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300, 0, 300);
  tt::ClearRecords();
  Step(3);
  EXPECT_EQ(Count("big_red_ammo"), 1u);
  EXPECT_EQ(Emitters("explode_circle"), 0u);
  ASSERT_EQ(tt::Sounds().size(), 3u);  // one for every frame of contact
  EXPECT_EQ(tt::Sounds()[0].key, "explode_sound");
  EXPECT_EQ(tt::Sounds()[0].channel, 2);
  EXPECT_EQ(tt::ChannelVolume(2), 50);
  core->Dispose();
  balls.Release();
}

// ---- phase 2 --------------------------------------------------------------------------------

class UlmikaLastPhaseTest : public UlmikaBossTest, public ::testing::WithParamInterface<int32_t> {};

// Straight from phase 0 to the last: the chocos still go and the flash still
// comes; the boss goes home from 2 s to 4 s and the caption shows on its
// arrival; from 4 s the rebaken turns, the caption fades, the banner slides
// to 700, and balls fly away from the rebaken while star triplets come.
TEST_P(UlmikaLastPhaseTest, GoesHomeThenTurnsTheRebakenThrowingBallsAndStars) {
  g_difficulty = GetParam();
  const int ballMs = g_difficulty == kDifficultyStandard ? 300 : 600;
  const int starMs = g_difficulty == kDifficultyStandard ? 3000 : 4500;
  Appear();
  RunPastAppear(2100);
  SetHp(kMaxHp * 20 / 100);
  Step();
  const int changed = tt::TimeMs();
  EXPECT_EQ(boss_->Phase(), 2);
  EXPECT_FALSE(Named("choco01").visible);
  EXPECT_TRUE(Named("rebaken").visible);
  EXPECT_EQ(Live("step_clear_filter").size(), 1u);
  const tt::SpriteView start = Boss();
  std::vector<int> balls, stars;
  bool captionSeen = false;
  float bannerX = 900;
  while (tt::TimeMs() - changed < 4000 + 2 * starMs + 100) {
    const tt::SpriteView before = Boss();
    const float rebakenBefore = Named("rebaken").angle;
    Step();
    const int since = tt::TimeMs() - changed;
    const tt::SpriteView boss = Boss();
    const tt::SpriteView caption = Named("rebaken_get");
    const tt::SpriteView banner = Named("ulmika_spname");
    if (since <= 2000) {
      EXPECT_EQ(boss.x, start.x);
      EXPECT_EQ(boss.y, start.y);
    }
    if (since <= 4000) {
      EXPECT_EQ(Named("rebaken").angle, -1.0f);
      EXPECT_EQ(banner.x, 900);
      if (caption.visible) captionSeen = true;
      EXPECT_EQ(caption.visible, captionSeen);
      if (captionSeen) {
        EXPECT_GT(boss.x, 395);
        EXPECT_GT(boss.y, 295);
      }
    } else {
      EXPECT_NEAR(Named("rebaken").angle, rebakenBefore + 2 * kDt, 1e-4f);
      EXPECT_EQ(boss.x, before.x);
      EXPECT_EQ(boss.y, before.y);
      EXPECT_TRUE(banner.visible);
      EXPECT_NEAR(banner.x, std::max(700.f, bannerX - 700 * kDt), 1e-3f);
      if (caption.visible) {
        EXPECT_LT(caption.transparency, 96);
      }
    }
    bannerX = banner.x;
    for (const tt::SpriteView& b : Fresh("big_red_ammo")) {
      balls.push_back(since);
      EXPECT_EQ(b.x, boss.x);
      EXPECT_EQ(b.y, boss.y);
      EXPECT_NEAR(b.angle, Named("rebaken").angle + 3.14f, 1e-5f);
    }
    const size_t newStars = Fresh("star_ammo").size();
    if (newStars > 0) {
      EXPECT_EQ(newStars, 3u);
      stars.push_back(since);
    }
  }
  EXPECT_TRUE(captionSeen);
  EXPECT_FALSE(Named("rebaken_get").visible);  // faded out
  EXPECT_NEAR(Boss().x, 400, 200 * kDt);
  EXPECT_NEAR(Boss().y, 300, 200 * kDt);
  EXPECT_LE(Boss().y, 300);
  ASSERT_GE(balls.size(), 2u);
  EXPECT_EQ(balls[0], FirstFramePast(4000));
  for (size_t k = 1; k < balls.size(); ++k) EXPECT_EQ(balls[k] - balls[k - 1], FirstFramePast(ballMs));
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(stars[0], FirstFramePast(4000));
  for (size_t k = 1; k < stars.size(); ++k) EXPECT_EQ(stars[k] - stars[k - 1], FirstFramePast(starMs));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, UlmikaLastPhaseTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

// The triplet aims at the player (the first star straight, the others within
// 0.3 of it); level with the player it keeps its last aim. A star fades in at
// 200 % a second and spins while it flies on its heading, kept in thousandths.
TEST_F(UlmikaBossTest, StarTripletsAimAtThePlayerAndSpinOnAHeadingInThousandths) {
  Appear();
  RunPastAppear(2100);
  SetHp(kMaxHp * 20 / 100);
  Step();
  const int changed = tt::TimeMs();
  struct Case {
    const char* name;
    float playerX;
    float playerDy;  // below the boss; 0: level
  };
  const Case cases[] = {{"below and right", 650, 200}, {"level: the last aim", 100, 0}, {"above and left", 120, -250}};
  float lastAim = 0;
  int next = FirstFramePast(4000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (tt::TimeMs() - changed < next - 16) Step();
    const tt::SpriteView boss = Boss();
    g_playerX = c.playerX;
    g_playerY = boss.y + c.playerDy;
    Step();
    const std::vector<tt::SpriteView> fresh = Fresh("star_ammo");
    ASSERT_EQ(fresh.size(), 3u);
    float aim = lastAim;
    if (c.playerDy != 0) aim = std::atan((boss.x - c.playerX) / (boss.y - g_playerY)) + (c.playerDy < 0 ? 3.14f : 0);
    EXPECT_NEAR(boss_->AimAngle(), aim, 1e-5f);
    lastAim = boss_->AimAngle();
    for (const tt::SpriteView& star : fresh) {
      EXPECT_EQ(star.x, boss.x);
      EXPECT_EQ(star.y, boss.y);
      EXPECT_EQ(star.angle, 0);
      EXPECT_EQ(star.transparency, 100);
      EXPECT_EQ(star.layer, 40);
      EXPECT_EQ(star.kind, kCollideEnemyShot);
      EXPECT_EQ(star.Value(kPropDamage), 20);
      EXPECT_GE(star.Value(kPropShotSpeed), 80);
      EXPECT_LT(star.Value(kPropShotSpeed), 120);
      EXPECT_GE(star.frame, 0);
      EXPECT_LT(star.frame, 5);
    }
    Step();
    for (size_t i = 0; i < fresh.size(); ++i) {
      Sprite* sprite = fresh[i].sprite;
      const float dx = sprite->GetX() - boss.x, dy = sprite->GetY() - boss.y;
      const float heading = std::atan2(dx, dy);
      const float step = static_cast<float>(fresh[i].Value(kPropShotSpeed)) * kDt;
      EXPECT_NEAR(std::hypot(dx, dy), step, 1e-3f);
      EXPECT_NEAR(sprite->GetAngle(), kDt, 1e-6f);  // the picture spins, the heading holds
      EXPECT_NEAR(sprite->GetTransparency(), 100 - 200 * kDt, 1e-3f);
      float offset = std::remainder(heading - aim, 6.2831853f);
      if (i == 0) {
        const float kept = std::trunc(aim * 1000) / 1000;
        EXPECT_NEAR(std::remainder(heading - kept, 6.2831853f), 0, 1e-4f);
      } else {
        EXPECT_LE(std::abs(offset), 0.3f + 1e-3f);
      }
    }
    next += FirstFramePast(3000);
  }
}

// ---- death ----------------------------------------------------------------------------------

// Nine jewels of each kind and no item, also for the composer; the panel and
// the flash go with it, the bar in the next frame; the chocos, the rebaken,
// its caption and the banner stay.
TEST_F(UlmikaBossTest, DiesIntoJewelsAndLeavesItsCompanions) {
  g_playerCharacter = kCharComposer;
  Appear();
  RunPastAppear(2100);
  SetHp(kMaxHp * 20 / 100);
  Step();
  SetHp(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, Boss().x, Boss().y, 10);
  Step();
  EXPECT_EQ(g_ulmikaBossDefeated, 1);
  EXPECT_EQ(Count("enemy_boss_ulmika"), 0u);
  EXPECT_EQ(Count("jewel100"), 9u);
  EXPECT_EQ(Count("jewel10"), 9u);
  EXPECT_EQ(Count("jewel1"), 9u);
  EXPECT_EQ(Count("drop_item"), 0u);
  for (const char* name : {"boss_ulmika_ui", "step_clear_filter"}) EXPECT_FALSE(Exists(name)) << name;
  for (const char* name : {"choco01", "choco02", "rebaken", "rebaken_get", "ulmika_spname"}) {
    EXPECT_TRUE(Exists(name)) << name;
  }
  EXPECT_TRUE(Exists("boss_hp_bar"));
  Step();
  EXPECT_FALSE(Exists("boss_hp_bar"));
}

}  // namespace
}  // namespace stage_test
