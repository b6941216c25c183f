#include "stages/pirela/pirela_enemies.h"

#include <cmath>

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/pirela/pirela_kinds.h"

// ---- gunship --------------------------------------------------------------------

namespace {

// Screen y at which the gunship stops descending and starts firing rings.
constexpr float kGunshipLine = 150;
constexpr float kGunshipSpeed = 200;
// Minimum gap in milliseconds between two rings.
constexpr int kRingGapMs = 100;
// After this many milliseconds the gunship leaves downward.
constexpr int kGunshipStayMs = 6000;
constexpr float kLeavingFactor = 1.5f;

}  // namespace

PirelaGunship::PirelaGunship() : EnemyController(kPirelaGunship, CreateKitShot(kPirelaGunshipShot)) {}

void PirelaGunship::Spawn(float x, float y) {
  EnginePtr<Sprite> ship = NewBody(x, y);
  const int now = g_engine->GetTimeMs();
  ship->SetUserValue(kPropSpawnTime, now);
  ship->SetTag(now);
  // One spiral per controller, not per ship, so each new gunship restarts the ring count that
  // every live gunship reads.
  spiral_ = RingSpiral{};
  Enlist(ship.Get());
}

bool PirelaGunship::Update(Sprite* ship, float dt) {
  const int now = g_engine->GetTimeMs();
  const float down = std::sin(ship->GetAngle() + kQuarterTurn) * kGunshipSpeed * dt;
  if (ship->GetScreenY() < kGunshipLine) ship->SetY(ship->GetY() + down);
  // One ring every 100 ms or more once the ship is at or below the line, until the spiral has
  // fired kRings rings.
  if (ship->GetScreenY() >= kGunshipLine && now - ship->GetTag() > kRingGapMs && spiral_.rings < kRings) {
    ship->SetTag(now);
    const float x = ship->GetX(), y = ship->GetY();
    spiral_.FireRing([&](float angle, float speed, int look) { shots_->SpawnLook(x, y, angle, look, speed); });
  }
  // Below the line only this step moves the ship, at 1.5 times its speed. Above the line both
  // steps add up.
  if (now - ship->GetUserValue(kPropSpawnTime) > kGunshipStayMs) ship->SetY(ship->GetY() + down * kLeavingFactor);
  // The ship is finished once it is more than its own height below the screen.
  return !(ship->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + ship->GetHeight());
}

EnginePtr<PirelaGunship> CreatePirelaGunship() { return CreateObject<PirelaGunship>(); }

// ---- liners ---------------------------------------------------------------------

namespace {

constexpr int kFanGapMs = 1300;
constexpr int kFanEasyExtraMs = 800;
constexpr float kFanRight[] = {1.57f, 2.07f, 1.07f};
constexpr float kFanLeft[] = {4.71f, 5.21f, 4.21f};

}  // namespace

PirelaLiner::PirelaLiner() : SideEntry(kPirelaLiner, kPirelaLinerRoute, kPirelaLineBeam) {}

void PirelaLiner::Equip(Sprite* liner) { liner->SetTag(g_engine->GetTimeMs()); }

void PirelaLiner::Fire(Sprite* liner, bool fromLeft) {
  const int now = g_engine->GetTimeMs();
  // The gap is 1300 ms plus 800 ms per difficulty step, so a difficulty of 1 means 2100 ms between
  // fans.
  if (now - liner->GetTag() <= kFanGapMs + kFanEasyExtraMs * g_difficulty) return;
  // A liner from the left fires the fan centred on 1.57, with its side shots 0.5 rad either way.
  // One from the right fires the fan centred on 4.71.
  for (float angle : fromLeft ? kFanRight : kFanLeft) shots_->Spawn(liner->GetX(), liner->GetY(), angle);
  liner->SetTag(now);
}

EnginePtr<PirelaLiner> CreatePirelaLiner() { return CreateObject<PirelaLiner>(); }

// ---- homing marker --------------------------------------------------------------

