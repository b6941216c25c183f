// The shared hit handling on the real engine: jewels by the digits of the
// worth and the drop-up repeats, an enemy that dies on the contact after its
// hit points fall below 1, piercing attacks, the chance item, the mid-boss's
// ring, and enemy bullets against the player's pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/factory.h"
#include "stages/brevalt/brevalt_mossalt.h"
#include "stages/emitter_probe.h"
#include "stages/kit/boss/mid_boss.h"
#include "stages/kit/flow/enemy_hits.h"
#include "stages/kit/flow/item_drop.h"
#include "stages/stage_fixture.h"
#include "stages/ulmika/ulmika_boss_shots.h"
#include "stages/vessa/vessa_kinds.h"
#include "stages/vexa/vexa_boss_shots.h"

namespace stage_test {
namespace {

// Every test below runs on StageTest's engine; the subclasses only add parameters, or the mid-boss
// in MidBossTest.
class EnemyHitsTest : public StageTest {};

// ---- jewels -----------------------------------------------------------------------

struct WorthCase {
  // The worth handed to DropJewels, and the counts of jewel1, jewel10 and jewel100 expected from
  // it; for example 125 gives 5, 2 and 1.
  int32_t worth;
  size_t ones, tens, hundreds;
};

// Names each case in gtest's output by its worth, so a failing case shows which worth it was.
void PrintTo(const WorthCase& c, std::ostream* os) { *os << "worth " << c.worth; }

class JewelWorthTest : public EnemyHitsTest, public ::testing::WithParamInterface<WorthCase> {};

TEST_P(JewelWorthTest, JewelsFollowTheDecimalDigitsOfTheWorth) {
  const WorthCase& c = GetParam();
  EnginePtr<ItemDrop> drop = CreateItemDrop(75, 74);
  EnginePtr<RandomGenerator> random = g_engine->CreateRandom();
  // The jewels are dropped at (300, 200); the checks below rely on that point.
  DropJewels(*drop.Get(), *random.Get(), 300, 200, c.worth);

  EXPECT_EQ(Count("jewel1"), c.ones);
  EXPECT_EQ(Count("jewel10"), c.tens);
  EXPECT_EQ(Count("jewel100"), c.hundreds);
  // Only item-kind sprites are checked: every jewel lands within 10 px either side of x 300 and
  // stays on the drop's row, y 200.
  for (const tt::SpriteView& jewel : tt::Sprites()) {
    if (jewel.kind != kCollideItem) continue;
    EXPECT_GE(jewel.x, 290);
    EXPECT_LT(jewel.x, 310);
    EXPECT_EQ(jewel.y, 200);
  }
}

// 1000 and -5 are cases where no jewels come at all, like 0.
INSTANTIATE_TEST_SUITE_P(Worths, JewelWorthTest,
                         ::testing::Values(WorthCase{7, 7, 0, 0}, WorthCase{90, 0, 9, 0}, WorthCase{32, 2, 3, 0},
                                           WorthCase{125, 5, 2, 1}, WorthCase{999, 9, 9, 9}, WorthCase{0, 0, 0, 0},
                                           WorthCase{1000, 0, 0, 0}, WorthCase{-5, 0, 0, 0}));

// One case of the drop-up purchase: whether it was bought, the combo count at the drop, and how
// many times the worth-32 series is expected.
struct DropUpCase {
  bool bought;
  int32_t combo;
  size_t series;
};

void PrintTo(const DropUpCase& c, std::ostream* os) {
  *os << (c.bought ? "drop-up" : "plain") << " combo " << c.combo;
}

class DropUpTest : public EnemyHitsTest, public ::testing::WithParamInterface<DropUpCase> {};

// A worth of 32 is one series of three jewel10 and two jewel1. In the cases below, with the
// purchase, 199 combo still gives 1 series, 200 gives 2 and 450 gives 3. Without it, 450 gives 1.
TEST_P(DropUpTest, TheDropUpPurchaseRepeatsTheSeriesPerTwoHundredCombo) {
  const DropUpCase& c = GetParam();
  g_dropUpBought = c.bought ? kDropUpMarker : kGuidanceMarker;  // another marker is not the drop-up
  g_comboCount = c.combo;
  EnginePtr<ItemDrop> drop = CreateItemDrop(75, 75);
  EnginePtr<RandomGenerator> random = g_engine->CreateRandom();
  DropJewels(*drop.Get(), *random.Get(), 300, 200, 32);
  EXPECT_EQ(Count("jewel10"), 3 * c.series);
  EXPECT_EQ(Count("jewel1"), 2 * c.series);
}

INSTANTIATE_TEST_SUITE_P(Combos, DropUpTest,
                         ::testing::Values(DropUpCase{false, 450, 1}, DropUpCase{true, 0, 1},
                                           DropUpCase{true, 150, 1}, DropUpCase{true, 199, 1},
                                           DropUpCase{true, 200, 2}, DropUpCase{true, 450, 3}));

// ---- an enemy's contacts ------------------------------------------------------------

// What touches the airplane, one contact per frame.
struct Touch {
  // The collision kind of the player piece that touches, and the damage it carries.
  int kind;
  int damage;
};

// One scripted run of contacts against a single airplane and what must hold afterwards.
struct ContactCase {
  const char* name;
  std::vector<Touch> touches;
  int destroyedAt;     // index of the touch that destroys it, -1: still alive
  int32_t hitPoints;   // after the last touch (while alive)
  int32_t comboSteps;  // combo steps counted
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

// The airplane starts at 2500 hit points, as the core-only case shows. Trace of the second case:
// 2500 brings it to 0 and it lives, then 10 destroys it at touch 1. Both normal shots count, so
// the combo is 2. Piercing 3 × 1000 reaches -500 without counting any combo.
const ContactCase kContactCases[] = {
    {"a shot to exactly 0 leaves it alive", {{kCollidePlayerShot, 2500}}, -1, 0, 1},
    {"the next shot destroys it and still counts", {{kCollidePlayerShot, 2500}, {kCollidePlayerShot, 10}}, 1, 0, 2},
    {"one point short needs a third", {{kCollidePlayerShot, 2499}, {kCollidePlayerShot, 1}, {kCollidePlayerShot, 1}},
     2, 0, 3},
    {"piercing hurts on every contact without combo",
     {{kCollidePiercingShot, 1000}, {kCollidePiercingShot, 1000}, {kCollidePiercingShot, 1000}}, -1, -500, 0},
    {"any contact kills once below 1", {{kCollidePiercingShot, 3000}, {kCollidePlayerCore, 0}}, 1, -500, 0},
    {"the core alone does nothing", {{kCollidePlayerCore, 0}, {kCollidePlayerCore, 0}}, -1, 2500, 0},
};

class EnemyContactTest : public EnemyHitsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(EnemyContactTest, AnEnemyDiesOnTheContactAfterItsHitPointsFallBelowOne) {
  const ContactCase& c = GetParam();
  // The conductor is chosen so that no chapter item can appear when the airplane dies; that is
  // checked below.
  g_playerCharacter = kCharConductor;
  EnginePtr<RingDiver> airplanes = CreateRingDiver(kVessaAirplane);
  airplanes->Spawn(400, 100);
  // One step so that the airplane exists before its position is read.
  Step();

