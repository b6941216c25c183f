/*
 * Gives stage sarvel's enemies their per-body behaviour. The kit base classes own the sprites and
 * call these hooks every frame. Each body keeps its last shot time in its tag and its state in
 * user values, and g_difficulty lengthens intervals and thins rings. The companion orbs share
 * g_sarvelTaigiActive with the boss: its decoration sets it to 1, its second phase change sets it
 * to 0, and each orb's Update returns whether it is still set.
 */
#include "stages/sarvel/sarvel_enemies.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/game_time.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/sarvel/sarvel_kinds.h"

uint8_t g_sarvelTaigiActive = 0;

namespace {

// ---- side cat
constexpr int32_t kRingMs = 1400, kRingEasyExtraMs = 600;
constexpr float kRingSpeed = 100;

// ---- twist
constexpr int32_t kPairMs = 200, kPairEasyExtraMs = 100;

// ---- merik
constexpr int kPropBurstDue = kPropLocal60;  // 3 before its burst, 2 after
constexpr int32_t kBurstAtMs = 2000;
constexpr int kBurstBullets = 5;

// ---- second taigi
constexpr int kPropState = kPropLocal60;  // 3 dropping, 2 at its line and firing, 1 sinking
constexpr int kPropSweep = kPropLocal76;  // thousandths of a radian
constexpr int kPropStopLine = kPropLocal86;
constexpr int32_t kDropping = 3, kFiring = 2, kSinking = 1;
// The sweep is in thousandths of a radian. It starts at 6.28 and falls by 0.12 per volley. After
// 27 volleys it is 3.04, the first value at or below 3.14.
constexpr int32_t kSweepStart = 6280, kSweepStep = 120, kSweepEnd = 3140;
constexpr float kTaigiSpeed = 280;
constexpr int32_t kVolleyMs = 50, kVolleyEasyExtraMs = 50;

// ---- companion orbs
constexpr int kPropTurnSense = kPropLocal74;  // 0 its angle grows, 1 it shrinks
// With this centre and these radii, angle 0 puts an orb at (0, 300) and a quarter turn puts it at
// (400, 0).
constexpr float kOrbitX = 400, kOrbitY = 300;
constexpr float kOrbitRadiusX = 400, kOrbitRadiusY = 300;
// Fading by 50 a second from 100, an orb passes 5 after 1.9 s and is then snapped to 0.
constexpr float kOrbFadeRate = 50;
// The orb turns dt / 3 rad each frame, so a full turn takes about 18.8 s.
constexpr float kOrbTurnDivisor = 3;
constexpr float kFirstRingSpread = 1500;
constexpr int32_t kOrbRingMs = 3500, kOrbRingEasyExtraMs = 1500;

}  // namespace

// ---- side cat ---------------------------------------------------------------------

SarvelSideCatEnemy::SarvelSideCatEnemy()
    : SideWalker(kSarvelSideCat, kSarvelSideCatWalk, CreateKitShot(kSarvelSideCatShot)) {}

// Rings of 35 (20 on easy), the first straight down, from where it stands before its step.
bool SarvelSideCatEnemy::BeforeStep(Sprite* cat) {
  const int32_t now = g_engine->GetTimeMs();
  if (now - cat->GetTag() > kRingMs + kRingEasyExtraMs * g_difficulty) {
    cat->SetTag(now);
    // The ring holds 35 bullets, or 20 with g_difficulty 1, spaced 0.314 rad apart.
    const int n = 35 - 15 * g_difficulty;
    for (int i = 0; i < n; ++i) {
      shots_->Spawn(cat->GetX(), cat->GetY(), static_cast<float>(i) * (kFullTurn / static_cast<float>(n)),
                     kRingSpeed);
    }
  }
  return true;
}

// ---- twist ------------------------------------------------------------------------

SarvelTwistEnemy::SarvelTwistEnemy()
    : HeadingFlyer(kSarvelTwist, kSarvelTwistFlight, CreateKitShot(kSarvelTwistShot)) {}

