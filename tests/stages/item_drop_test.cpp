// Jewels and items on the real engine: what each kind makes, the drift, the
// homing with the guidance purchase and a long combo, and the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "stages/kit/flow/item_drop.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

class ItemDropTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // The two layer numbers match the kind cases below: jewels are expected on layer 75 and items
    // on layer 74.
    drop_ = CreateItemDrop(75, 74);
  }
  void TearDown() override {
    drop_.Release();
    StageTest::TearDown();
  }

  // The only drop on the scene.
  static tt::SpriteView TheDrop() {
    // Scans every sprite and returns the first one with the item collision kind. If there is none,
    // it records a failure and returns an empty view so the test can still finish.
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.kind == kCollideItem) return view;
    }
    ADD_FAILURE() << "no drop";
    return {};
  }

  EnginePtr<ItemDrop> drop_;
};

// One spawn kind and what it should make: the image, the layer, and the property (score or item
// type) with its value.
struct KindCase {
  int kind;
  const char* image;  // null: nothing
  int layer;
  int valueId;
  int value;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class ItemKindTest : public ItemDropTest, public ::testing::WithParamInterface<KindCase> {};

// A drop appears exactly at its spawn point at half scale, with no listener. Its drift angle is
// random within ±0.3 and is kept in the transparency field. Its speed is random from 150 to 229,
// and its spawn time is stamped from the current clock.
TEST_P(ItemKindTest, EachKindMakesItsDropOnItsLayer) {
  const KindCase& c = GetParam();
  drop_->Spawn(200, 150, 0, c.kind);
  if (c.image == nullptr) {
    for (const tt::SpriteView& view : tt::Sprites()) EXPECT_NE(view.kind, kCollideItem) << view.image;
    return;
  }
  const tt::SpriteView made = TheDrop();
  EXPECT_EQ(made.image, c.image);
  EXPECT_EQ(made.layer, c.layer);
  EXPECT_EQ(made.Value(c.valueId), c.value);
  EXPECT_EQ(made.x, 200);
  EXPECT_EQ(made.y, 150);
  EXPECT_EQ(made.scaleX, 50);
  EXPECT_EQ(made.scaleY, 50);
  EXPECT_FALSE(made.hasListener);
  EXPECT_GE(made.transparency, -0.3f);  // the drift angle
  EXPECT_LE(made.transparency, 0.3f);
  EXPECT_GE(made.Value(kPropItemSpeed), 150);
  EXPECT_LE(made.Value(kPropItemSpeed), 229);
  EXPECT_EQ(made.Value(kPropSpawnTime), tt::TimeMs());
}

// Kinds 1 to 3 make jewels scored 1, 10 and 100. Kinds 11 and 26 make items of type 1 and 16, so
// the item type is the kind minus 10. Kinds 0, 5 and 10 make nothing at all.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemKindTest,
                         ::testing::Values(KindCase{1, "jewel1", 75, kPropItemScore, 1},
                                           KindCase{2, "jewel10", 75, kPropItemScore, 10},
                                           KindCase{3, "jewel100", 75, kPropItemScore, 100},
                                           KindCase{11, "drop_item", 74, kPropItemType, 1},
                                           KindCase{26, "drop_item", 74, kPropItemType, 16},
                                           KindCase{0, nullptr, 0, 0, 0}, KindCase{5, nullptr, 0, 0, 0},
                                           KindCase{10, nullptr, 0, 0, 0}));

TEST_F(ItemDropTest, AJewelsOnlyDropMakesNoItems) {
  // The false third argument turns items off: kind 21 makes nothing, while kind 1 still makes its
  // jewel.
  EnginePtr<ItemDrop> jewelsOnly = CreateItemDrop(75, 75, false);
  jewelsOnly->Spawn(100, 100, 0, 21);
  jewelsOnly->Spawn(100, 100, 0, 1);
  EXPECT_EQ(Count("drop_item"), 0u);
  EXPECT_EQ(Count("jewel1"), 1u);
}

