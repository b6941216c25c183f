#include "stages/soveta/soveta_maid_cat.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"

namespace {

constexpr EnemyKind kMaidKind{
    "soveta stage01 enemy02 initialized and started", "soveta stage01 enemy02 terminated",
    75, 74,                 // jewel and item layers
    kDropChapterItem1, 10,  // chapter item 1, one in ten
};

const ShotKind kMaidShotKind{"soveta stage01 enemy02 shot01 initialized and started",
                             "soveta stage01 enemy02 shot01 terminated", BulletHitForm::kBurst};

constexpr int kCatLayer = 65;
constexpr int kCatHitPoints = 2000;
constexpr int kCatDamage = 40;
constexpr int kCatWorth = 60;
constexpr float kRunSpeed = 250;
constexpr int kStopMs = 4000;
constexpr int kFireFromMs = 1000;  // after the stop begins
// The corners are folded on the game's fixed screen, not the engine's size.
constexpr float kFoldWidth = 800;
constexpr float kFoldHeight = 600;
constexpr float kBottomExit = 650;
constexpr float kTopExit = -50;

// kPropDirection: 1 on the left firing right, 0 on the right firing left.
constexpr int kFiresLeft = 0;
constexpr int kFiresRight = 1;
// 1 runs down from the top, 0 up from the bottom.
constexpr int kPropSovetaMaidFromTop = kPropLocal64;
// Length of the first run in ms.
constexpr int kPropSovetaMaidRunIn = kPropLocal65;

constexpr int kShotLayer = 40;
constexpr float kShotScale = 55;
constexpr int kShotDamage = 10;
constexpr float kShotSpeed = 120;
constexpr float kShotLooks = 3;  // frames 0 to 2 at random
// A spray within 0.5 rad of straight left or right.
constexpr float kLeftSprayTop = 5.21f;
constexpr float kRightSprayTop = 2.07f;
constexpr float kSprayWidth = 1;
constexpr float kSprayHeight = 20;

}  // namespace

// ---- bullets ----------------------------------------------------------------------

SovetaMaidCatShot::SovetaMaidCatShot() : EnemyShotController(kMaidShotKind) {}

void SovetaMaidCatShot::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite("ammo", kShotLayer);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetAngle(heading);
  bullet->SetFrame(static_cast<int>(bullet->Random() * kShotLooks));
  bullet->SetScale(kShotScale);
  bullet->SetCollisionKind(kCollideEnemyShot);
  bullet->SetUserValue(kPropDamage, kShotDamage);
  Enlist(bullet.Get());
}

bool SovetaMaidCatShot::Update(Sprite* bullet, float dt) {
  StepAlongTurned(bullet, bullet->GetAngle(), kShotSpeed * dt);
  return bullet->IsOffScreen() == 0;
}

// ---- cats -------------------------------------------------------------------------

SovetaMaidCat::SovetaMaidCat() : EnemyController(kMaidKind, CreateSovetaMaidCatShot()) {}

void SovetaMaidCat::Spawn(float x, float y, int corner, int runInMs) {
  EnginePtr<Sprite> cat = g_engine->CreateSprite("enemy_neko_maid", kCatLayer);
  const bool right = corner % 2 != 0;  // corners 1 and 3
  const bool bottom = corner >= 2;     // corners 2 and 3
  if (!right) cat->SetMirrorX(VARIANT_TRUE);
  cat->SetX(right ? kFoldWidth - x : x);
  cat->SetY(bottom ? kFoldHeight - y : y);
  cat->SetUserValue(kPropDirection, right ? kFiresLeft : kFiresRight);
  cat->SetUserValue(kPropSovetaMaidFromTop, bottom ? 0 : 1);
  cat->SetCollisionKind(kCollideEnemyBody);
  const int now = g_engine->GetTimeMs();
  cat->SetUserValue(kPropSpawnTime, now);
  cat->SetUserValue(kPropSovetaMaidRunIn, runInMs);
  cat->SetUserValue(kPropHitPoints, kCatHitPoints);
  cat->SetUserValue(kPropDamage, kCatDamage);
  cat->SetUserValue(kPropDropValue, kCatWorth);
  cat->SetTag(now);  // its last bullet: none yet
  cat->LoopFrames(8, 2, 3, 0, 0);
  Enlist(cat.Get());
}

bool SovetaMaidCat::Update(Sprite* cat, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - cat->GetUserValue(kPropSpawnTime);
  const int runIn = cat->GetUserValue(kPropSovetaMaidRunIn);
  const bool fromTop = cat->GetUserValue(kPropSovetaMaidFromTop) == 1;
  if (age < runIn || age > runIn + kStopMs) cat->SetY(cat->GetY() + (fromTop ? kRunSpeed : -kRunSpeed) * dt);

  if (age > runIn + kFireFromMs && age < runIn + kStopMs && now - cat->GetTag() > 30 + 50 * g_difficulty) {
    const bool firesLeft = cat->GetUserValue(kPropDirection) == kFiresLeft;
    const float heading = (firesLeft ? kLeftSprayTop : kRightSprayTop) - cat->Random() * kSprayWidth;
    const float y = cat->GetY() + kSprayHeight / 2 - cat->Random() * kSprayHeight;
    m_shots->Spawn(cat->GetX(), y, heading);
    cat->SetTag(now);
    cat->Pulse();
  }

  return fromTop ? cat->GetScreenY() <= kBottomExit : cat->GetScreenY() >= kTopExit;
}

EnginePtr<SovetaMaidCat> CreateSovetaMaidCat() { return CreateObject<SovetaMaidCat>(); }
EnginePtr<SovetaMaidCatShot> CreateSovetaMaidCatShot() { return CreateObject<SovetaMaidCatShot>(); }
