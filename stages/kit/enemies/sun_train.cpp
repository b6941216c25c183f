/*
 * Holds the ring bullet row for the sun trains, the ring helper each member fires through, and the
 * run mover. SunTrainRun::Spawn gives all three members the route, a shared spawn time and a
 * ring-due flag. Update steers each member by its age and route, fires one ring after 4 s, and
 * keeps the member while it is within its own height of the screen's top and bottom.
 */
#include "stages/kit/enemies/sun_train.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/enemies/kit_patterns.h"

const ShotRow kSunRingShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "enemy_bztsun_ammo", .scaleX = 40, .scaleY = 60, .damage = 20, .step = ShotStep::kTurned, .speed = 75,
};

void SunTrain::FireRing(Sprite* member, int count) {
  const float x = member->GetX(), y = member->GetY();
  // The member's place (0 to 2) is passed to SpawnLook, so each member's bullets wear its own
  // look.
  const int look = member->GetUserValue(kPropPlace);
  ::FireRing(count, [&](float heading) { shots_->SpawnLook(x, y, heading, look); });
}

namespace {

constexpr int kPropRingDue = kPropLocal60;
constexpr int kPropRoute = kPropLocal80;
constexpr float kRunSpeed = 280;
constexpr float kRightLine = 750;
constexpr float kLeftLine = 50;
constexpr int kHaltFromMs = 3110;
constexpr int kHaltToMs = 5000;
constexpr int kRingAfterMs = 4000;
constexpr int kRingBullets = 40;

}  // namespace

void SunTrainRun::Spawn(float x, float y, int route) {
  // Without knownRoutesOnly, other routes still run: route ≤ 2 comes from the left, and any route
  // except 1 and 3 turns down.
  if (row_.knownRoutesOnly && (route < 1 || route > 4)) return;
  const int now = g_engine->GetTimeMs();
  // A trail of +1 puts the members at x, x − 64 and x − 128, behind a leader running right.
  SpawnTrain(x, y, route <= 2 ? 1.0f : -1.0f, [&](Sprite* member, int) {
    member->SetUserValue(kPropRoute, route);
    // All three share one spawn time, so they halt and fire on the same frames.
    member->SetUserValue(kPropSpawnTime, now);
    member->SetUserValue(kPropRingDue, 1);
  });
}

bool SunTrainRun::Update(Sprite* member, float dt) {
  const int route = member->GetUserValue(kPropRoute);
  const bool fromLeft = route <= 2;
  const int age = g_engine->GetTimeMs() - member->GetUserValue(kPropSpawnTime);
  const float step = kRunSpeed * dt;
  // The member stands from 3110 to 5000 ms of age inclusive, so the ring at 4000 ms is fired while
  // it stands.
  if (age < kHaltFromMs || age > kHaltToMs) {
    // Across to its line, then (read again) up (routes 1 and 3) or down.
    const float turn = route == 1 || route == 3 ? -step : step;
    if (fromLeft) {
      if (member->GetScreenX() <= kRightLine) member->SetX(member->GetX() + step);
      // Screen x is read again, so on the frame it crosses the line it also takes its first step
      // up or down.
      if (member->GetScreenX() > kRightLine) member->SetY(member->GetY() + turn);
    } else {
      if (member->GetScreenX() >= kLeftLine) member->SetX(member->GetX() - step);
      if (member->GetScreenX() < kLeftLine) member->SetY(member->GetY() + turn);
    }
  }
  if (age > kRingAfterMs && member->GetUserValue(kPropRingDue) == 1) {
    const bool fewer = fromLeft || row_.easyFewerBothSides;
    // For example, with easyFewer 8 at g_difficulty 2, a reduced ring has 40 − 16 = 24 bullets.
    // Clearing the flag afterwards makes it a single ring.
    FireRing(member, fewer ? kRingBullets - row_.easyFewer * g_difficulty : kRingBullets);
    member->SetUserValue(kPropRingDue, 0);
  }
  const float y = member->GetScreenY(), h = member->GetHeight();
  // The member stays while −h ≤ screen y ≤ screen height + h.
  return !(y > static_cast<float>(g_engine->GetScreenHeight()) + h || y < -h);
}

EnginePtr<SunTrainRun> CreateSunTrainRun(const SunRunRow& row) { return CreateObject<SunTrainRun>(row); }