// A pair square to its path, one to each side.
void SarvelTwistEnemy::Fire(Sprite* twist) {
  const int32_t now = g_engine->GetTimeMs();
  // The tag moves only when a pair goes, so pairs come at least 200 ms apart (300 with
  // g_difficulty 1).
  if (now - twist->GetTag() <= kPairMs + kPairEasyExtraMs * g_difficulty) return;
  const float h = Heading(twist);
  // The two shots leave a quarter turn and 4.71 rad (about three quarters) from the heading, at
  // right angles to the path on opposite sides.
  shots_->Spawn(twist->GetX(), twist->GetY(), h + kQuarterTurn);
  shots_->Spawn(twist->GetX(), twist->GetY(), h + 4.71f);
  twist->SetTag(now);
}

// ---- merik ------------------------------------------------------------------------

SarvelMerikEnemy::SarvelMerikEnemy()
    : FormationRoute(kSarvelMerik, kSarvelMerikRoute, CreateKitShot(kSarvelMerikShot)) {}

// This arms the burst; by its constant's note the marker holds 3 until the burst and 2 after it.
// place is not used.
void SarvelMerikEnemy::Equip(Sprite* merik, int /*place*/) { merik->SetUserValue(kPropBurstDue, 3); }

// Five bullets at the player, 80 to 160 px/s, once, from wherever it is at 2 s.
void SarvelMerikEnemy::Fire(Sprite* merik) {
  FireTimedVolleys(merik, kPropBurstDue, 3, 1, kBurstAtMs, [&](int) {
    const float x = merik->GetX(), y = merik->GetY();
    const float aim = AimAlways(x, y, g_playerX, g_playerY, merik->GetAngle());
    // All five share one aim at 80, 100, 120, 140 and 160 px/s, so they string out into a line
    // along it.
    for (int k = 0; k < kBurstBullets; ++k) shots_->Spawn(x, y, aim, 80 + 20 * static_cast<float>(k));
  });
}

// ---- second taigi -----------------------------------------------------------------

SarvelSecondTaigiEnemy::SarvelSecondTaigiEnemy()
    : EnemyController(kSarvelSecondTaigi, CreateKitShot(kSarvelSecondTaigiShot)) {}

void SarvelSecondTaigiEnemy::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> taigi = NewBody(x, y);
  taigi->SetAngle(angle);
  taigi->SetTag(g_engine->GetTimeMs());
  taigi->SetUserValue(kPropState, kDropping);
  taigi->SetUserValue(kPropSweep, kSweepStart);
  // The stop line is Random() × 300 + 100, cut to whole pixels, so taigis spawned together stop on
  // different lines.
  taigi->SetUserValue(kPropStopLine, static_cast<int32_t>(taigi->Random() * 300 + 100));
  Enlist(taigi.Get());
}

// Past its line it reads "firing" again every frame, so a sinking taigi fires
// on, its sweep running below zero.
bool SarvelSecondTaigiEnemy::Update(Sprite* taigi, float dt) {
  // sin(angle + a quarter turn) equals cos(angle). At angle 0, as the stage spawns them, this is
  // 280 px/s straight down, about 4.7 px at dt 1/60.
  const float step = std::sin(taigi->GetAngle() + kQuarterTurn) * kTaigiSpeed * dt;
  if (taigi->GetY() < static_cast<float>(taigi->GetUserValue(kPropStopLine))) {
    taigi->SetY(taigi->GetY() + step);
  } else {
    taigi->SetUserValue(kPropState, kFiring);
  }
  if (taigi->GetUserValue(kPropState) == kFiring) {
    const int32_t now = g_engine->GetTimeMs();
    // The tag still holds the spawn time, and the drop from y -50 to a line of at least 100 takes
    // over 0.5 s. So the first volley goes on the first firing frame.
    if (now - taigi->GetTag() > kVolleyMs + kVolleyEasyExtraMs * g_difficulty) {
      const int32_t sweep = taigi->GetUserValue(kPropSweep);
      const float a = static_cast<float>(sweep) * 0.001f;
      // The two shots go opposite ways, a and a + half turn, and each volley turns the pair 0.12
      // rad back.
      shots_->SpawnLook(taigi->GetX(), taigi->GetY(), a + kHalfTurn, 0);
      shots_->SpawnLook(taigi->GetX(), taigi->GetY(), a, 1);
      taigi->SetUserValue(kPropSweep, sweep - kSweepStep);
      taigi->SetTag(now);
    }
    if (taigi->GetUserValue(kPropSweep) <= kSweepEnd) taigi->SetUserValue(kPropState, kSinking);
  }
  if (taigi->GetUserValue(kPropState) == kSinking) taigi->SetY(taigi->GetY() + step);
  // It is kept while its screen y is at most the screen height plus its own height.
  return taigi->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + taigi->GetHeight();
}

