/*
 * Fills in the two ball trios that FormationRoute moves along its routes. The column trio counts
 * down a per-ball value through FireTimedVolleys and fires aimed shots. The row trio marks only
 * its middle ball in Equip, and in Fire that ball alone sprays shots in random directions on a
 * windowed timer.
 */
#include "stages/dorvia/dorvia_ball_trio.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/dorvia/dorvia_kinds.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

// A column ball's shots: 3 the first due, 2 the second, 1 done.
constexpr int kPropShotsDue = kPropLocal60;
constexpr int kFirstDue = 3;
constexpr int kVolleys = 2;
constexpr int32_t kShotEveryMs = 1500;
constexpr float kSideShot = 0.5f;

// A row's middle ball: its windowed counter and its mark.
constexpr int kPropCountdown = kPropLocal60;
constexpr int kPropSprays = kPropLocal82;
constexpr int kSprayCount = 49;
constexpr int kSprayMs = 150;
constexpr int kEasySprayExtraMs = 150;
constexpr int kSprayWindowMs = 145;
constexpr int kMiddle = 1;

}  // namespace

DorviaColumnTrio::DorviaColumnTrio()
    : FormationRoute(kDorviaColumnTrio, kDorviaColumnRoute, CreateKitShot(kDorviaColumnShot)) {}

// The due count starts at 3 and counts down as the volleys fire.
void DorviaColumnTrio::Equip(Sprite* ball, int /*place*/) { ball->SetUserValue(kPropShotsDue, kFirstDue); }

// At 1.5 s one at the player; at 3 s another, with one to each side on standard.
void DorviaColumnTrio::Fire(Sprite* ball) {
  FireTimedVolleys(ball, kPropShotsDue, kFirstDue, kVolleys, kShotEveryMs, [&](int k) {
    Aimed(ball, 0);
    // The first volley (k 0), and every difficulty but standard, fire only the aimed shot. The
    // second volley on standard adds two more shots at ±0.5 rad from it.
    if (k == 0 || g_difficulty != kDifficultyStandard) return;
    Aimed(ball, kSideShot);
    Aimed(ball, -kSideShot);
  });
}

void DorviaColumnTrio::Aimed(Sprite* ball, float offset) {
  // Aims from the ball to the player's current position, so every shot reads the player anew.
  const float a = AimAlways(ball->GetX(), ball->GetY(), g_playerX, g_playerY, 0);
  shots_->Spawn(ball->GetX(), ball->GetY(), a + offset);
}

DorviaRowTrio::DorviaRowTrio() : FormationRoute(kDorviaRowTrio, kDorviaRowRoute, CreateKitShot(kDorviaRowShot)) {}

void DorviaRowTrio::Equip(Sprite* ball, int place) {
  // The rows are mirrored on the near-edge routes.
  ball->SetMirrorX(Pattern() <= 2 ? VARIANT_TRUE : VARIANT_FALSE);
  // Only the ball at place 1 gets the mark, and Fire returns at once for any ball whose value is
  // not 1.
  if (place == kMiddle) ball->SetUserValue(kPropSprays, 1);
  // Every ball gets 50, one more than the 49 sprays.
  ball->SetUserValue(kPropCountdown, kSprayCount + 1);
}

void DorviaRowTrio::Fire(Sprite* ball) {
  if (ball->GetUserValue(kPropSprays) != 1) return;
  const int age = g_engine->GetTimeMs() - ball->GetUserValue(kPropSpawnTime);
  // 150 ms plus 150 ms per difficulty level: level 1 gives 300 ms.
  const int period = kSprayMs + kEasySprayExtraMs * g_difficulty;
  // Zero from WindowedShot means no shot is due this frame.
  if (WindowedShot(ball, age, period, kSprayWindowMs, kSprayCount, kPropCountdown) == 0) return;
  shots_->Spawn(ball->GetX(), ball->GetY(), random_->NextFloat() * kFullTurn);
}

EnginePtr<DorviaColumnTrio> CreateDorviaColumnTrio() { return CreateObject<DorviaColumnTrio>(); }
EnginePtr<DorviaRowTrio> CreateDorviaRowTrio() { return CreateObject<DorviaRowTrio>(); }
