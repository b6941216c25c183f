/*
 * Runs one red-line doll per spawn. Spawn creates the controller's two named line sprites, hidden,
 * then a doll body whose tag stores its drift angle. Update drifts the doll for 2.5 s. After 3 s
 * it opens both lines at random turns and grows them, then fades the lines and the doll together
 * and disposes of the lines when done. The state only moves forward, from waiting to growing to
 * fading to done.
 */
#include "stages/ormo/ormo_red_line_doll.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/ormo/ormo_kinds.h"

namespace {

// The doll's state: drifting and waiting, lines growing, fading, done.
constexpr int kPropDollState = kPropLocal60;
constexpr int kWaiting = 3;
constexpr int kGrowing = 2;
constexpr int kFading = 1;
constexpr int kDone = 0;

constexpr int kLineLayer = 39;
constexpr float kDriftSpeed = 120;
constexpr int kDriftMs = 2500;
constexpr int kLinesMs = 3000;
constexpr float kLineRise = 24;
constexpr float kLineGrowth = 200;
constexpr float kLineLength = 400;
constexpr float kFadeRate = 100;
constexpr float kGone = 95;
constexpr int kLineDamage = 30;

}  // namespace

OrmoRedLineDoll::OrmoRedLineDoll(const RedLinePair& names)
    : EnemyController(kOrmoRedLineDoll, EnginePtr<KitShot>()), names_(names) {}

void OrmoRedLineDoll::Spawn(float x, float y, float angle) {
  line1_ = g_engine->CreateNamedSprite(names_.first, "red_line", kLineLayer, 130, 5);
  line2_ = g_engine->CreateNamedSprite(names_.second, "red_line", kLineLayer, 130, 5);
  line1_->SetVisible(VARIANT_FALSE);
  line2_->SetVisible(VARIANT_FALSE);
  EnginePtr<Sprite> doll = NewBody(x, y);
  doll->SetAngle(0);
  // The tag is an integer, so the angle is kept in thousandths: 1.5708 is stored as 1570 and read
  // back as 1.57.
  doll->SetTag(static_cast<int32_t>(angle * 1000));
  doll->SetUserValue(kPropDollState, kWaiting);
  doll->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(doll.Get());
}

bool OrmoRedLineDoll::Update(Sprite* doll, float dt) {
  const int age = g_engine->GetTimeMs() - doll->GetUserValue(kPropSpawnTime);
  if (age < kDriftMs) {
    const float a = static_cast<float>(doll->GetTag()) * 0.001f;
    // Drifting at 120 px/s for 2.5 s moves the doll 300 px.
    doll->SetY(doll->GetY() + std::cos(a) * kDriftSpeed * dt);
    doll->SetX(doll->GetX() + std::sin(a) * kDriftSpeed * dt);
  }
  if (age > kLinesMs && doll->GetUserValue(kPropDollState) == kWaiting) {
    auto open = [&](Sprite* line) {
      line->SetVisible(VARIANT_TRUE);
      line->SetX(doll->GetX());
      line->SetY(doll->GetY() - kLineRise);
      line->SetAngle(kFullTurn * doll->Random());
      line->SetScaleY(1);
      line->SetCollisionKind(kCollideEnemyBeam);
      line->SetUserValue(kPropDamage, kLineDamage);
      line->SetUserValue(kPropStatusEffect, kStatusNoShot);
    };
    open(line1_.Get());
    doll->Pulse();
    open(line2_.Get());
    doll->SetUserValue(kPropDollState, kGrowing);
  }
  if (age > kLinesMs && doll->GetUserValue(kPropDollState) == kGrowing) {
    // Growth is 200 per second from a scale of 1, so the lines reach 400 after about 2 s. The next
    // check then clamps both lines and moves the doll to fading.
    if (line1_->GetScaleY() <= kLineLength) {
      line1_->SetScaleY(line1_->GetScaleY() + kLineGrowth * dt);
      line2_->SetScaleY(line2_->GetScaleY() + kLineGrowth * dt);
    }
    if (line1_->GetScaleY() >= kLineLength) {
      line1_->SetScaleY(kLineLength);
      line2_->SetScaleY(kLineLength);
      doll->SetUserValue(kPropDollState, kFading);
    }
  }
  if (doll->GetUserValue(kPropDollState) == kFading) {
    for (Sprite* sprite : {line1_.Get(), line2_.Get(), doll}) {
      sprite->SetTransparency(sprite->GetTransparency() + kFadeRate * dt);
    }
    // Only line1_ is checked, since all three sprites rise by 100 per second on the same frames.
    if (line1_->GetTransparency() > kGone) {
      for (Sprite* sprite : {line1_.Get(), line2_.Get(), doll}) sprite->SetVisible(VARIANT_FALSE);
      doll->SetUserValue(kPropDollState, kDone);
    }
  }
  // Once done, the doll is removed; its lines are disposed first because the controller, not the
  // doll, holds them.
  if (doll->GetUserValue(kPropDollState) != kDone) return true;
  DisposeLines();
  return false;
}

void OrmoRedLineDoll::DisposeLines() {
  if (line1_) line1_->Dispose();
  if (line2_) line2_->Dispose();
}

// Shot down it drops nothing; its lines go with it.
HRESULT OrmoRedLineDoll::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] { HandleEnemyContact(own, other, Identity(), [this](Sprite*) { DisposeLines(); }); });
}

EnginePtr<OrmoRedLineDoll> CreateOrmoRedLineDoll(const RedLinePair& names) {
  return CreateObject<OrmoRedLineDoll>(names);
}
