/*
 * Stage tolvani's five enemy controllers, each a kit base with only its own moves or fire
 * overridden. Spawn makes a body and enlists it. Per-sprite state lives on the sprite: its tag,
 * and user values under kPropSpawnTime, kPropBeamPending, kPropRingsDue and kPropDirection. Every
 * timing comes from the engine clock, g_engine->GetTimeMs. Update returns false when a sprite
 * should be dropped.
 */
#include "stages/tolvani/tolvani_enemies.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/edge_slider.h"
#include "stages/tolvani/tolvani_kinds.h"

namespace {

// ---- fly-by
constexpr float kFlyBySpeed = 200;
// Fly-by moves down at 200 px/s for its first 3 s, stopping at y 300, holds, and climbs after 6 s
// until above y −50.
constexpr float kHoverY = 300;
constexpr int32_t kDescentMs = 3000;
constexpr int32_t kClimbFromMs = 6000;
constexpr float kFlyByGoneAbove = -50;

// ---- twist
constexpr int32_t kTwistVolleyMs = 1300;
constexpr float kTwistTurnLine = 300;
constexpr float kTwistRowSpeed = 80;
constexpr float kTwistRowStep = 40;
constexpr float kTwistFan[4] = {-0.6f, -0.3f, 0.3f, 0.6f};

// ---- side enemy
constexpr int kPropBeamPending = kPropLocal60;
constexpr float kMuzzle = 20;
constexpr float kSideBeamMs = 2000;

// ---- merik
constexpr int kPropRingsDue = kPropLocal60;  // 3 before the first ring, 2 before the second, 1 done
constexpr int32_t kRingEveryMs = 2000;

}  // namespace

// ---- fly-by ---------------------------------------------------------------------

TolvaniFlyBy::TolvaniFlyBy() : EnemyController(kTolvaniFlyBy, EnginePtr<KitShot>()) {}

void TolvaniFlyBy::Spawn(float x, float y) {
  EnginePtr<Sprite> figure = NewBody(x, y);
  figure->SetTag(0);
  figure->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(figure.Get());
}

bool TolvaniFlyBy::Update(Sprite* figure, float dt) {
  const int32_t age = g_engine->GetTimeMs() - figure->GetUserValue(kPropSpawnTime);
  // Its angle is never set: sin(0 + 1.57) keeps the game's speed.
  const float step = std::sin(figure->GetAngle() + kQuarterTurn) * kFlyBySpeed * dt;
  // Spawned at y −100, it covers the 400 px to y 300 in 2 s, inside the 3 s window; the clamp
  // stops any overshoot from the last frame's step.
  if (age < kDescentMs) {
    if (figure->GetY() < kHoverY) figure->SetY(figure->GetY() + step);
    if (figure->GetY() > kHoverY) figure->SetY(kHoverY);
  }
  if (age > kClimbFromMs) figure->SetY(figure->GetY() - step);
  // Only a climbing figure above y −50 is dropped.
  return !(age > kClimbFromMs && figure->GetY() < kFlyByGoneAbove);
}

// ---- twist ----------------------------------------------------------------------

TolvaniTwistEnemy::TolvaniTwistEnemy()
    : VerticalSinker(kTolvaniTwist, kTolvaniTwistFall, CreateKitShot(kTolvaniTwistShot)) {}

void TolvaniTwistEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> twist = NewBody(x, y);
  // The tag holds the time of the last volley; starting at 0 lets the first volley fire as soon as
  // the clock passes 1300 ms.
  twist->SetTag(0);
  Enlist(twist.Get());
}

// Rows of four at 80, 120, 160 and 200 px/s (two rows on easy): a fan down
// while it is above the middle, the same fan turned up from there on.
void TolvaniTwistEnemy::Fire(Sprite* twist) {
  const int32_t now = g_engine->GetTimeMs();
  if (now - twist->GetTag() <= kTwistVolleyMs) return;
  // Above y 300 the fan points along 0 plus offsets; from y 300 down, the same fan is turned a
  // half turn.
  const float turn = twist->GetY() < kTwistTurnLine ? 0 : kHalfTurn;
  // 3 − 2·g_difficulty gives rows 0–3 at difficulty 0 and rows 0–1 at difficulty 1; row speed is
  // 80 + 40·row.
  for (int row = 0; row <= 3 - 2 * g_difficulty; ++row) {
    const float speed = kTwistRowSpeed + kTwistRowStep * static_cast<float>(row);
    for (float offset : kTwistFan) shots_->Spawn(twist->GetX(), twist->GetY(), turn + offset, speed);
  }
  twist->SetTag(now);
}

