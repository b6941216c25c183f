/*
 * Moves each maid by its age since spawn. Spawn folds the given coordinates into a corner and
 * stores its direction, run sense, spawn time and run-in length as user values. Update then runs
 * it vertically, stands it still, fires during part of that stop, and runs it on. Fire and Spin
 * share the sprite's tag as the time of its last bullet, so the spray interval counts from that
 * time.
 */
#include "stages/kit/enemies/maid_sprayer.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// kPropDirection: 1 on the left firing right, 0 on the right firing left.
constexpr int kFiresLeft = 0;
constexpr int kFiresRight = 1;
// 1 runs down from the top, 0 up from the bottom.
constexpr int kPropMaidFromTop = kPropLocal64;
// Length of the first run in ms.
constexpr int kPropMaidRunIn = kPropLocal65;
// A spinning one's sense: 0 turns by +spinRate, any other value by -spinRate.
constexpr int kPropMaidSpinSide = kPropLocal74;
constexpr int kCornerTop = 0;
constexpr int kCornerBottom = 2;

}  // namespace

MaidSprayer::MaidSprayer(const EnemyKind& kind, const ShotRow& shot, const MaidRoute& route)
    : EnemyController(kind, CreateKitShot(shot)), route_(route) {}

Sprite* MaidSprayer::Spawn(float x, float y, int corner, int runInMs) {
  EnginePtr<Sprite> maid = NewBody(x, y);
  // Corner bit 0 picks the right side and corner ≥ 2 the bottom, so corner 3 is folded on both
  // axes.
  const bool right = corner % 2 != 0;  // corners 1 and 3
  const bool bottom = corner >= 2;     // corners 2 and 3
  if (route_.mirror == (right ? MaidMirror::kRight : MaidMirror::kLeft)) maid->SetMirrorX(VARIANT_TRUE);
  // Folding is a reflection across the fixed field: with foldWidth 800, corner 1 and x 100 give x
  // 700.
  maid->SetX(right ? route_.foldWidth - x : x);
  maid->SetY(bottom ? route_.foldHeight - y : y);
  // A maid on the right sprays leftward, toward the middle.
  maid->SetUserValue(kPropDirection, right ? kFiresLeft : kFiresRight);
  maid->SetUserValue(kPropMaidFromTop, bottom ? 0 : 1);
  const int now = g_engine->GetTimeMs();
  maid->SetUserValue(kPropSpawnTime, now);
  maid->SetUserValue(kPropMaidRunIn, runInMs);
  maid->SetTag(now);  // its last bullet: none yet
  Enlist(maid.Get());
  return maid.Get();
}

void MaidSprayer::SpawnSpinning(float x, float y, int entry, int spinSide, int runInMs) {
  // This draw comes from the controller's random_, not the sprite's.
  if (entry == kSpinEitherWay) entry = random_->NextFloat() * 10 < 5 ? kSpinDown : kSpinUp;
  const bool up = entry == kSpinUp;
  Sprite* body = Spawn(x, y, up ? kCornerBottom : kCornerTop, runInMs);
  // A body entering from below is turned half a turn. Spin later adds to this angle, so the spiral
  // starts from that facing.
  if (up) body->SetAngle(kHalfTurn);
  body->SetUserValue(kPropMaidSpinSide, spinSide);
}

bool MaidSprayer::Update(Sprite* maid, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - maid->GetUserValue(kPropSpawnTime);
  const int runIn = maid->GetUserValue(kPropMaidRunIn);
  const bool fromTop = maid->GetUserValue(kPropMaidFromTop) == 1;
  const float run = fromTop ? route_.runSpeed : -route_.runSpeed;
  // With runIn 1000 and stopMs 4000, it moves until age 1000, stands from 1000 to 5000, and runs
  // on after 5000. The default fireFromMs 1000 makes it fire only between ages 2000 and 5000, both
  // ends excluded.
  if (age < runIn || age > runIn + route_.stopMs) maid->SetY(maid->GetY() + run * dt);

  if (age > runIn + route_.fireFromMs && age < runIn + route_.stopMs) Fire(maid, dt);
  // The result keeps the maid: running down it stays while its screen y ≤ bottomExit, and running
  // up while screen y ≥ topExit.
  return fromTop ? maid->GetScreenY() <= route_.bottomExit : maid->GetScreenY() >= route_.topExit;
}

void MaidSprayer::Fire(Sprite* maid, float dt) {
  // A nonzero spinRate sends every firing frame to Spin, so a spinning maid never sprays sideways
  // and never pulses.
  if (route_.spinRate != 0) {
    Spin(maid, dt);
    return;
  }
  const int now = g_engine->GetTimeMs();
  // The gap between bullets is sprayMs + sprayEasyExtra × g_difficulty: with the defaults, 30 ms
  // at difficulty 0 and 130 ms at difficulty 2.
  if (now - maid->GetTag() <= route_.sprayMs + route_.sprayEasyExtra * g_difficulty) return;
  const bool firesLeft = maid->GetUserValue(kPropDirection) == kFiresLeft;
  const float top = firesLeft ? route_.leftSprayTop : route_.rightSprayTop;
  const float heading = top - maid->Random() * route_.sprayWidth;
  const float y = maid->GetY() + route_.sprayHeight / 2 - maid->Random() * route_.sprayHeight;
  shots_->Spawn(maid->GetX(), y, heading);
  maid->SetTag(now);
  maid->Pulse();
}

void MaidSprayer::Spin(Sprite* body, float dt) {
  // The turn is applied every frame, including the frames between shots.
  const float turn = body->GetUserValue(kPropMaidSpinSide) == 0 ? route_.spinRate : -route_.spinRate;
  body->SetAngle(body->GetAngle() + turn * dt);
  const int now = g_engine->GetTimeMs();
  if (now - body->GetTag() <= route_.sprayMs + route_.sprayEasyExtra * g_difficulty) return;
  body->SetTag(now);
  const float a = body->GetAngle();
  for (float arm : {a, a + route_.spiralArm, a - route_.spiralArm}) shots_->Spawn(body->GetX(), body->GetY(), arm);
}

EnginePtr<MaidSprayer> CreateMaidSprayer(const EnemyKind& kind, const ShotRow& shot, const MaidRoute& route) {
  return CreateObject<MaidSprayer>(kind, shot, route);
}