  int destroyedAt = -1;
  // The loop stops at the first touch after which no airplane is counted, so later touches in the
  // case are never played.
  for (size_t i = 0; i < c.touches.size() && destroyedAt < 0; ++i) {
    // The position is read again each round, so each piece is placed on the airplane's current
    // spot.
    const tt::SpriteView airplane = Live("enemy_airplane").at(0);
    EnginePtr<Sprite> piece = PlayerPiece(c.touches[i].kind, airplane.x, airplane.y, c.touches[i].damage);
    Step();
    // A normal shot is used up by its contact; nothing else is.
    EXPECT_EQ(piece->IsAlive() == 0, c.touches[i].kind == kCollidePlayerShot) << "touch " << i;
    // Disposing of the piece after its frame keeps to one contact per frame; without it, a
    // piercing piece would touch again on the next step.
    piece->Dispose();
    if (Count("enemy_airplane") == 0) destroyedAt = static_cast<int>(i);
  }
  EXPECT_EQ(destroyedAt, c.destroyedAt);
  // While alive, its hit points must match and it must not have dropped jewels.
  if (destroyedAt < 0) {
    EXPECT_EQ(Live("enemy_airplane").at(0).Value(kPropHitPoints), c.hitPoints);
    EXPECT_EQ(Count("jewel10"), 0u);
  } else {
    // Worth 90: nine jewels of 10 on the jewel layer, no chapter item for the conductor.
    ASSERT_EQ(Count("jewel10"), 9u);
    EXPECT_EQ(Live("jewel10").at(0).layer, 75);
    EXPECT_EQ(Count("drop_item"), 0u);
    // Destruction starts exactly two bursts, explode_circle and explode_part, and plays
    // explode_sound on channel 2 at volume 50.
    int bursts = 0;
    for (const tt::EmitterView& emitter : tt::Emitters()) {
      if (emitter.effect == "explode_circle" || emitter.effect == "explode_part") ++bursts;
    }
    EXPECT_EQ(bursts, 2);
    bool sound = false;
    for (const tt::SoundEvent& event : tt::Sounds()) {
      if (event.key == "explode_sound" && event.channel == 2 && event.volume == 50) sound = true;
    }
    EXPECT_TRUE(sound);
  }
  // Only normal-shot contacts add combo steps, the one that destroys included.
  EXPECT_EQ(g_comboCount, c.comboSteps);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyContactTest, ::testing::ValuesIn(kContactCases));

// A shot of 100 stamps g_lastComboHitTime with the current engine time and starts one normal_hit
// emitter. That emitter draws flash on layer 15, lives 100, and sits about 20 px above the
// airplane, within 4 px.
TEST_F(EnemyHitsTest, ANormalShotHitFlashesAndStampsTheCombo) {
  EnginePtr<RingDiver> airplanes = CreateRingDiver(kVessaAirplane);
  airplanes->Spawn(400, 100);
  Step();
  const tt::SpriteView airplane = Live("enemy_airplane").at(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, airplane.x, airplane.y, 100);
  Step();
  EXPECT_EQ(g_lastComboHitTime, tt::TimeMs());
  std::vector<tt::EmitterView> flashes;
  for (const tt::EmitterView& emitter : tt::Emitters()) {
    if (emitter.effect == "normal_hit") flashes.push_back(emitter);
  }
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].image, "flash");
  EXPECT_EQ(flashes[0].layer, 15);
  EXPECT_EQ(flashes[0].lifetime, 100);
  EXPECT_NEAR(flashes[0].y, airplane.y - 20, 4);
  // The flash's emitter goes once its particle has lived.
  Step(20);
  for (const tt::EmitterView& emitter : tt::Emitters()) EXPECT_NE(emitter.effect, "normal_hit");
}

// The hit flash's size: small targets flash 50..100, every other enemy 150..200.
struct FlashSizeCase {
  // One target kind for the flash-size check: its name, the image to find it by, its factory, and
  // the expected size range.
  const char* name;
  const char* image;
  // Makes the controller with one target at (400, 300); the result keeps it.
  std::function<std::shared_ptr<void>()> make;
  float sizeMin, sizeMax;
  int waitFrames = 5;  // before the shot: a clone can be hit from 1000 ms on
};

// Wraps a controller of any type in shared_ptr<void>, so cases with different controller types fit
// one std::function type. The controller lives as long as the pointer is held.
template <class T>
std::shared_ptr<void> Keep(EnginePtr<T> controller) {
  return std::make_shared<EnginePtr<T>>(std::move(controller));
}

void PrintTo(const FlashSizeCase& c, std::ostream* os) { *os << c.name; }

class HitFlashSizeTest : public EnemyHitsTest, public ::testing::WithParamInterface<FlashSizeCase> {};

TEST_P(HitFlashSizeTest, ANormalShotFlashesAtTheTargetsSize) {
  const FlashSizeCase& c = GetParam();
  // Held until the test ends, so the target is not released during the steps.
  const std::shared_ptr<void> controller = c.make();
  Step(c.waitFrames);
  const tt::SpriteView target = Live(c.image).at(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, target.x, target.y, 10);
  Step();
  // The size is read from the emitter's own settings, not from the view.
  const std::vector<tavrenix::EmitterParams> flashes = EmitterSettingsOf("normal_hit");
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].sizeMin, c.sizeMin);
  EXPECT_EQ(flashes[0].sizeMax, c.sizeMax);
}

