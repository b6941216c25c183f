/*
 * Supplies the airplane's fire to the heading flyer. Equip seeds a per-sprite fan value. Once the
 * airplane is past its first second, Fire spawns a pair of shots mirrored about its angle and
 * lowers the fan value by 200 for the next pair.
 */
#include "stages/dorvia/dorvia_airplane.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/dorvia/dorvia_kinds.h"

namespace {

constexpr HeadingFlyerRow kAirplaneFlight{.speed = 280};
// 3140 less the half-angle of the next pair, in thousandths of a radian.
constexpr int kPropFan = kPropLocal76;
constexpr int kFanStart = 3140;
constexpr int kFanStep = 200;
constexpr int kFirstPairMs = 1000;
constexpr int kPairMs = 50;
constexpr int kEasyPairExtraMs = 100;

}  // namespace

DorviaAirplane::DorviaAirplane()
    : HeadingFlyer(kDorviaAirplane, kAirplaneFlight, CreateKitShot(kDorviaAirplaneShot)) {}

void DorviaAirplane::Equip(Sprite* airplane) { airplane->SetUserValue(kPropFan, kFanStart); }

void DorviaAirplane::Fire(Sprite* airplane) {
  const int now = g_engine->GetTimeMs();
  if (now - airplane->GetUserValue(kPropSpawnTime) <= kFirstPairMs) return;
  // The tag holds the time of the last pair; each difficulty level adds 100 ms to the 50 ms gap.
  if (now - airplane->GetTag() <= kPairMs + kEasyPairExtraMs * g_difficulty) return;
  const int fan = airplane->GetUserValue(kPropFan);
  // The first pair has fan 3140 and half 0, so both shots fly along the heading. The next has fan
  // 2940 and half 0.2, so the shots go at ±0.2 rad.
  const float half = 3.14f - static_cast<float>(fan) * 0.001f;
  const float a = airplane->GetAngle();
  shots_->Spawn(airplane->GetX(), airplane->GetY(), a + half);
  shots_->Spawn(airplane->GetX(), airplane->GetY(), a - half);
  airplane->SetTag(now);
  airplane->SetUserValue(kPropFan, fan - kFanStep);
}

EnginePtr<DorviaAirplane> CreateDorviaAirplane() { return CreateObject<DorviaAirplane>(); }