TEST_F(ItemDropTest, WithoutGuidanceADropDriftsAlongItsAngleUntilItLeaves) {
  g_comboCount = 999;
  drop_->Spawn(400, 100, 0, 1);
  const tt::SpriteView start = TheDrop();
  const float drift = start.transparency;
  const auto speed = static_cast<float>(start.Value(kPropItemSpeed));
  Step(100);
  const tt::SpriteView later = TheDrop();
  // Distance is speed times 16 ms times 100 frames, so 200 px/s gives 320 px. y grows with the
  // cosine and x with the sine of the drift, so a drift of 0 falls straight down.
  const float distance = speed * 0.016f * 100;
  EXPECT_NEAR(later.y, 100 + std::cos(drift) * distance, 0.05f);
  EXPECT_NEAR(later.x, 400 + std::sin(drift) * distance, 0.05f);
  // After 300 frames even the slowest drop, at 150 px/s and a 0.3 drift, has fallen about 690 px
  // below its start.
  Step(200);
  EXPECT_EQ(Count("jewel1"), 0u);  // off the bottom and gone
}

struct HomingCase {
  bool guidance;
  int32_t combo;
  bool homes;
};

void PrintTo(const HomingCase& c, std::ostream* os) {
  *os << (c.guidance ? "guidance" : "no guidance") << " combo " << c.combo;
}

class HomingTest : public ItemDropTest, public ::testing::WithParamInterface<HomingCase> {};

TEST_P(HomingTest, AfterASecondADropHomesOnThePlayerOnlyWithGuidanceAndAComboAbove150) {
  const HomingCase& c = GetParam();
  // The guidance marker enables homing. The drop-up marker stands in for a purchase that does not.
  g_guidanceBought = c.guidance ? kGuidanceMarker : kDropUpMarker;
  g_comboCount = c.combo;
  g_playerX = 700;
  g_playerY = 560;
  drop_->Spawn(100, 50, 0, 2);
  const float drift = TheDrop().transparency;
  // 62 frames of 16 ms is 992 ms, still under the one-second threshold.
  Step(62);  // 992 ms: still drifting
  tt::SpriteView drop = TheDrop();
  EXPECT_NEAR(drop.x, 100 + std::sin(drift) * drop.Value(kPropItemSpeed) * 0.992f, 0.05f);

  // On the 63rd frame a homing drop moves 1300 px/s × 16 ms = 20.8 px. Its angle is atan(dx/dy)
  // measured from its previous position to the player. A drop that does not home keeps its own
  // speed and an angle of 0.
  Step();
  const tt::SpriteView before = drop;
  drop = TheDrop();
  const float moved = std::hypot(drop.x - before.x, drop.y - before.y);
  if (c.homes) {
    EXPECT_NEAR(moved, 1300 * 0.016f, 0.01f);
    EXPECT_NEAR(drop.angle, std::atan((before.x - 700) / (before.y - 560)), 1e-5f);
  } else {
    EXPECT_NEAR(moved, drop.Value(kPropItemSpeed) * 0.016f, 0.01f);
    EXPECT_EQ(drop.angle, 0);
  }
}

// The combo must be strictly above 150: 151 homes and 150 does not. Without guidance, even a combo
// of 999 does not home.
INSTANTIATE_TEST_SUITE_P(Purchases, HomingTest,
                         ::testing::Values(HomingCase{true, 151, true}, HomingCase{true, 150, false},
                                           HomingCase{false, 999, false}));

TEST_F(ItemDropTest, AHomingDropLevelWithThePlayerKeepsItsDirection) {
  g_guidanceBought = kGuidanceMarker;
  g_comboCount = 200;
  g_playerX = 400;
  g_playerY = 500;
  drop_->Spawn(100, 100, 0, 3);
  Step(64);  // homing since the 63rd frame
  const float angle = TheDrop().angle;
  ASSERT_NE(angle, 0);
  // With the player level with the drop, dy is zero. The test expects the drop to keep its last
  // angle rather than turn toward the player's new x.
  g_playerY = TheDrop().y;  // level with it for this frame
  g_playerX = 100;          // the player has moved behind it
  Step();
  EXPECT_EQ(TheDrop().angle, angle);
}

// A drop the player's core touches is the player's to take: once disposed it
// simply leaves the list.
TEST_F(ItemDropTest, APickedUpDropLeavesTheList) {
  drop_->Spawn(100, 100, 0, 1);
  Step();
  TheDrop().sprite->Dispose();
  Step(3);
  EXPECT_EQ(Count("jewel1"), 0u);
  // A fresh spawn after the disposal still appears, so removing a drop does not stop the spawner.
  drop_->Spawn(100, 100, 0, 1);
  Step();
  EXPECT_EQ(Count("jewel1"), 1u);
}

}  // namespace
}  // namespace stage_test