// ---- side enemy -----------------------------------------------------------------

TolvaniSideEnemy::TolvaniSideEnemy() : EnemyController(kTolvaniSide, CreateTwoPartBeam(kTolvaniSideBeam)) {}

void TolvaniSideEnemy::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> enemy = NewBody(x, y);
  // Side 2 is settled here into 0 or 1 before PlaceSlider sees it.
  if (side == 2) side = random_->NextFloat() * 10 < 5 ? 0 : 1;
  PlaceSlider(enemy.Get(), x, y, side);
  // The pending flag drops to 0 at the first firing frame, so each enemy fires its beam once.
  enemy->SetUserValue(kPropBeamPending, 1);
  Enlist(enemy.Get());
}

bool TolvaniSideEnemy::Update(Sprite* enemy, float dt) {
  const int32_t age = g_engine->GetTimeMs() - enemy->GetUserValue(kPropSpawnTime);
  bool gone = false;
  const bool firing = SlideAtEdge(enemy, age, dt, kTolvaniSideSlide, gone);
  if (gone) return false;
  if (firing && enemy->GetUserValue(kPropBeamPending) == 1) {
    // A direction value of 1 aims right, any other value left; the beam starts 20 px out on that
    // side.
    const float side = enemy->GetUserValue(kPropDirection) == 1 ? 1.0f : -1.0f;
    enemy->SetFrame(1);
    enemy->SetUserValue(kPropBeamPending, 0);
    shots_->Spawn(enemy->GetX() + side * kMuzzle, enemy->GetY(), side * kQuarterTurn, kSideBeamMs);
  }
  return true;
}

// ---- star -----------------------------------------------------------------------

TolvaniStarEnemy::TolvaniStarEnemy()
    : HeadingRoller(kTolvaniStar, kTolvaniStarRoll, CreateKitShot(kTolvaniStarEnemyShot)) {}

// One star bullet into the half circle behind it.
void TolvaniStarEnemy::Volley(Sprite* star) {
  const float r = random_->NextFloat();
  // The offset runs from heading + 4.71 down by up to a half turn, one random draw per shot.
  shots_->Spawn(star->GetX(), star->GetY(), Heading(star) + 4.71f - r * kHalfTurn);
}

// ---- merik ----------------------------------------------------------------------

TolvaniMerikEnemy::TolvaniMerikEnemy()
    : FormationRoute(kTolvaniMerik, kTolvaniMerikRoute, CreateKitShot(kTolvaniMerikShot)) {}

// Three means no ring fired yet; FireTimedVolleys counts it down.
void TolvaniMerikEnemy::Equip(Sprite* merik, int /*place*/) { merik->SetUserValue(kPropRingsDue, 3); }

// Rings of 18 (10 on easy) at 2 s and 4 s, in the picture it shows then.
void TolvaniMerikEnemy::Fire(Sprite* merik) {
  FireTimedVolleys(merik, kPropRingsDue, 3, 2, kRingEveryMs, [&](int) {
    // 18 bullets at difficulty 0, 10 at difficulty 1, spaced a full turn over n apart, each drawn
    // in the merik's current frame.
    const int n = 18 - 8 * g_difficulty;
    for (int k = 0; k < n; ++k) {
      shots_->SpawnLook(merik->GetX(), merik->GetY(), static_cast<float>(k) * (kFullTurn / static_cast<float>(n)),
                         merik->GetFrame());
    }
  });
}

EnginePtr<TolvaniFlyBy> CreateTolvaniFlyBy() { return CreateObject<TolvaniFlyBy>(); }
EnginePtr<TolvaniTwistEnemy> CreateTolvaniTwistEnemy() { return CreateObject<TolvaniTwistEnemy>(); }
EnginePtr<TolvaniSideEnemy> CreateTolvaniSideEnemy() { return CreateObject<TolvaniSideEnemy>(); }
EnginePtr<TolvaniStarEnemy> CreateTolvaniStarEnemy() { return CreateObject<TolvaniStarEnemy>(); }
EnginePtr<TolvaniMerikEnemy> CreateTolvaniMerikEnemy() { return CreateObject<TolvaniMerikEnemy>(); }
