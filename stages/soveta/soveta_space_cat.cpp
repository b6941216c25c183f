/*
 * Builds soveta's space cats on the kit's space-cat route, along with the cross shots they throw.
 * Each shot is two sprites, a circle and an arrow, enlisted in one shot controller whose Update
 * runs per part. Both parts move for the first 2000 ms, only the arrow widens and spins from 3000
 * ms, and both fade from 6000 ms until they go. Volley sends two such shots from the cat's spot.
 */
#include "stages/soveta/soveta_space_cat.h"

#include <algorithm>
#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/soveta/soveta_kinds.h"

namespace {

const ShotKind kCrossKind{"zeltana stage01 enemy06 shot01 initialized and started",
                          "zeltana stage01 enemy06 shot01 terminated", BulletHitForm::kLasting};

constexpr int kCircleLayer = 39;
constexpr int kArrowLayer = 40;
constexpr float kCircleScale = 20;
constexpr float kArrowScale = 1;
constexpr int kAnchorArrowEnd = 3;
constexpr int kCrossDamage = 10;
constexpr int kFlightMs = 2000;
constexpr int kHandMs = 3000;
constexpr int kFadeMs = 6000;
constexpr float kHandMaxX = 60;
constexpr float kHandMaxY = 30;
// Random() times this gives a volley's heading in radians.
constexpr float kVolleyTurn = 6.14f;
// 0 the circle, 1 the arrow.
constexpr int kPropCrossPart = kPropLocal74;

}  // namespace

// ---- cross shots ---------------------------------------------------------------------

SovetaSpaceCatShot::SovetaSpaceCatShot() : EnemyShotController(kCrossKind) {}

// The circle, then the arrow: both fly alike until the arrow turns.
void SovetaSpaceCatShot::Spawn(float x, float y, float angle, float speed) {
  // Both parts read the same x, y, angle and speed, so they stay together until the arrow turns.
  // Speed is stored as a whole number, so 150.7 becomes 150.
  auto part = [&](const char* image, int layer, float scale, int which) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite(image, layer);
    sprite->SetX(x);
    sprite->SetY(y);
    sprite->SetAngle(angle);
    if (which == 1) sprite->SetAnchor(kAnchorArrowEnd);
    sprite->SetScale(scale);
    sprite->SetCollisionKind(kCollideEnemyBeam);
    sprite->SetUserValue(kPropDamage, kCrossDamage);
    sprite->SetUserValue(kPropShotSpeed, static_cast<int>(speed));
    sprite->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
    sprite->SetUserValue(kPropCrossPart, which);
    Enlist(sprite.Get());
  };
  part("cross_circle_ammo", kCircleLayer, kCircleScale, 0);
  part("cross_arrow_ammo", kArrowLayer, kArrowScale, 1);
}

// Each part ages from its own spawn time. Between 2000 and 3000 ms neither part moves, and after
// 3000 ms the arrow only rotates in place. The part answers false once its transparency passes 95.
bool SovetaSpaceCatShot::Update(Sprite* part, float dt) {
  const int born = part->GetUserValue(kPropSpawnTime);
  if (g_engine->GetTimeMs() - born < kFlightMs) {
    const float speed = static_cast<float>(part->GetUserValue(kPropShotSpeed));
    part->SetY(part->GetY() + std::sin(part->GetAngle()) * speed * dt);
    part->SetX(part->GetX() + std::cos(part->GetAngle()) * speed * dt);
  }
  if (g_engine->GetTimeMs() - born > kHandMs && part->GetUserValue(kPropCrossPart) == 1) {
    // Worked: from scale 1 the width reaches 60 after 59/400 ≈ 0.15 s and the height reaches 30
    // after 29/200 ≈ 0.15 s; both then stay capped.
    part->SetScaleX(std::min(part->GetScaleX() + 400 * dt, kHandMaxX));
    part->SetScaleY(std::min(part->GetScaleY() + 200 * dt, kHandMaxY));
    part->SetAngle(part->GetAngle() + 2 * dt);
  }
  // Transparency grows 100 per second, so a part starting from 0 passes 95 after just over 0.95 s,
  // near 6.95 s of age.
  if (g_engine->GetTimeMs() - born > kFadeMs) part->SetTransparency(part->GetTransparency() + 100 * dt);
  return part->GetTransparency() <= 95;
}

// ---- cats ------------------------------------------------------------------------

namespace {

// One line, somewhere between 50 and 449 px down.
const SpaceCatRow kSovetaSpaceCatRoute{.lineSpan = 400, .lines = {50, 0, 0}, .lineCount = 1};

}  // namespace

SovetaSpaceCat::SovetaSpaceCat()
    : SpaceCatRoute(kSovetaSpaceCat, kSovetaSpaceCatRoute, CreateSovetaSpaceCatShot()) {}

void SovetaSpaceCat::Volley(Sprite* cat) {
  for (int i = 0; i < 2; ++i) {
    cat->Pulse();
    // Worked: Random() at 0.5 gives a speed of 150 px/s and a heading of 3.07.
    const float speed = cat->Random() * 100 + 100;
    const float angle = cat->Random() * kVolleyTurn;
    shots_->Spawn(cat->GetX(), cat->GetY(), angle, speed);
  }
}

EnginePtr<SovetaSpaceCat> CreateSovetaSpaceCat() { return CreateObject<SovetaSpaceCat>(); }
EnginePtr<SovetaSpaceCatShot> CreateSovetaSpaceCatShot() { return CreateObject<SovetaSpaceCatShot>(); }
