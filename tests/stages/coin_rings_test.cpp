// The ring spiral of the kit: ten bullets a ring, 0.628 rad apart, each ring
// 0.1 rad further and 10 px/s faster, back to 40 past 160 with the next look.
#include <gtest/gtest.h>

#include <vector>

#include "stages/kit/bullets/coin_rings.h"

namespace {

TEST(RingSpiralTest, SpeedsClimbToOneSixtyThenStartAgainWithTheNextLook) {
  RingSpiral spiral;
  std::vector<float> speeds;
  std::vector<int> looks;
  for (int ring = 0; ring < 38; ++ring) {
    int bullets = 0;
    float first = -1;
    spiral.FireRing([&](float angle, float speed, int look) {
      if (bullets == 0) {
        first = angle;
        speeds.push_back(speed);
        looks.push_back(look);
      } else {
        EXPECT_NEAR(angle - first, 0.628f * static_cast<float>(bullets), 1e-4f);
      }
      ++bullets;
    });
    EXPECT_EQ(bullets, 10);
    EXPECT_NEAR(first, 0.1f * static_cast<float>(ring), 1e-3f);
  }
  EXPECT_EQ(spiral.rings, 38);
  // 40, 50, ... 160: thirteen rings a look; 160 itself is still used.
  EXPECT_EQ(speeds[12], 160);
  EXPECT_EQ(speeds[13], 40);
  EXPECT_EQ(looks[12], 0);
  EXPECT_EQ(looks[13], 1);
  EXPECT_EQ(looks[26], 2);
  EXPECT_EQ(looks[37], 2);
}

}  // namespace
