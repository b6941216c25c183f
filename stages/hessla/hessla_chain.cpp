/*
 * Drives hessla's looping chains on top of SunTrain. Spawn lays out a train whose members share
 * one spawn time and corner and all start entering. Update moves each member along its heading and
 * advances its flight from entering to looping to leaving. The tag is the loop clock and grows
 * only while looping. So the heading stays 0, straight sideways, while entering, and stays fixed
 * while leaving, so the member flies straight out.
 */
#include "stages/hessla/hessla_chain.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/hessla/hessla_kinds.h"

namespace {

constexpr int kPropRingDue = kPropLocal60;
constexpr int kPropFlight = kPropLocal62;
constexpr int kPropCorner = kPropLocal80;

// Flights, in the order a member lives them.
constexpr int kEntering = 3;
constexpr int kLooping = 2;
constexpr int kLeaving = 1;

constexpr float kSpeed = 280;
constexpr float kMiddle = 400;
constexpr int kRingAfterMs = 5000;
constexpr int kLeaveAfterMs = 6000;
constexpr int kRingBullets = 30;
constexpr int kEasyFewer = 15;
constexpr float kGoneRight = 850;
constexpr float kGoneLeft = -50;

}  // namespace

HesslaChain::HesslaChain() : SunTrain(kHesslaChain, kSunRingShot) {}

void HesslaChain::Spawn(float x, float y, int corner) {
  const int now = g_engine->GetTimeMs();
  // Corners 1 and 2 pass 1.0 to the train, and 3 and 4 pass -1.0.
  SpawnTrain(x, y, corner <= 2 ? 1.0f : -1.0f, [&](Sprite* member, int) {
    member->SetUserValue(kPropCorner, corner);
    member->SetTag(0);
    member->SetUserValue(kPropSpawnTime, now);
    member->SetUserValue(kPropRingDue, 1);
    member->SetUserValue(kPropFlight, kEntering);
  });
}

bool HesslaChain::Update(Sprite* member, float dt) {
  const int corner = member->GetUserValue(kPropCorner);
  const bool right = corner <= 2;
  // Corners 1 and 3 enter along the top and loop down; 2 and 4 loop up.
  const float down = corner == 1 || corner == 3 ? 1.0f : -1.0f;
  // The tag is the loop clock: its milliseconds are the heading's thousandths.
  const float heading = static_cast<float>(member->GetTag()) * 0.001f;
  const int age = g_engine->GetTimeMs() - member->GetUserValue(kPropSpawnTime);
  // At 280 px/s, with the heading gaining one radian per looping second, the turn radius is 280 /
  // 1 = 280.
  member->SetX(member->GetX() + (right ? 1.0f : -1.0f) * std::cos(heading) * kSpeed * dt);
  member->SetY(member->GetY() + down * std::sin(heading) * kSpeed * dt);

  const float sx = member->GetScreenX();
  const bool pastMiddle = right ? sx > kMiddle : sx < kMiddle;
  if (pastMiddle && member->GetUserValue(kPropFlight) == kEntering) member->SetUserValue(kPropFlight, kLooping);
  if (member->GetUserValue(kPropFlight) == kLooping) {
    // Adds the frame's milliseconds, so 1000 ms of looping moves the heading by 1 radian.
    member->SetTag(static_cast<int>(static_cast<float>(member->GetTag()) + std::round(dt * 1000)));
    // A member leaves only when both older than 6 s and past the middle, which puts it on the far
    // side of the loop.
    if (age > kLeaveAfterMs && pastMiddle) member->SetUserValue(kPropFlight, kLeaving);
  }
  if (age > kRingAfterMs && member->GetUserValue(kPropRingDue) == 1) {
    // The ring has 30 − 15 × g_difficulty bullets: 30 at difficulty 0 and 15 at difficulty 1.
    FireRing(member, kRingBullets - kEasyFewer * g_difficulty);
    member->SetUserValue(kPropRingDue, 0);
  }
  // Only the edge the member runs toward removes it: x above 850 when running right, below -50
  // when running left.
  return right ? !(sx > kGoneRight) : !(sx < kGoneLeft);
}

EnginePtr<HesslaChain> CreateHesslaChain() { return CreateObject<HesslaChain>(); }