// Three small shots expect 50..100 and the airplane 150..200. Each lambda spawns its target and
// hands the controller back through Keep.
const FlashSizeCase kFlashSizeCases[] = {
    {"ulmika_drill", "drill",
     [] {
       EnginePtr<UlmikaDrillShot> drills = CreateUlmikaDrillShot();
       drills->Spawn(400, 300, 0);
       return Keep(std::move(drills));
     },
     50, 100},
    {"brevalt_smoke_cheese", "smoke_cheese",
     [] {
       EnginePtr<BrevaltCheeseShot> cheeses = CreateBrevaltCheeseShot();
       cheeses->Spawn(400, 300, 0);
       return Keep(std::move(cheeses));
     },
     50, 100},
    {"vexa_clone", "enemy_boss_vexa",
     [] {
       // This case waits 70 frames, about 1120 ms, so the shot lands after the clone can be hit
       // from 1000 ms on.
       EnginePtr<VexaCloneShot> clones = CreateVexaCloneShot();
       clones->Spawn(400, 300, 0);
       return Keep(std::move(clones));
     },
     50, 100, 70},
    {"vessa_airplane", "enemy_airplane",
     [] {
       EnginePtr<RingDiver> airplanes = CreateRingDiver(kVessaAirplane);
       airplanes->Spawn(400, 100);
       return Keep(std::move(airplanes));
     },
     150, 200},
};

