#include "stages/korrin/korrin_enemies.h"

#include <array>
#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/bullets/fan_volley.h"
#include "stages/korrin/korrin_kinds.h"

namespace {

// ---- airplane
constexpr float kAirplaneSpeed = 200;
constexpr float kAirplaneScale = 90;
constexpr int kAirplaneBurstMs = 1600;
// 1 until it has fired its burst.
constexpr int kPropBurstDue = kPropLocal60;
// Below this screen y (going down) or above −50 (going up) it has passed the far edge.
constexpr float kAirplaneGoneBelow = 650;
constexpr float kAirplaneGoneAbove = -50;

// ---- metal ball
constexpr float kBallSpeed = 220;
constexpr int kBallBurstMs = 1500;
// 1 for a ball that bursts, 0 for a fragment.
constexpr int kPropBursts = kPropLocal60;
constexpr int kSideRandom = 4;
constexpr int kSideFragment = 5;

// ---- cat squad
// 3 while the gunner has still to fire, 2 once it has.
constexpr int kPropGunner = kPropLocal60;
constexpr int kGunnerArmed = 3;
constexpr int kGunnerFired = 2;
constexpr int kGunnerPlace = 2;
constexpr int kGunnerFireMs = 2000;
// Out and on, by the look (frame) of the bullet.
constexpr std::array<float, 2> kSquadBurstSpeed = {200, 120};
constexpr std::array<float, 2> kSquadCruiseSpeed = {170, 120};
constexpr int kPropAimPending = kPropLocal72;

// ---- large arrow
constexpr int kArrowStillMs = 500;
constexpr int kArrowTurnUntilMs = 4000;
constexpr int kArrowFadeFromMs = 6000;
constexpr float kArrowTurnRate = 1.5f;
constexpr float kArrowSpeed = 200;
constexpr float kArrowSquash = 1.5f;  // its way down the screen is this much slower than across
constexpr float kArrowFadeRate = 100;

}  // namespace

// ---- airplane ---------------------------------------------------------------------

KorrinAirplaneEnemy::KorrinAirplaneEnemy() : EnemyController(kKorrinAirplane, CreateKitShot(kKorrinAirplaneShot)) {}

void KorrinAirplaneEnemy::Spawn(float x, float y, int mode) {
  EnginePtr<Sprite> airplane = NewBody(x, y);
  // Mode 2 draws once; any mode but 1 and a losing draw flies down.
  const bool up = mode == 1 || (mode == 2 && airplane->Random() * 10 <= 5);
  if (up) {
    airplane->SetY(static_cast<float>(600) - y);
    airplane->SetMirrorY(VARIANT_TRUE);
  }
  airplane->SetUserValue(kPropDirection, up ? 0 : 1);
  airplane->SetScale(kAirplaneScale);
  airplane->SetUserValue(kPropBurstDue, 1);
  airplane->SetTag(g_engine->GetTimeMs());
  Enlist(airplane.Get());
}

// Straight on at 200 px/s; 1.6 s in, one burst of fans along its way.
bool KorrinAirplaneEnemy::Update(Sprite* airplane, float dt) {
  const bool down = airplane->GetUserValue(kPropDirection) == 1;
  const float step = std::sin(airplane->GetAngle() + kQuarterTurn) * kAirplaneSpeed * dt;
  airplane->SetY(airplane->GetY() + (down ? step : -step));
  const int now = g_engine->GetTimeMs();
  if (now - airplane->GetTag() > kAirplaneBurstMs && airplane->GetUserValue(kPropBurstDue) == 1) {
    airplane->SetTag(now);
    FireFanVolley(*shots_.Get(), airplane->GetX(), airplane->GetY(), down ? 0 : kHalfTurn, kKorrinAirplaneFans);
    airplane->SetUserValue(kPropBurstDue, 0);
  }
  const float y = airplane->GetScreenY();
  return down ? y <= kAirplaneGoneBelow : y >= kAirplaneGoneAbove;
}

