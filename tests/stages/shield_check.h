// A shot shield as it comes, read the same way for every boss that raises
// one.
#pragma once

#include <gtest/gtest.h>

#include "game/codes.h"
#include "game/collision.h"
#include "tavrenix/testing.h"

namespace stage_test {

// The shield of `image` just spawned on its boss's place: a tiny enemy body
// of `transparency` that grows to full size in 35 frames and follows the boss
// (`bossX`, moved to `movedX`). Answers the grown shield.
inline tavrenix::testing::SpriteView ExpectShieldGrowsAndFollows(const char* image, int transparency, float& bossX,
                                                                 float movedX) {
  tavrenix::testing::SpriteView shield = tavrenix::testing::SpritesByImage(image).at(0);
  EXPECT_EQ(shield.name, image);
  EXPECT_EQ(shield.scaleX, 1);
  EXPECT_EQ(shield.transparency, transparency);
  EXPECT_EQ(shield.kind, kCollideEnemyBody);
  EXPECT_EQ(shield.Value(kPropDamage), 30);
  bossX = movedX;
  tavrenix::testing::RunFrames(35);
  shield = tavrenix::testing::SpritesByImage(image).at(0);
  EXPECT_EQ(shield.scaleX, 100);
  EXPECT_EQ(shield.x, movedX);
  return shield;
}

}  // namespace stage_test