// ---- companion orbs ---------------------------------------------------------------

SarvelTaigiEnemy::SarvelTaigiEnemy() : EnemyController(kSarvelTaigi, CreateKitShot(kSarvelTaigiCard)) {}

// x and y only seed the body; the first Update puts it on the ellipse by its angle. It starts with
// no collision and fully transparent.
void SarvelTaigiEnemy::Spawn(float x, float y, float angle, int direction) {
  EnginePtr<Sprite> orb = NewBody(x, y);
  orb->SetCollisionKind(kCollideNone);
  orb->SetAngle(angle);
  orb->SetTransparency(100);
  orb->SetUserValue(kPropTurnSense, direction);
  // The tag is pushed up to Random() × 1500 ms ahead, so the four orbs' first rings are staggered
  // past the usual interval.
  orb->SetTag(TimeFromFloat(static_cast<float>(g_engine->GetTimeMs()) + orb->Random() * kFirstRingSpread));
  Enlist(orb.Get());
}

bool SarvelTaigiEnemy::Update(Sprite* orb, float dt) {
  const float angle = orb->GetAngle();
  // The boss spawns the orbs at 0, a half turn, a quarter turn and 4.71 rad: the left, right, top
  // and bottom midpoints.
  const float x = kOrbitX - std::cos(angle) * kOrbitRadiusX;
  const float y = kOrbitY - std::sin(angle) * kOrbitRadiusY;
  orb->SetX(x);
  orb->SetY(y);
  if (orb->GetTransparency() > 5) {
    orb->SetTransparency(orb->GetTransparency() - kOrbFadeRate * dt);
  } else {
    orb->SetTransparency(0);
  }
  // Only a fully visible orb turns and fires. The new angle places it on the next frame, and the
  // ring uses this frame's x and y.
  if (orb->GetTransparency() == 0) {
    const float turn = dt / kOrbTurnDivisor;
    orb->SetAngle(angle + (orb->GetUserValue(kPropTurnSense) == 0 ? turn : -turn));
    const int32_t now = g_engine->GetTimeMs();
    if (now - orb->GetTag() > kOrbRingMs + kOrbRingEasyExtraMs * g_difficulty) {
      // The ring holds 25 headings, or 15 with g_difficulty 1, each spawning a card at the orb.
      FireRing(25 - 10 * g_difficulty, [&](float heading) { shots_->Spawn(x, y, heading); });
      orb->SetTag(now);
    }
  }
  return g_sarvelTaigiActive != 0;
}

EnginePtr<SarvelSideCatEnemy> CreateSarvelSideCatEnemy() { return CreateObject<SarvelSideCatEnemy>(); }
EnginePtr<SarvelTwistEnemy> CreateSarvelTwistEnemy() { return CreateObject<SarvelTwistEnemy>(); }
EnginePtr<SarvelMerikEnemy> CreateSarvelMerikEnemy() { return CreateObject<SarvelMerikEnemy>(); }
EnginePtr<SarvelSuitCatEnemy> CreateSarvelSuitCatEnemy() {
  // The suit cat has no class of its own: it is a kit braking diver built from its kind and shot
  // rows.
  return CreateBrakingDiver(kSarvelSuitCat, kSarvelSuitCatShot, {.pairMs = 200, .pairEasyExtraMs = 100});
}
EnginePtr<SarvelSecondTaigiEnemy> CreateSarvelSecondTaigiEnemy() { return CreateObject<SarvelSecondTaigiEnemy>(); }
EnginePtr<SarvelTaigiEnemy> CreateSarvelTaigiEnemy() { return CreateObject<SarvelTaigiEnemy>(); }