// ---- metal ball -------------------------------------------------------------------

KorrinMetalBallEnemy::KorrinMetalBallEnemy()
    : EnemyController(kKorrinMetalBall, CreateKitShot(kKorrinMetalBallShot)) {}

void KorrinMetalBallEnemy::Spawn(float x, float y, float angle, int side) {
  EnginePtr<Sprite> ball = NewBody(x, y);
  if (side == kSideRandom) {
    const float r = ball->Random() * 12;
    side = r <= 3 ? 0 : r <= 6 ? 1 : r <= 9 ? 2 : 3;
  }
  // The other corners mirror the top-left one, their headings turned to match.
  struct Corner {
    bool mirrorX, mirrorY;
    float turn;
  };
  constexpr std::array<Corner, 4> kCorners = {{{false, false, 0}, {true, false, 4.71f},
                                               {false, true, kQuarterTurn}, {true, true, kHalfTurn}}};
  if (side >= 0 && side < 4) {
    const Corner& corner = kCorners[static_cast<size_t>(side)];
    ball->SetX(corner.mirrorX ? 800 - x : x);
    ball->SetY(corner.mirrorY ? 600 - y : y);
    angle += corner.turn;
  }
  ball->SetAngle(angle);
  ball->SetUserValue(kPropBursts, side == kSideFragment ? 0 : 1);
  ball->SetTag(g_engine->GetTimeMs());
  ball->SetUserValue(kPropStatusEffect, kStatusNoShot);
  Enlist(ball.Get());
}

// Rolls on at 220 px/s; a bursting ball bursts 1.5 s in wherever it is, a
// fragment goes once off screen.
bool KorrinMetalBallEnemy::Update(Sprite* ball, float dt) {
  StepAlong(ball, ball->GetAngle(), kBallSpeed * dt);
  if (ball->GetUserValue(kPropBursts) == 1) {
    if (g_engine->GetTimeMs() - ball->GetTag() <= kBallBurstMs) return true;
    const float x = ball->GetX(), y = ball->GetY();
    for (int i = 0; i < 10 - 5 * g_difficulty; ++i) Spawn(x, y, random_->NextFloat() * kFullTurn, kSideFragment);
    return false;
  }
  return ball->IsOffScreen() == 0;
}

// ---- cat squad --------------------------------------------------------------------

KorrinNekoSmokerShot::KorrinNekoSmokerShot() : KitShot(kKorrinSquadShot) {}

bool KorrinNekoSmokerShot::Update(Sprite* bullet, float dt) {
  const int age = g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime);
  const size_t look = bullet->GetFrame() == 1 ? 1 : 0;
  if (age < kKorrinSquadShot.burstMs) {
    StepAlong(bullet, bullet->GetAngle(), kSquadBurstSpeed[look] * dt);
  } else if (age > kKorrinSquadShot.holdUntilMs) {
    if (bullet->GetUserValue(kPropAimPending) == 1) {
      float heading = bullet->GetAngle();
      if (AimAt(bullet->GetX(), bullet->GetY(), g_playerX, g_playerY, heading)) bullet->SetAngle(heading);
      bullet->SetUserValue(kPropAimPending, 0);
    }
    StepAlong(bullet, bullet->GetAngle(), kSquadCruiseSpeed[look] * dt);
  }
  return bullet->IsOffScreen() == 0;
}

namespace {

EnginePtr<KitShot> CreateKorrinNekoSmokerShot() {
  return EnginePtr<KitShot>(CreateObject<KorrinNekoSmokerShot>().Get(), true);
}

}  // namespace

KorrinNekoSmokerEnemy::KorrinNekoSmokerEnemy()
    : FormationRoute(kKorrinCatSquad, kKorrinSquadRoute, CreateKorrinNekoSmokerShot()) {}