// Each case's name becomes the test name's suffix, so names must stay letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Targets, HitFlashSizeTest, ::testing::ValuesIn(kFlashSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the composer the chance draw is made; the airplane's chance is 0.
TEST_F(EnemyHitsTest, TheComposerDrawsTheChanceButTheAirplaneNeverDropsAChapterItem) {
  // The composer is the character for whom the chance draw is made.
  g_playerCharacter = kCharComposer;
  EnginePtr<RingDiver> airplanes = CreateRingDiver(kVessaAirplane);
  // Twenty airplanes, 40 px apart, from x 20 to x 780.
  for (int i = 0; i < 20; ++i) airplanes->Spawn(40.0f * static_cast<float>(i) + 20, 100);
  Step();
  for (const tt::SpriteView& airplane : Live("enemy_airplane")) {
    // With hit points at 0, already below 1, a zero-damage core contact destroys each one.
    airplane.sprite->SetUserValue(kPropHitPoints, 0);
    PlayerPiece(kCollidePlayerCore, airplane.x, airplane.y, 0, 10);
  }
  Step();
  EXPECT_EQ(Count("enemy_airplane"), 0u);
  EXPECT_EQ(Count("drop_item"), 0u);
  // 20 airplanes × 9 jewel10 for a worth of 90 = 180, and no chapter item.
  EXPECT_EQ(Count("jewel10"), 180u);
}

// ---- the chance item ------------------------------------------------------------------

struct ChanceCase {
  // A character, the chance passed to DropChanceItem, and whether exactly one item must come.
  int32_t character;
  int chance;
  bool always;  // with chance 100 the item always comes; with 0 never
};