namespace {

constexpr int kPropArmed = kPropLocal60;
// Grows for up to 1000 ms and follows the player until 2000 ms. It then stays put for 700 ms, lays
// the star at 2700 ms and shrinks from 3500 ms.
constexpr int kGrowMs = 1000;
constexpr int kFollowMs = 2000;
constexpr int kStarMs = 2700;
constexpr int kShrinkMs = 3500;
// Shrinking from 100 at 200 percent per second drops it below 3 in about 0.49 s.
constexpr float kMarkerRate = 200;  // percent per second, growing and shrinking
constexpr float kFullSize = 100;
constexpr float kGoneSize = 3;

constexpr int kStarPoints = 5;
// Five points this far apart cover just over a full turn of 6.28 rad.
constexpr float kPointStep = 1.256f;
constexpr float kArrowSpeed = 100;
// An arrowhead: distance from the marker and turn off its ray, point first.
constexpr struct {
  float distance;
  float turn;
} kArrowhead[] = {{100, 0},      {85, 0.1f},  {85, -0.1f}, {70, 0.2f}, {70, -0.2f},
                  {55, 0.3f},    {55, -0.3f}, {40, 0.4f},  {40, -0.4f}};

}  // namespace

PirelaMarker::PirelaMarker() : EnemyController(kPirelaMarker, CreateKitShot(kPirelaMarkerArrow)) {}

void PirelaMarker::Spawn(float x, float y) {
  // Only a mark: no collision kind, hit points or worth.
  EnginePtr<Sprite> marker = g_engine->CreateSprite(kPirelaMarker.image, kPirelaMarker.layer);
  marker->SetX(x);
  marker->SetY(y);
  marker->SetScale(1);
  marker->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // The armed flag makes the star fire once. It is cleared as soon as the star is laid.
  marker->SetUserValue(kPropArmed, 1);
  Enlist(marker.Get());
}

bool PirelaMarker::Update(Sprite* marker, float dt) {
  // The age is re-read at each test, so each phase test uses the current time.
  auto age = [&] { return g_engine->GetTimeMs() - marker->GetUserValue(kPropSpawnTime); };
  if (age() < kGrowMs && marker->GetScaleX() < kFullSize) {
    marker->SetScaleX(marker->GetScaleX() + kMarkerRate * dt);
    marker->SetScaleY(marker->GetScaleY() + kMarkerRate * dt);
    if (marker->GetScaleX() >= kFullSize) marker->SetScaleX(kFullSize);
    if (marker->GetScaleY() >= kFullSize) marker->SetScaleY(kFullSize);
  }
  if (age() < kFollowMs) {
    marker->SetX(g_playerX);
    marker->SetY(g_playerY);
  }
  if (age() > kStarMs && marker->GetUserValue(kPropArmed) == 1) {
    LayStar(marker->GetX(), marker->GetY());
    marker->SetUserValue(kPropArmed, 0);
  }
  if (age() > kShrinkMs) {
    marker->SetScaleX(marker->GetScaleX() - kMarkerRate * dt);
    marker->SetScaleY(marker->GetScaleY() - kMarkerRate * dt);
    if (marker->GetScaleX() < kGoneSize) return false;
  }
  return true;
}

void PirelaMarker::LayStar(float x, float y) {
  // Nine arrowhead shots per point, so each star adds 45 shots and 45 flashes.
  float a = kHalfTurn;
  for (int point = 0; point < kStarPoints; ++point, a += kPointStep) {
    for (const auto& arrow : kArrowhead) {
      const float b = a + arrow.turn;
      // Each shot sits on its own turned ray and flies out along it at 100.
      const float ax = x + std::sin(b) * arrow.distance, ay = y + std::cos(b) * arrow.distance;
      shots_->Spawn(ax, ay, b, kArrowSpeed);
      StartEmitter({.effect = "shot_flash", .image = "blur_flash", .layer = 15, .growth = 400, .fade = -20,
                    .lifetime = 200, .sizeMin = 50, .sizeMax = 50, .colour = 0xFFCF4D},
                   ax, ay, Identity());
    }
  }
}

EnginePtr<PirelaMarker> CreatePirelaMarker() { return CreateObject<PirelaMarker>(); }

// ---- three-sun trains -----------------------------------------------------------

namespace {

// The sun-train run's settings for pirela's trains, read by CreateSunTrainRun.
const SunRunRow kPirelaTrainRun{
    .kind = &kPirelaTrain, .shot = &kPirelaTrainShot, .easyFewer = 20, .easyFewerBothSides = true,
    .knownRoutesOnly = true,
};

}  // namespace

EnginePtr<PirelaTrain> CreatePirelaTrain() { return CreateSunTrainRun(kPirelaTrainRun); }
