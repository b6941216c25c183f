#include "stages/hessla/hessla_smoker_cat.h"

#include <cmath>

#include "engine/factory.h"
#include "stages/hessla/hessla_kinds.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr int kPropWalking = kPropLocal60;  // 1 on the way in and while firing, 0 leaving
constexpr int kPropFromBottom = kPropLocal74;
constexpr int kPropNextBeam = kPropLocal76;  // heading of the next beam, in thousandths
constexpr int kPropStopLine = kPropLocal86;

constexpr float kWalkSpeed = 200;
constexpr int kFirstBeam = 4710;
constexpr int kBeamStep = 250;
constexpr int kLastBeamAbove = 1400;  // the fan ends once the next heading is no longer above this
constexpr int kBeamGapMs = 30;
constexpr float kMirror = 600;

}  // namespace

HesslaSmokerCat::HesslaSmokerCat() : EnemyController(kHesslaSmokerCat, CreateKitShot(kHesslaBlueLineBeam)) {}

void HesslaSmokerCat::Spawn(float x, float y, int stopY, int fromBottom) {
  const bool bottom = fromBottom != 0;
  EnginePtr<Sprite> cat = NewBody(x, bottom ? kMirror - y : y);
  cat->SetUserValue(kPropNextBeam, kFirstBeam);
  cat->SetUserValue(kPropWalking, 1);
  cat->SetUserValue(kPropFromBottom, fromBottom);
  cat->SetTag(0);
  cat->SetUserValue(kPropStopLine, bottom ? static_cast<int>(kMirror) - stopY : stopY);
  Enlist(cat.Get());
}

bool HesslaSmokerCat::Update(Sprite* cat, float dt) {
  const bool bottom = cat->GetUserValue(kPropFromBottom) != 0;
  // The bottom cat walks up: its steps and its fan are the top cat's turned round.
  const float sense = bottom ? -1.0f : 1.0f;
  const float step = sense * std::sin(cat->GetAngle() + kQuarterTurn) * kWalkSpeed * dt;
  const auto stop = static_cast<float>(cat->GetUserValue(kPropStopLine));
  if (cat->GetUserValue(kPropWalking) == 1) {
    if (bottom ? stop < cat->GetY() : stop > cat->GetY()) {
      cat->SetY(cat->GetY() + step);
    } else {
      // Arrived: it stands and fires one beam of its fan at a time.
      const int now = g_engine->GetTimeMs();
      const int next = cat->GetUserValue(kPropNextBeam);
      if (next > kLastBeamAbove && now - cat->GetTag() > kBeamGapMs) {
        cat->SetTag(now);
        const float heading = static_cast<float>(next) * 0.001f + (bottom ? kHalfTurn : 0);
        shots_->Spawn(cat->GetX(), cat->GetY(), heading);
        cat->SetUserValue(kPropNextBeam, next - kBeamStep);
      }
      if (cat->GetUserValue(kPropNextBeam) <= kLastBeamAbove) cat->SetUserValue(kPropWalking, 0);
    }
  }
  if (cat->GetUserValue(kPropWalking) == 0) cat->SetY(cat->GetY() + step);
  // The top cat goes once wholly below the bottom; the bottom cat as soon as
  // it is above the top.
  const float sy = cat->GetScreenY();
  if (bottom) return sy >= 0;
  return sy <= static_cast<float>(g_engine->GetScreenHeight()) + cat->GetHeight();
}

EnginePtr<HesslaSmokerCat> CreateHesslaSmokerCat() { return CreateObject<HesslaSmokerCat>(); }
