#include "stages/dorvia/dorvia_oval.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/dorvia/dorvia_kinds.h"

namespace {

constexpr SideWalkerRow kOvalWalk{.speed = 200};
// Volleys left: 15 at the start, one less at every tick, on below 0.
constexpr int kPropVolleysLeft = kPropLocal60;
constexpr int kPropCurl = kPropLocal74;       // 0 its bullets turn up the angle, 1 down
constexpr int kPropBaseAngle = kPropLocal76;  // thousandths of a radian
constexpr int kVolleys = 15;
constexpr int kHaltMs = 1500;
constexpr float kHaltSpreadMs = 1000;
constexpr int kTickMs = 40;
constexpr float kThirds[3] = {0, 2.0933335f, 4.186667f};

}  // namespace

DorviaOval::DorviaOval() : SideWalker(kDorviaOval, kOvalWalk, CreateKitShot(kDorviaRedShot)) {}

void DorviaOval::Equip(Sprite* oval) {
  oval->SetUserValue(kPropCurl, static_cast<int>(2 * random_->NextFloat()));
  oval->SetUserValue(kPropVolleysLeft, kVolleys);
  oval->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  oval->SetUserValue(kPropBaseAngle, static_cast<int>(6280 * random_->NextFloat()));
}

bool DorviaOval::BeforeStep(Sprite* oval) {
  const int now = g_engine->GetTimeMs();
  const float r = random_->NextFloat();  // one draw per oval and frame
  const int left = oval->GetUserValue(kPropVolleysLeft);
  if (static_cast<float>(now - oval->GetUserValue(kPropSpawnTime)) > kHaltMs + kHaltSpreadMs * r &&
      now - oval->GetTag() > kTickMs) {
    oval->SetTag(now);
    if (left > 0) {
      const float base = static_cast<float>(oval->GetUserValue(kPropBaseAngle)) * 0.001f;
      const int sense = oval->GetUserValue(kPropCurl) == 0 ? 1 : -1;
      for (float third : kThirds) shots_->SpawnCurling(oval->GetX(), oval->GetY(), base - third, sense);
    }
    oval->SetUserValue(kPropVolleysLeft, left - 1);
  }
  // It walks until its first tick, and for the one tick that leaves none.
  const int remaining = oval->GetUserValue(kPropVolleysLeft);
  return remaining == kVolleys || remaining == 0;
}

EnginePtr<DorviaOval> CreateDorviaOval() { return CreateObject<DorviaOval>(); }