TEST_F(EnemyHitsTest, TheChanceItemIsTheComposersAlone) {
  const ChanceCase cases[] = {
      {kCharComposer, 100, true}, {kCharComposer, 0, false}, {kCharConductor, 100, false}, {72, 100, false}};
  for (const ChanceCase& c : cases) {
    g_playerCharacter = c.character;
    EnginePtr<ItemDrop> drop = CreateItemDrop(75, 74);
    EnginePtr<RandomGenerator> random = g_engine->CreateRandom();
    // Items from earlier rounds stay alive, so only the difference across this call is checked.
    const size_t before = Count("drop_item");
    DropChanceItem(*drop.Get(), *random.Get(), 100, 100, kDropChapterItem1 + 3, c.chance);
    EXPECT_EQ(Count("drop_item") - before, c.always ? 1u : 0u) << c.character << " " << c.chance;
    if (c.always) {
      // The item dropped as kDropChapterItem1 + 3 reads back with item type 4.
      EXPECT_EQ(Live("drop_item").back().Value(kPropItemType), 4);
    }
  }
}

// ---- the mid-boss ------------------------------------------------------------------------

class MidBossTest : public EnemyHitsTest {
 protected:
  // A fresh mid-boss named zeltana for each test, made after the base setup.
  void SetUp() override {
    EnemyHitsTest::SetUp();
    midBoss_ = CreateMidBoss("zeltana");
  }
  // Released before the base teardown, the reverse of SetUp's order.
  void TearDown() override {
    midBoss_.Release();
    EnemyHitsTest::TearDown();
  }
  EnginePtr<MidBoss> midBoss_;
};

// The second part sits at local (-60, -40) from the spawn at (300, 200), so it shows on screen at
// (240, 160).
TEST_F(MidBossTest, ShowsItselfOpensAfterASecondAndLeavesAfterFive) {
  midBoss_->Spawn(300, 200);
  ASSERT_EQ(Count("enemy_vizu"), 1u);
  const tt::SpriteView second = Live("enemy_vizu2").at(0);
  EXPECT_EQ(second.x, -60);
  EXPECT_EQ(second.y, -40);
  EXPECT_EQ(second.screenX, 240);
  EXPECT_EQ(second.screenY, 160);

  // A shot during the first second passes through.
  EnginePtr<Sprite> early = PlayerPiece(kCollidePlayerShot, 300, 200, 100);
  // 62 frames × 16 ms = 992 ms: still in the first second, so the body has kind 0 and keeps its
  // 5000 hit points.
  Step(62);  // 992 ms
  EXPECT_TRUE(early->IsAlive());
  EXPECT_EQ(Live("enemy_vizu").at(0).kind, 0);
  EXPECT_EQ(Live("enemy_vizu").at(0).Value(kPropHitPoints), 5000);
  early->Dispose();
  // At 1008 ms the body becomes an enemy body that can be hit.
  Step();  // 1008 ms
  EXPECT_EQ(Live("enemy_vizu").at(0).kind, kCollideEnemyBody);
  EXPECT_EQ(Live("enemy_vizu").at(0).Value(kPropLocal62), 0);
  EXPECT_EQ(Live("enemy_vizu2").at(0).Value(kPropLocal62), 0);
  // 157 more frames: 1008 + 2512 = 3520 ms, when both parts show frame 8.
  Step(157);  // 3520 ms
  EXPECT_EQ(Live("enemy_vizu").at(0).frame, 8);
  EXPECT_EQ(Live("enemy_vizu2").at(0).frame, 8);
  // 93 more frames reach 5008 ms, and the parts and bullets are all gone.
  Step(93);  // 5008 ms
  EXPECT_EQ(Count("enemy_vizu"), 0u);
  EXPECT_EQ(Count("enemy_vizu2"), 0u);
  EXPECT_EQ(Count("enemy_vizu_shot"), 0u);
  EXPECT_TRUE(Logged("zeltana stage01 vizu initialized and started"));
  EXPECT_TRUE(Logged("zeltana stage01 vizu shot01 initialized and started"));
}

