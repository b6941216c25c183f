#include "stages/vessa/vessa_beamer.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/aiming.h"

namespace {

constexpr EnemyKind kBeamerKind{
    "zeltana stage01 enemy04 initialized and started", "zeltana stage01 enemy04 terminated",
    6, 75,                      // jewel and item layers
    kDropChapterItem1 + 2, 50,  // chapter item 3, one in two
};

constexpr TwoPartBeamKind kBeamerBeamKind{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01",
    .bodyLayer = 6,
    .tailImage = "beam02",
    .tailLayer = 5,
    .damage = 75,
    .effectLayer = 0,
    .debrisLayer = 5,
};

constexpr float kStopY = 200;
constexpr float kSpeed = 200;
constexpr int kBeamMs = 2000;

constexpr int kPropBeamPending = kPropLocal60;
constexpr int kPropLook = kPropLocal62;
constexpr int kDescending = 2, kBeaming = 1, kSinking = 0;

}  // namespace

VessaBeamerBeam::VessaBeamerBeam() : TwoPartBeam(kBeamerBeamKind) {}

VessaBeamerEnemy::VessaBeamerEnemy() : EnemyController(kBeamerKind, CreateVessaBeamerBeam()) {}

void VessaBeamerEnemy::Spawn(float x, float y) {
  EnginePtr<Sprite> beamer = g_engine->CreateSprite("p_bzt_f", 10);
  beamer->SetX(x);
  beamer->SetY(y);
  beamer->SetCollisionKind(kCollideEnemyBody);
  beamer->SetScale(50);
  beamer->SetUserValue(kPropHitPoints, 1500);
  beamer->SetUserValue(kPropDamage, 40);
  beamer->SetUserValue(kPropDropValue, 35);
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
EnginePtr<VessaBeamerBeam> CreateVessaBeamerBeam() { return CreateObject<VessaBeamerBeam>(); }
