#include "stages/drovain/drovain_noxie.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/drovain/drovain_kinds.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

// The heading of its next bullet, in thousandths of a radian.
constexpr int kPropStream = kPropLocal76;
constexpr int kStreamStart = 62800;
constexpr int kStreamTurn = 200;
constexpr float kSpeed = 200;
constexpr float kShotSpeed = 80;
constexpr int kShotMs = 50;
constexpr int kEasyShotExtraMs = 25;

}  // namespace

DrovainNoxie::DrovainNoxie() : EnemyController(kDrovainNoxie, CreateKitShot(kDrovainNoxieShot)) {}

void DrovainNoxie::Spawn(float x, float y, float angle) {
  // No collision kind, no hit points: nothing touches it.
  EnginePtr<Sprite> noxie = g_engine->CreateSprite("enemy_noxie", 65);
  noxie->SetX(x);
  noxie->SetY(y);
  noxie->SetAngle(angle);
  noxie->SetUserValue(kPropStream, kStreamStart);
  noxie->SetTag(g_engine->GetTimeMs());
  Enlist(noxie.Get());
}

bool DrovainNoxie::Update(Sprite* noxie, float dt) {
  StepAlong(noxie, noxie->GetAngle(), kSpeed * dt);
  const int now = g_engine->GetTimeMs();
  // One bullet a frame at most: a long frame thins the stream.
  if (now - noxie->GetTag() > kShotMs + kEasyShotExtraMs * g_difficulty) {
    const int heading = noxie->GetUserValue(kPropStream) - kStreamTurn;
    noxie->SetUserValue(kPropStream, heading);
    shots_->Spawn(noxie->GetX(), noxie->GetY(), static_cast<float>(heading) * 0.001f, kShotSpeed);
    noxie->SetTag(now);
  }
  // Off screen on any side it goes, rather than spray on from out of sight,
  // unless its kind is bound by the bottom alone.
  if (OwnBoundOnly()) return !PastBottomBound(noxie);
  return noxie->IsOffScreen() == 0;
}

EnginePtr<DrovainNoxie> CreateDrovainNoxie() { return CreateObject<DrovainNoxie>(); }
