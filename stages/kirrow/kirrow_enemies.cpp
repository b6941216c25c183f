/*
 * Five enemy controllers for stage kirrow. Each spawns sprites and moves them every frame, keeping
 * per-sprite state in user values and in the tag, which holds either a time stamp or a loop clock.
 * The curse flies to the middle, loops once and leaves, firing arrows on a fixed time grid. The
 * wall slides in from one side, sprays bullets and slides out. The neko falls to a stop line,
 * fires five fans and falls on. The apple and clown plug Equip and Fire into the shared formation
 * and sinker bases. g_difficulty lengthens fire intervals and thins the apple's ring.
 */
#include "stages/kirrow/kirrow_enemies.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/kirrow/kirrow_kinds.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// ---- curse -------------------------------------------------------------------------
constexpr int kPropArrowsLeft = kPropLocal60;
// Flight states run downward in this order: approach (2), then loop (1), then leave (0).
constexpr int kPropFlight = kPropLocal62;
constexpr int kApproach = 2, kLoop = 1, kLeave = 0;
// Arrow i may fire only when age is strictly between 1500 + 120i and 1610 + 120i ms. For example,
// i = 1 fires between 1620 and 1730 ms, and i = 59 between 8580 and 8690 ms.
constexpr int kArrows = 59;
constexpr int kArrowFirstMs = 1500;
constexpr int kArrowGridMs = 120;
constexpr int kArrowWindowMs = 110;
constexpr float kCurseSpeed = 200;
constexpr float kLoopMiddle = 400;
constexpr float kLoopRate = 0.0012f;  // rad per ms of the loop clock
constexpr float kLoopWidthSpeed = 200, kLoopHeightSpeed = 100;
// 5233 ms × 0.0012 rad/ms ≈ 6.28 rad, one whole turn of the loop.
constexpr int kLoopMs = 5233;  // one whole turn
constexpr float kCurseGoneRight = 850, kCurseGoneLeft = -50;

// ---- wall --------------------------------------------------------------------------
constexpr int kPropWallState = kPropLocal60;
constexpr int kSlidingIn = 3, kStanding = 2, kSlidingOut = 1;
constexpr float kWallSpeed = 70;
constexpr float kWallLeftStop = 8, kWallRightStop = 792;
constexpr float kWallLeftGone = -50, kWallRightGone = 850;
constexpr float kWallMirrorBase = 800;  // a fixed number, not the screen width
constexpr int kWallFireFromMs = 2000, kWallFireUntilMs = 5000;
constexpr int kWallFireMs = 80, kWallFireEasyExtra = 80;
constexpr float kWallMuzzle = 25;

// ---- neko --------------------------------------------------------------------------
constexpr int kPropFansLeft = kPropLocal60;
// The neko reuses the kPropShotSpeed slot to hold how much slower than 250 its next fan is.
constexpr int kPropFanSlowing = kPropShotSpeed;
constexpr int kPropStopLine = kPropLocal86;
constexpr int kNekoFans = 5;
constexpr int kNekoFirstSlowing = 150;
constexpr int kNekoSlowingStep = 30;
constexpr float kNekoFastest = 250;
constexpr float kNekoFall = 200;
constexpr int kNekoFanMs = 150, kNekoFanEasyExtra = 100;
// Four bullets per fan, two close to the heading and two wider.
constexpr float kNekoSpread[4] = {-0.15f, 0.15f, -0.35f, 0.35f};

// ---- apple -------------------------------------------------------------------------
constexpr int kPropRing = kPropLocal60;
constexpr int kPropRingLook = kPropLocal74;
constexpr int kRingPending = 3, kRingDone = 2;
constexpr int kRingAtMs = 2000;
// The ring holds 15 − 6 × g_difficulty bullets: 15 at 0 and 9 at 1.
constexpr int kRingBullets = 15, kRingEasyFewer = 6;

// ---- clown -------------------------------------------------------------------------
constexpr int kClownVolleyMs = 500, kClownVolleyEasyExtra = 500;
constexpr int kClownFanSize = 8;
// Eight steps of 0.3925 rad give fan angles from 0 to about 2.75 rad.
constexpr float kClownFanStep = 0.3925f;
constexpr float kClownGun = 20;

int32_t Now() { return g_engine->GetTimeMs(); }

}  // namespace

// ---- curse -------------------------------------------------------------------------