TEST_F(MidBossTest, DestroyedItSendsTenBulletsRoundTheCircleAndNoJewels) {
  g_playerCharacter = kCharComposer;
  midBoss_->Spawn(400, 300);
  // 63 frames is 1008 ms, so the body can already be hit.
  Step(63);
  // 5000 damage leaves exactly 0 hit points, so it lives; the next shot of 1 destroys it. Both
  // shots count, giving a combo of 2.
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 400, 300, 5000);
  Step();
  EXPECT_EQ(Count("enemy_vizu"), 1u);  // at 0, still there
  shot = PlayerPiece(kCollidePlayerShot, 400, 300, 1);
  Step();
  EXPECT_EQ(Count("enemy_vizu"), 0u);
  EXPECT_EQ(Count("enemy_vizu2"), 1u);  // the part stays until its time
  EXPECT_EQ(g_comboCount, 2);

  const std::vector<tt::SpriteView> ring = Live("enemy_vizu_shot");
  ASSERT_EQ(ring.size(), 10u);
  for (size_t k = 0; k < ring.size(); ++k) {
    // The ten angles step by 0.628, from 0.628 up to 6.28, one full turn.
    EXPECT_NEAR(ring[k].angle, 0.628f * static_cast<float>(k + 1), 1e-4f);
    EXPECT_EQ(ring[k].layer, 40);
    EXPECT_EQ(ring[k].kind, kCollideEnemyShot);
    EXPECT_EQ(ring[k].Value(kPropDamage), 25);
  }
  for (const char* jewel : {"jewel1", "jewel10", "jewel100", "drop_item"}) EXPECT_EQ(Count(jewel), 0u) << jewel;

  // 450 px/s along each angle, 0 straight down.
  Step(10);
  for (const tt::SpriteView& bullet : Live("enemy_vizu_shot")) {
    const float distance = 450 * 0.016f * 10;
    EXPECT_NEAR(bullet.x, 400 + std::sin(bullet.angle) * distance, 0.5f);
    EXPECT_NEAR(bullet.y, 300 + std::cos(bullet.angle) * distance, 0.5f);
  }
}

// ---- enemy bullets --------------------------------------------------------------------------

struct BulletCase {
  int kind;
  bool survives;
};

// Kinds are printed in hex.
void PrintTo(const BulletCase& c, std::ostream* os) { *os << "kind 0x" << std::hex << c.kind; }

class BulletContactTest : public EnemyHitsTest, public ::testing::WithParamInterface<BulletCase> {};

// The piece is placed 10 px below the bullet, and two steps give them time to meet. Only the graze
// kind leaves the bullet alive; every other kind makes it burst with explode_circle and
// explode_sound.
TEST_P(BulletContactTest, ABulletBurstsOnAnythingButTheGrazeArea) {
  const BulletCase& c = GetParam();
  EnginePtr<MidBossShot> shots = CreateMidBossShot("zeltana");
  shots->Spawn(400, 300, 0);
  EnginePtr<Sprite> piece = PlayerPiece(c.kind, 400, 310, 0, 300);
  Step(2);
  EXPECT_EQ(Count("enemy_vizu_shot"), c.survives ? 1u : 0u);
  bool burst = false;
  for (const tt::EmitterView& emitter : tt::Emitters()) burst = burst || emitter.effect == "explode_circle";
  EXPECT_EQ(burst, !c.survives);
  bool sound = false;
  for (const tt::SoundEvent& event : tt::Sounds()) sound = sound || event.key == "explode_sound";
  EXPECT_EQ(sound, !c.survives);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletContactTest,
                         ::testing::Values(BulletCase{kCollideGraze, true}, BulletCase{kCollidePlayerCore, false},
                                           BulletCase{kCollideShield, false},
                                           BulletCase{kCollideClearFlash, false}));

}  // namespace
}  // namespace stage_test
