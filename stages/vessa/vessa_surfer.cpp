#include "stages/vessa/vessa_surfer.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/kit_patterns.h"
#include "stages/vessa/vessa_kinds.h"

namespace {

constexpr float kSurferSpeed = 250;

}  // namespace

VessaSurferEnemy::VessaSurferEnemy() : EnemyController(kVessaSurfer, CreateKitShot(kVessaSurferShot)) {}

void VessaSurferEnemy::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> surfer = NewBody(x, y);
  EnterFromSide(surfer.Get(), x, y, side);
  surfer->SetTag(g_engine->GetTimeMs());
  Enlist(surfer.Get());
}

bool VessaSurferEnemy::Update(Sprite* surfer, float dt) {
  const bool right = surfer->GetUserValue(kPropDirection) == 1;
  const float s = std::sin(surfer->GetAngle() + kQuarterTurn) * kSurferSpeed * dt;
  surfer->SetX(surfer->GetX() + (right ? s : -s));

  const int now = g_engine->GetTimeMs();
  if (now - surfer->GetTag() > 150 + 100 * g_difficulty) {
    StartEmitter({.effect = "ripple", .image = "round", .layer = 79, .growth = 1000, .fade = 100, .lifetime = 500,
                  .sizeMin = 0, .sizeMax = 10, .colour = 0x9BC8FF, .value = 70},
                 surfer->GetX(), surfer->GetY(), Identity());
    m_shots->Spawn(surfer->GetX(), surfer->GetY(), surfer->Random() * kFullTurn);
    surfer->SetTag(now);
    surfer->Pulse();
  }
  // Past the far edge it goes; one wholly beyond it goes at once, so it
  // never fires from out of sight on its way out.
  const float x = surfer->GetScreenX();
  if (right) return !(x > 850 || PastEdge(surfer, ScreenEdge::kRight));
  return !(x < -50 || PastEdge(surfer, ScreenEdge::kLeft));
}

EnginePtr<VessaSurferEnemy> CreateVessaSurferEnemy() { return CreateObject<VessaSurferEnemy>(); }