KirrowCurseEnemy::KirrowCurseEnemy() : EnemyController(kKirrowCurse, CreateKitShot(kKirrowCurseArrow)) {}

void KirrowCurseEnemy::Spawn(float x, float y, int direction) {
  EnginePtr<Sprite> curse = NewBody(x, y);
  // The counter starts at 60. Arrow i fires only when the counter equals 61 − i and then sets it
  // to 60 − i, so the arrows go in order, one each.
  curse->SetUserValue(kPropArrowsLeft, kArrows + 1);
  curse->SetUserValue(kPropSpawnTime, Now());
  curse->SetUserValue(kPropFlight, kApproach);
  curse->SetUserValue(kPropDirection, direction);
  curse->SetTag(0);
  Enlist(curse.Get());
}

bool KirrowCurseEnemy::Update(Sprite* curse, float dt) {
  // One arrow in each 110-ms window of a 120-ms grid; a frame that jumps a
  // whole window leaves the countdown behind and no more arrows come.
  const int32_t age = Now() - curse->GetUserValue(kPropSpawnTime);
  for (int i = 1; i <= kArrows; ++i) {
    const int32_t from = kArrowFirstMs + kArrowGridMs * i;
    if (from < age && age < from + kArrowWindowMs && curse->GetUserValue(kPropArrowsLeft) == kArrows + 2 - i) {
      shots_->Spawn(curse->GetX(), curse->GetY(), 0);
      curse->SetUserValue(kPropArrowsLeft, kArrows + 1 - i);
    }
  }

  // Direction 0 is the mirror image: every x step and the loop clock turn over.
  const bool right = curse->GetUserValue(kPropDirection) == 1;
  const float sense = right ? 1.0f : -1.0f;
  // The loop clock advances in whole milliseconds of dt.
  const int32_t ms = static_cast<int32_t>(std::lround(dt * 1000));
  if (curse->GetUserValue(kPropFlight) == kApproach) {
    // A right-going curse keeps approaching while its screen x is under 400; a left-going one
    // while it is over 400.
    const bool short_of_middle = right ? curse->GetScreenX() < kLoopMiddle : curse->GetScreenX() > kLoopMiddle;
    if (short_of_middle) {
      curse->SetX(curse->GetX() + sense * kCurseSpeed * dt);
    } else {
      curse->SetUserValue(kPropFlight, kLoop);
    }
  }
  if (curse->GetUserValue(kPropFlight) == kLoop) {
    // The clock starts at 0 from Spawn. It counts up for a right-going curse and down for a
    // left-going one.
    const int32_t clock = curse->GetTag() + static_cast<int32_t>(sense) * ms;
    curse->SetTag(clock);
    const float turn = static_cast<float>(clock) * kLoopRate;
    // Going left, the clock is negative. That makes the x term −cos(−t) = −cos t, mirrored, while
    // the y term −sin(−t) = sin t is unchanged. So both curses loop the same way vertically.
    curse->SetX(curse->GetX() + sense * std::cos(turn) * kLoopWidthSpeed * dt);
    curse->SetY(curse->GetY() + sense * std::sin(turn) * kLoopHeightSpeed * dt);
    // The loop ends after 5233 ms on the clock, one full turn.
    if (right ? clock > kLoopMs : clock < -kLoopMs) curse->SetUserValue(kPropFlight, kLeave);
  }
  if (curse->GetUserValue(kPropFlight) == kLeave) curse->SetX(curse->GetX() + sense * kCurseSpeed * dt);
  // A curse is removed once it is past x 850 going right or past x -50 going left.
  return right ? curse->GetScreenX() <= kCurseGoneRight : curse->GetScreenX() >= kCurseGoneLeft;
}

// ---- wall --------------------------------------------------------------------------

KirrowWallEnemy::KirrowWallEnemy() : EnemyController(kKirrowWall, CreateKitShot(kKirrowWallAmmo)) {}

