#include "stages/vessa/vessa_beamer.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/aiming.h"
#include "stages/vessa/vessa_kinds.h"

namespace {

constexpr float kStopY = 200;
constexpr float kSpeed = 200;
constexpr int kBeamMs = 2000;

constexpr int kPropBeamPending = kPropLocal60;
constexpr int kPropLook = kPropLocal62;
constexpr int kDescending = 2, kBeaming = 1, kSinking = 0;

}  // namespace

VessaBeamerEnemy::VessaBeamerEnemy() : EnemyController(kVessaBeamer, CreateTwoPartBeam(kVessaBeamerBeam)) {}

void VessaBeamerEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> beamer = NewBody(x, y);
  beamer->SetScale(50);
  beamer->SetUserValue(kPropBeamPending, 1);
  beamer->SetUserValue(kPropLook, kDescending);
  beamer->SetTag(g_engine->GetTimeMs());
  Enlist(beamer.Get());
}

bool VessaBeamerEnemy::Update(Sprite* beamer, float dt) {
  const int now = g_engine->GetTimeMs();
  auto sink = [&] { beamer->SetY(beamer->GetY() + std::sin(beamer->GetAngle() + kQuarterTurn) * kSpeed * dt); };
  if (beamer->GetY() < kStopY) sink();

  if (beamer->GetUserValue(kPropLook) == kBeaming) {
    beamer->SetFrame(2);
  } else {
    const int c = beamer->GetFrameCount();
    if (c > 0) {
      const float r = beamer->Random();
      const auto cycle = static_cast<int>(static_cast<float>(c) * r - 1 + static_cast<float>(now) / 1000 * 15);
      beamer->SetFrame(cycle % c - 1);
    }
  }

  const bool stopped = beamer->GetY() > kStopY;
  if (stopped && beamer->GetUserValue(kPropBeamPending) == 1) {
    m_shots->Spawn(beamer->GetX(), beamer->GetY(), 0, kBeamMs);
    beamer->SetUserValue(kPropLook, kBeaming);
    beamer->SetUserValue(kPropBeamPending, 0);
    beamer->SetTag(now);
  }
  if (stopped && now - beamer->GetTag() > kBeamMs && beamer->GetUserValue(kPropLook) == kBeaming) {
    beamer->SetUserValue(kPropLook, kSinking);
  }
  if (stopped && beamer->GetUserValue(kPropLook) == kSinking) sink();
  return beamer->GetScreenY() <= 650;
}

EnginePtr<VessaBeamerEnemy> CreateVessaBeamerEnemy() { return CreateObject<VessaBeamerEnemy>(); }
