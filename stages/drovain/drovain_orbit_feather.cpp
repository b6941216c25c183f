/*
 * Moves the boss's orbit feathers, which all follow one shared counter, g_drovainFeatherStep.
 * Update reads it each frame and picks one of seven moves by step mod 7. Each feather keeps its
 * orbit radius in its tag, which only the measure steps write, so an orbit uses the distance taken
 * at the last measure. During their first 2 s the feathers also fly out along their angle.
 */
#include "stages/drovain/drovain_orbit_feather.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/bullets/kit_shot.h"

int32_t g_drovainFeatherStep = 0;

namespace {

constexpr float kCentreX = 400;
constexpr float kCentreY = 300;
constexpr int kLaunchMs = 2000;
constexpr float kFadeRate = 200;
constexpr float kOrbitRate = 0.2f;  // rad/s

enum FeatherStep : int32_t { kHold, kMeasure, kOrbit, kCross, kMeasureAgain, kOrbitBack, kOut };

void Measure(Sprite* feather) {
  const float dx = feather->GetX() - kCentreX, dy = feather->GetY() - kCentreY;
  // The distance to (400, 300) is truncated to whole pixels: a feather at (403, 304) stores 5.
  feather->SetTag(static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)));
}

// Sin gives x and cos gives y, so heading 0 lies straight below the centre; callers pass the
// feather's angle, so the added turn becomes next frame's heading.
void Orbit(Sprite* feather, float heading, float turn) {
  const auto radius = static_cast<float>(feather->GetTag());
  feather->SetX(kCentreX + std::sin(heading) * radius);
  feather->SetY(kCentreY + std::cos(heading) * radius);
  feather->SetAngle(feather->GetAngle() + turn);
}

}  // namespace

DrovainOrbitFeather::DrovainOrbitFeather() : EnemyShotController(BossSpreadAmmo(BulletHitForm::kLasting)) {}

void DrovainOrbitFeather::Spawn(float x, float y, float angle, float speed) {
  EnginePtr<Sprite> feather = g_engine->CreateSprite("feather_ammo", 40);
  feather->SetX(x);
  feather->SetY(y);
  feather->SetScale(30);
  feather->SetAngle(angle);
  feather->SetTransparency(100);
  feather->SetTag(0);
  feather->SetUserValue(kPropDamage, 35);
  feather->SetUserValue(kPropShotSpeed, static_cast<int32_t>(speed));
  feather->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // A lasting attack: the shield does not clear it.
  feather->SetCollisionKind(kCollideEnemyBeam);
  Enlist(feather.Get());
}

bool DrovainOrbitFeather::Update(Sprite* feather, float dt) {
  const auto v = static_cast<float>(feather->GetUserValue(kPropShotSpeed));
  FadeIn(feather, 1, kFadeRate, dt);
  // This launch move is added on top of whatever the step does.
  if (g_engine->GetTimeMs() - feather->GetUserValue(kPropSpawnTime) < kLaunchMs) StepAlong(feather, feather->GetAngle(), v * dt);
  const int32_t step = g_drovainFeatherStep;
  const float a = feather->GetAngle();
  // Hold (0) matches no case and leaves the feather where it is; kFeatherStepDead, 100, is 2 mod
  // 7, so the last frame is an orbit.
  switch (step % 7) {
    case kMeasure:
    case kMeasureAgain:
      Measure(feather);
      break;
    case kOrbit:
      Orbit(feather, a, kOrbitRate * dt);
      break;
    case kCross:
      StepAlong(feather, a, -v * dt);
      break;
    case kOrbitBack:
      // Heading a + π puts the feather on the side of the centre opposite its angle, and it
      // circles the other way.
      Orbit(feather, a + kHalfTurn, -kOrbitRate * dt);
      break;
    case kOut:
      StepAlong(feather, a, v * dt);
      break;
    default:
      break;
  }
  // The boss's death takes them all, after that frame's move.
  return step != kFeatherStepDead;
}

EnginePtr<DrovainOrbitFeather> CreateDrovainOrbitFeather() { return CreateObject<DrovainOrbitFeather>(); }