void KirrowWallEnemy::Spawn(float x, float y, int variant) {
  // The wall builds its sprite directly rather than through NewBody, so every field it needs is
  // set here.
  EnginePtr<Sprite> wall = g_engine->CreateSprite(kKirrowWall.image, kKirrowWall.layer);
  // Variant 2 becomes 0 when 6u < 3, that is when u < 0.5, and 1 otherwise.
  if (variant == 2) variant = 6 * random_->NextFloat() < 3 ? 0 : 1;
  if (variant == 1) {
    wall->SetMirrorX(VARIANT_TRUE);
    // A mirrored wall sits at 800 − x, so x -50 becomes 850. For walls, direction 1 means the left
    // side.
    wall->SetX(kWallMirrorBase - x);
    wall->SetUserValue(kPropDirection, 0);
  } else {
    wall->SetX(x);
    wall->SetUserValue(kPropDirection, 1);
  }
  wall->SetY(y);
  wall->SetCollisionKind(kCollideEnemyBody);
  wall->SetUserValue(kPropSpawnTime, Now());
  wall->SetUserValue(kPropHitPoints, kKirrowWall.hitPoints);
  wall->SetUserValue(kPropDamage, kKirrowWall.damage);
  wall->SetUserValue(kPropDropValue, kKirrowWall.worth);
  wall->SetUserValue(kPropWallState, kSlidingIn);
  wall->SetTag(Now());
  Enlist(wall.Get());
}

bool KirrowWallEnemy::Update(Sprite* wall, float dt) {
  const bool left = wall->GetUserValue(kPropDirection) == 1;
  const float in = left ? 1.0f : -1.0f;
  const float stop = left ? kWallLeftStop : kWallRightStop;
  if (wall->GetUserValue(kPropWallState) == kSlidingIn) {
    wall->SetX(wall->GetX() + in * kWallSpeed * dt);
    // On reaching its stop x the wall is snapped onto it.
    if (left ? wall->GetScreenX() >= stop : wall->GetScreenX() <= stop) {
      wall->SetX(stop);
      wall->SetUserValue(kPropWallState, kStanding);
    }
  }
  if (wall->GetUserValue(kPropWallState) == kStanding) {
    const int32_t age = Now() - wall->GetUserValue(kPropSpawnTime);
    // Firing starts 2000 ms after spawn and repeats every 80 + 80 × g_difficulty ms. The tag holds
    // the last shot time.
    if (age > kWallFireFromMs && Now() - wall->GetTag() > kWallFireMs + kWallFireEasyExtra * g_difficulty) {
      wall->SetFrame(1);
      const float u = random_->NextFloat();
      // Into the screen: a quarter circle from the inner face, 0 pointing up.
      const float angle = left ? kQuarterTurn + kQuarterTurn * u : kHalfTurn + kQuarterTurn * u;
      // The muzzle sits 25 px inward from the wall's x.
      shots_->Spawn(wall->GetX() + in * kWallMuzzle, wall->GetY(), angle);
      wall->SetTag(Now());
    }
    // The 5000-ms limit is counted from spawn, so time spent sliding in also counts toward it.
    if (Now() - wall->GetUserValue(kPropSpawnTime) > kWallFireUntilMs) wall->SetUserValue(kPropWallState, kSlidingOut);
  }
  if (wall->GetUserValue(kPropWallState) == kSlidingOut) {
    wall->SetX(wall->GetX() - in * kWallSpeed * dt);
    // Only a sliding-out wall can be removed: past -50 on the left or past 850 on the right.
    return left ? wall->GetScreenX() >= kWallLeftGone : wall->GetScreenX() <= kWallRightGone;
  }
  return true;
}

// ---- neko --------------------------------------------------------------------------

KirrowNekoEnemy::KirrowNekoEnemy() : EnemyController(kKirrowNeko, CreateKitShot(kKirrowNekoRect)) {}

void KirrowNekoEnemy::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> neko = NewBody(x, y);
  neko->SetAngle(angle);
  neko->SetTag(Now());
  neko->SetUserValue(kPropFansLeft, kNekoFans);
  neko->SetUserValue(kPropFanSlowing, kNekoFirstSlowing);
  // Each neko gets its own stop line, Random() × 50 + 50, on screen y.
  neko->SetUserValue(kPropStopLine, static_cast<int32_t>(neko->Random() * 50 + 50));
  Enlist(neko.Get());
}

