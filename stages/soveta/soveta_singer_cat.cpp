#include "stages/soveta/soveta_singer_cat.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"

namespace {

constexpr EnemyKind kSingerKind{
    "zeltana stage01 enemy05 initialized and started", "zeltana stage01 enemy05 terminated",
    75, 75,                    // jewel and item layers
    kDropChapterItem1 + 2, 0,  // chapter item 3, never
};

const ShotKind kNoteKind{"zeltana stage01 enemy05 shot01 initialized and started",
                         "zeltana stage01 enemy05 shot01 terminated", BulletHitForm::kBurst};

constexpr int kCatLayer = 65;
constexpr int kCatHitPoints = 2000;
constexpr int kCatDamage = 40;
constexpr int kCatWorth = 115;
constexpr float kCatFramesPerSecond = 10;
constexpr int kRunInMs = 500;
constexpr float kRunInSpeed = 250;
constexpr float kDriftSpeed = 125;
constexpr float kMirrorWidth = 800;  // the far side's spawn line, fixed
constexpr float kRightExit = 850;
constexpr float kLeftExit = -50;

constexpr int kHeadingLeft = 0;
constexpr int kHeadingRight = 1;

constexpr int kNoteLayer = 40;
constexpr int kNoteDamage = 30;
constexpr float kNoteSpeed = 100;

}  // namespace

// ---- notes ----------------------------------------------------------------------

SovetaSingerCatShot::SovetaSingerCatShot() : EnemyShotController(kNoteKind) {}

void SovetaSingerCatShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> note = g_engine->CreateSprite("note_ammo", kNoteLayer);
  note->SetX(x);
  note->SetY(y);
  note->SetAngle(angle);
  note->SetCollisionKind(kCollideEnemyShot);
  note->SetUserValue(kPropDamage, kNoteDamage);
  Enlist(note.Get());
}

bool SovetaSingerCatShot::Update(Sprite* note, float dt) {
  StepAlongTurned(note, note->GetAngle(), kNoteSpeed * dt);
  return note->IsOffScreen() == 0;
}

// ---- cats -----------------------------------------------------------------------

SovetaSingerCat::SovetaSingerCat() : EnemyController(kSingerKind, CreateSovetaSingerCatShot()) {}

void SovetaSingerCat::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> cat = g_engine->CreateSprite("enemy_neko_singer", kCatLayer);
  const bool fromLeft = side == 0 || (side == 2 && cat->Random() * 10 > 5);
  if (fromLeft) {
    cat->SetMirrorX(VARIANT_TRUE);
    cat->SetX(x);
    cat->SetY(y);
    cat->SetUserValue(kPropDirection, kHeadingRight);
  } else {
    cat->SetX(kMirrorWidth - x);
    cat->SetY(y);
    cat->SetUserValue(kPropDirection, kHeadingLeft);
  }
  cat->SetCollisionKind(kCollideEnemyBody);
  cat->SetUserValue(kPropHitPoints, kCatHitPoints);
  cat->SetUserValue(kPropDamage, kCatDamage);
  cat->SetUserValue(kPropDropValue, kCatWorth);
  cat->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  cat->SetTag(g_engine->GetTimeMs());  // its last ring: none yet
  cat->LoopFrames(kCatFramesPerSecond, 0, -1, 0, 0);
  Enlist(cat.Get());
}

bool SovetaSingerCat::Update(Sprite* cat, float dt) {
  const int now = g_engine->GetTimeMs();
  const bool right = cat->GetUserValue(kPropDirection) == kHeadingRight;
  const float sideways = right ? 1.0f : -1.0f;
  if (now - cat->GetUserValue(kPropSpawnTime) < kRunInMs) {
    cat->SetX(cat->GetX() + sideways * kRunInSpeed * dt);
  } else {
    cat->SetX(cat->GetX() + sideways * kDriftSpeed * dt);
    cat->SetY(cat->GetY() + kDriftSpeed * dt);
  }

  if (now - cat->GetTag() > 2000 + 800 * g_difficulty) {
    const int notes = 20 - 8 * g_difficulty;
    const float step = kFullTurn / static_cast<float>(notes);
    float angle = 0;
    for (int i = 0; i < notes; ++i) {
      m_shots->Spawn(cat->GetX(), cat->GetY(), angle);
      angle += step;
    }
    cat->SetTag(g_engine->GetTimeMs());
  }

  if (right ? cat->GetScreenX() > kRightExit : cat->GetScreenX() < kLeftExit) return false;
  // Drifting down, one that has passed the bottom edge would sing on from
  // out of sight until it crossed its exit line: it goes now instead.
  return cat->GetScreenY() - cat->GetHeight() / 2 <= static_cast<float>(g_engine->GetScreenHeight());
}

EnginePtr<SovetaSingerCat> CreateSovetaSingerCat() { return CreateObject<SovetaSingerCat>(); }
EnginePtr<SovetaSingerCatShot> CreateSovetaSingerCatShot() { return CreateObject<SovetaSingerCatShot>(); }