void KorrinNekoSmokerEnemy::Equip(Sprite* cat, int place) {
  if (place == kGunnerPlace) cat->SetUserValue(kPropGunner, kGunnerArmed);
}

// The middle cat fires once, 2 s in: a ring of each look, 15 bullets (9 on easy).
void KorrinNekoSmokerEnemy::Fire(Sprite* cat) {
  if (cat->GetUserValue(kPropGunner) != kGunnerArmed ||
      g_engine->GetTimeMs() - cat->GetUserValue(kPropSpawnTime) <= kGunnerFireMs) {
    return;
  }
  const int count = 15 - 6 * g_difficulty;
  float heading = 0;
  for (int i = 0; i < count; ++i) {
    shots_->SpawnLook(cat->GetX(), cat->GetY(), heading, 0);
    shots_->SpawnLook(cat->GetX(), cat->GetY(), heading, 1);
    heading += kFullTurn / static_cast<float>(count);
  }
  cat->SetUserValue(kPropGunner, kGunnerFired);
}

// ---- large arrow ------------------------------------------------------------------

KorrinArrowEnemy::KorrinArrowEnemy() : EnemyController(kKorrinArrow, CreateKitShot(kKorrinTrailArrow)) {}

void KorrinArrowEnemy::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> arrow = NewBody(x, y);
  arrow->SetAngle(angle);
  // A lasting attack to the player's side: her shots pass through it.
  arrow->SetCollisionKind(kCollideEnemyBeam);
  const int now = g_engine->GetTimeMs();
  arrow->SetUserValue(kPropSpawnTime, now);
  arrow->SetTag(now);
  Enlist(arrow.Get());
}

// Still for 0.5 s; then it turns (until 4 s), drifts and drops an arrow every
// 150 ms (250 on easy); from 6 s it fades away. It stays wherever it drifts.
bool KorrinArrowEnemy::Update(Sprite* arrow, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - arrow->GetUserValue(kPropSpawnTime);
  if (age > kArrowStillMs) {
    if (age < kArrowTurnUntilMs) arrow->SetAngle(arrow->GetAngle() + kArrowTurnRate * dt);
    const float angle = arrow->GetAngle();
    arrow->SetY(arrow->GetY() + std::cos(angle) * (kArrowSpeed * dt / kArrowSquash));
    arrow->SetX(arrow->GetX() + std::sin(angle) * kArrowSpeed * dt);
    if (now - arrow->GetTag() > 150 + 100 * g_difficulty) {
      shots_->Spawn(arrow->GetX(), arrow->GetY(), angle);
      arrow->SetTag(now);
    }
  }
  if (age > kArrowFadeFromMs) {
    arrow->SetTransparency(arrow->GetTransparency() + kArrowFadeRate * dt);
    if (arrow->GetTransparency() > 95) return false;
  }
  return true;
}

EnginePtr<KorrinAirplaneEnemy> CreateKorrinAirplaneEnemy() { return CreateObject<KorrinAirplaneEnemy>(); }
EnginePtr<KorrinNekoSurfingEnemy> CreateKorrinNekoSurfingEnemy() { return CreateCrossingFlyer(kKorrinSurfingCatRow); }
EnginePtr<KorrinMetalBallEnemy> CreateKorrinMetalBallEnemy() { return CreateObject<KorrinMetalBallEnemy>(); }
EnginePtr<KorrinNekoSmokerEnemy> CreateKorrinNekoSmokerEnemy() { return CreateObject<KorrinNekoSmokerEnemy>(); }
EnginePtr<KorrinOvalEnemy> CreateKorrinOvalEnemy() {
  return CreateBrakingDiver(kKorrinOval, kKorrinRedLineBeam, {.pairMs = 250, .pairEasyExtraMs = 200});
}
EnginePtr<KorrinArrowEnemy> CreateKorrinArrowEnemy() { return CreateObject<KorrinArrowEnemy>(); }
