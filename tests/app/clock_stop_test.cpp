// The game's clock stops at the int's largest value after 24.8 days of
// running. The menus and a stage go on up to that moment and past it, every
// wait reckoned from a time near it included; once the time stands still no
// wait ends any more.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/tavrenix.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;

namespace {

class ClockStopTest : public support::GameTest {
 protected:
  // Frame f reads the time `ms` before the stop, plus 16 ms a frame.
  static void StartBeforeTheStop(int ms) { tt::SkipClock(int64_t{INT_MAX} - ms - 16); }
};

// The stop comes at frame 63. The mode select takes a key once more than
// 300 ms have passed since its last: the second key before the stop still
// acts, but at the stop 120 ms have passed and stay so.
TEST_F(ClockStopTest, TheMenusTakeKeysUpToTheStopAndWaitThere) {
  StartBeforeTheStop(1000);
  tt::TapKey("enter", 5);
  std::vector<int32_t> modes;
  for (const int frame : {30, 55, 80, 105}) {
    tt::TapKey("right", frame);
    AtFrame(frame + 1, [&modes] { modes.push_back(g_gameState); });
  }
  int32_t stopTime = 0;
  AtFrame(80, [&stopTime] { stopTime = tt::TimeMs(); });
  RunGameUntil(110);

  EXPECT_EQ(stopTime, INT_MAX);
  EXPECT_EQ(modes, (std::vector<int32_t>{kStateFreeBattleChosen, kStateEquipChosen, kStateEquipChosen,
                                         kStateEquipChosen}));
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

// Soveta's stage from a fresh save, the ship firing all along, raising its
// shield, calling for a special and being hit up to the stop, where its
// waits stay unended. 30 frames into play the clock
// jumps a night ahead, as after a long pause; the stop comes at frame 250 and
// play goes on there.
TEST_F(ClockStopTest, AStageRunsOnPastTheStop) {
  constexpr int kNightMs = 8 * 3600 * 1000;
  constexpr int kStopFrame = 250;
  StartBeforeTheStop(kNightMs + 16 * kStopFrame);
  tt::TapKey("enter", 5);
  for (const int frame : {30, 55, 80, 105}) tt::TapKey("z", frame);  // story, heroine, standard, soveta
  int playFrom = 0, stoppedFrom = 0;
  int32_t playState = 0;
  int shotsBeforeStop = 0, shotsAtStop = 0;
  constexpr int kLastFrame = kStopFrame + 150;
  EveryFrame([&](int frame) {
    if (stoppedFrom == 0 && tt::TimeMs() == INT_MAX) stoppedFrom = frame;
    if (playFrom == 0) {
      if (g_gameState != kStateInGame) return;
      playFrom = frame;
      tt::PressKey("z", frame + 2);
    }
    const int t = frame - playFrom;
    if (t == 30) tt::SkipClock(kNightMs);
    if (t % 40 == 20) tt::TapKey("x", frame + 1);
    if (t % 40 == 30) tt::TapKey("v", frame + 1);
    if (t % 60 == 45 && stoppedFrom == 0) {
      // An enemy bullet on the ship's core (the last one less than a hit's
      // 1.5 s window before the stop, so that the window would end past it).
      EnginePtr<Sprite> shot = g_engine->CreateSprite("flash", 20);
      shot->SetX(g_playerX);
      shot->SetY(g_playerY);
      shot->SetCollisionKind(kCollideEnemyShot);
      shot->SetUserValue(kPropDamage, 1);
    }
    playState = g_gameState;
    // Each shot of the ship counted once, by a mark of the test's own, as
    // made in the frame before: from the second frame at the stop on, or before.
    constexpr int kPropCounted = 9001;
    const bool atStop = stoppedFrom != 0 && frame >= stoppedFrom + 2;
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.kind != kCollidePlayerShot || view.Value(kPropCounted) != 0) continue;
      view.sprite->SetUserValue(kPropCounted, 1);
      ++(atStop ? shotsAtStop : shotsBeforeStop);
    }
  });
  RunGameUntil(kLastFrame);

  ASSERT_NE(playFrom, 0) << "the stage never started";
  EXPECT_LT(playFrom + 30, kStopFrame - 60) << "the jump comes well before the stop";
  EXPECT_EQ(stoppedFrom, kStopFrame);
  // The ship fired up to the stop (its first frame there may still end a
  // wait); after that its next volley waits for ever.
  EXPECT_GT(shotsBeforeStop, 0);
  EXPECT_EQ(shotsAtStop, 0);
  EXPECT_EQ(playState, kStateInGame);
  EXPECT_EQ(g_gameOver, 0);
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

}  // namespace