bool KirrowNekoEnemy::Update(Sprite* neko, float dt) {
  const float a = neko->GetAngle();
  const float line = static_cast<float>(neko->GetUserValue(kPropStopLine));
  // The fall is cos(angle) × 200 per second, so angle 0 falls straight down.
  const float fall = std::sin(a + kQuarterTurn) * kNekoFall * dt;
  if (line > neko->GetScreenY()) neko->SetY(neko->GetY() + fall);
  if (line <= neko->GetScreenY() && neko->GetUserValue(kPropFansLeft) > 0 &&
      Now() - neko->GetTag() > kNekoFanMs + kNekoFanEasyExtra * g_difficulty) {
    // The slowing drops by 30 after each fan: 150, 120, 90, 60 and 30. The fans therefore fly at
    // 100, 130, 160, 190 and 220.
    const float speed = kNekoFastest - static_cast<float>(neko->GetUserValue(kPropFanSlowing));
    for (float spread : kNekoSpread) shots_->Spawn(neko->GetX(), neko->GetY(), a + spread, speed);
    neko->SetUserValue(kPropFansLeft, neko->GetUserValue(kPropFansLeft) - 1);
    neko->SetUserValue(kPropFanSlowing, neko->GetUserValue(kPropFanSlowing) - kNekoSlowingStep);
    neko->SetTag(Now());
  }
  // After the fifth fan the neko resumes falling and is removed once it is a body height below the
  // screen.
  if (neko->GetUserValue(kPropFansLeft) == 0) neko->SetY(neko->GetY() + fall);
  return neko->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + neko->GetHeight();
}

// ---- apple -------------------------------------------------------------------------

KirrowAppleEnemy::KirrowAppleEnemy() : FormationRoute(kKirrowApple, kKirrowAppleRoute, CreateKitShot(kKirrowAppleAmmo)) {}

// The three middle apples each burst once; their bullets wear frames 0 to 2.
void KirrowAppleEnemy::Equip(Sprite* apple, int place) {
  // Only places 1 to 3 get a ring. Their looks are 0 to 2.
  const bool middle = place >= 1 && place <= 3;
  apple->SetUserValue(kPropRing, middle ? kRingPending : 0);
  if (middle) apple->SetUserValue(kPropRingLook, place - 1);
}

void KirrowAppleEnemy::Fire(Sprite* apple) {
  // The ring comes once, at the first Fire call more than 2000 ms after spawn.
  if (Now() - apple->GetUserValue(kPropSpawnTime) <= kRingAtMs || apple->GetUserValue(kPropRing) != kRingPending) return;
  for (int i = 0; i < kRingBullets - kRingEasyFewer * g_difficulty; ++i) {
    // Each ring bullet takes its own random heading over a full turn, so the ring is uneven.
    shots_->SpawnLook(apple->GetX(), apple->GetY(), kFullTurn * random_->NextFloat(),
                       apple->GetUserValue(kPropRingLook));
  }
  apple->SetUserValue(kPropRing, kRingDone);
}

// ---- clown -------------------------------------------------------------------------

KirrowClownEnemy::KirrowClownEnemy() : VerticalSinker(kKirrowClown, kKirrowClownFall, CreateKitShot(kKirrowClownAmmo)) {}

void KirrowClownEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> clown = NewBody(x, y);
  clown->SetTag(Now());
  Enlist(clown.Get());
}

// Two guns 40 px apart sweep fans that cross under the clown.
void KirrowClownEnemy::Fire(Sprite* clown) {
  // The tag holds the last volley time. Volleys come every 500 + 500 × g_difficulty ms.
  if (Now() - clown->GetTag() <= kClownVolleyMs + kClownVolleyEasyExtra * g_difficulty) return;
  for (int i = 0; i < kClownFanSize; ++i) {
    const float a = kClownFanStep * static_cast<float>(i);
    // The right gun's fan sweeps to negative angles and the left gun's fan mirrors it, with 8
    // bullets from each gun.
    shots_->Spawn(clown->GetX() + kClownGun, clown->GetY(), -a);
    shots_->Spawn(clown->GetX() - kClownGun, clown->GetY(), a);
  }
  clown->SetTag(Now());
}

EnginePtr<KirrowCurseEnemy> CreateKirrowCurseEnemy() { return CreateObject<KirrowCurseEnemy>(); }
EnginePtr<KirrowWallEnemy> CreateKirrowWallEnemy() { return CreateObject<KirrowWallEnemy>(); }
EnginePtr<KirrowNekoEnemy> CreateKirrowNekoEnemy() { return CreateObject<KirrowNekoEnemy>(); }
EnginePtr<KirrowAppleEnemy> CreateKirrowAppleEnemy() { return CreateObject<KirrowAppleEnemy>(); }
EnginePtr<KirrowClownEnemy> CreateKirrowClownEnemy() { return CreateObject<KirrowClownEnemy>(); }
