/*
 * Defines ormo's two heading rollers. OrmoWheel only overrides Volley, firing one shot along three
 * times its sprite's angle. OrmoWheel2 keeps all its burst state in per-sprite user values: Equip
 * sets them first, Rolls and MayFire read them to decide whether the wheel moves or stands and
 * fires, and each Volley steps them on. Because the state is stored per sprite, any number of
 * second wheels can run at once without sharing counters.
 */
#include "stages/ormo/ormo_wheels.h"

#include "engine/factory.h"
#include "stages/ormo/ormo_kinds.h"

namespace {

constexpr int kPropBurstsLeft = kPropLocal60;
constexpr int kPropRunMs = kPropLocal75;
constexpr int kPropBurstHeading = kPropLocal78;  // thousandths
// kPropShotSpeed holds the burst speed base: the bullets fly at 280 minus it.

constexpr int kBursts = 6;
// The stored base falls by 10 each burst, so the fly speed of 280 minus the base rises from 80.
constexpr int kBurstSpeedBase = 200;
constexpr int kBurstSpeedStep = 10;
constexpr float kBurstSpeedTop = 280;
// Thousandths of a radian, so the first burst's heading is 6.28.
constexpr int kFirstBurstHeading = 6280;
constexpr int kBurstHeadingStep = 200;
// Offset of the other two shots from the burst heading, so the three shots spread evenly around
// the wheel.
constexpr float kThirdTurn = 2.0933335f;

}  // namespace

OrmoWheel::OrmoWheel() : HeadingRoller(kOrmoWheel, kOrmoWheelRoll, CreateKitShot(kOrmoWheelShot)) {}

// The heading is three times the wheel's angle, so the stream turns three times as fast as the
// wheel.
void OrmoWheel::Volley(Sprite* wheel) { shots_->Spawn(wheel->GetX(), wheel->GetY(), 3 * wheel->GetAngle()); }

OrmoWheel2::OrmoWheel2() : HeadingRoller(kOrmoWheel2, kOrmoWheel2Roll, CreateKitShot(kOrmoWheel2Shot)) {}

void OrmoWheel2::Equip(Sprite* wheel) {
  wheel->SetUserValue(kPropBurstsLeft, kBursts);
  wheel->SetUserValue(kPropShotSpeed, kBurstSpeedBase);
  wheel->SetUserValue(kPropBurstHeading, kFirstBurstHeading);
  // Each wheel runs for a random 1000 to 3000 ms before it stops to fire.
  wheel->SetUserValue(kPropRunMs, static_cast<int32_t>(random_->NextFloat() * 2000 + 1000));
}

// It runs until its run time, stands for its bursts, then rolls on.
bool OrmoWheel2::Rolls(Sprite* wheel, int32_t age) const {
  // Between the run time and the last burst the wheel stands. At age equal to the run time
  // exactly, neither Rolls nor MayFire holds.
  return age < wheel->GetUserValue(kPropRunMs) || wheel->GetUserValue(kPropBurstsLeft) == 0;
}

bool OrmoWheel2::MayFire(Sprite* wheel, int32_t age) const {
  return age > wheel->GetUserValue(kPropRunMs) && wheel->GetUserValue(kPropBurstsLeft) > 0;
}

void OrmoWheel2::Volley(Sprite* wheel) {
  // Worked: the first burst flies at heading 6.28 and speed 80. The sixth flies at 6.28 - 5 × 0.2
  // = 5.28 and speed 80 + 5 × 10 = 130.
  const float b = static_cast<float>(wheel->GetUserValue(kPropBurstHeading)) * 0.001f;
  const float v = kBurstSpeedTop - static_cast<float>(wheel->GetUserValue(kPropShotSpeed));
  const float x = wheel->GetX(), y = wheel->GetY();
  for (float a : {b, b + kThirdTurn, b - kThirdTurn}) shots_->Spawn(x, y, a, v);
  wheel->SetUserValue(kPropBurstHeading, wheel->GetUserValue(kPropBurstHeading) - kBurstHeadingStep);
  wheel->SetUserValue(kPropShotSpeed, wheel->GetUserValue(kPropShotSpeed) - kBurstSpeedStep);
  // When the count reaches 0, MayFire turns false and Rolls turns true, so the wheel rolls on.
  wheel->SetUserValue(kPropBurstsLeft, wheel->GetUserValue(kPropBurstsLeft) - 1);
}

EnginePtr<OrmoWheel> CreateOrmoWheel() { return CreateObject<OrmoWheel>(); }
EnginePtr<OrmoWheel2> CreateOrmoWheel2() { return CreateObject<OrmoWheel2>(); }
