/*
 * Ring divers, and the bullets they fire, are driven by a per-stage RingDiverKind table.
 * RingDiver::Update sinks each diver, fires a ring through the shot controller when its timer
 * allows, removes the diver once it is below the screen (or beside it, for some kinds) and
 * animates its frames. RingDiverShot::Update moves each bullet by its age: it bursts out for 350
 * ms, hangs still until 1000 ms, then turns once toward the player and flies on at 100 px/s.
 */
#include "stages/ring_diver.h"

#include <cmath>

#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"

namespace {

constexpr int kDiverLayer = 65;
constexpr int kDiverDamage = 40;
constexpr float kSinkSpeed = 200;
constexpr float kPicturesPerSecond = 5;

constexpr int kBulletLayer = 40;
constexpr int kBurstMs = 350;
constexpr int kHangEndMs = 1000;
constexpr float kBurstSpeed = 200;
constexpr float kAimedSpeed = 100;

// 1 while the bullet has still to turn toward the player.
constexpr int kPropAimPending = kPropLocal72;

}  // namespace

// ---- bullets ------------------------------------------------------------------

RingDiverShot::RingDiverShot(const RingDiverBullets& bullets) : EnemyShotController(bullets.logs), bullets_(bullets) {}

void RingDiverShot::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite(bullets_.image, kBulletLayer);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetAngle(heading);
  bullet->SetFrame(bullets_.frame);
  if (bullets_.scale > 0) bullet->SetScale(bullets_.scale);
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  bullet->SetUserValue(kPropDamage, bullets_.damage);
  // This flag makes sure the later turn toward the player happens only once.
  bullet->SetUserValue(kPropAimPending, 1);
  bullet->SetCollisionKind(kCollideEnemyShot);
  Enlist(bullet.Get());
}

bool RingDiverShot::Update(Sprite* bullet, float dt) {
  const int age = g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime);
  // Between 350 and 1000 ms neither branch runs, so that is when the bullet hangs still.
  if (age < kBurstMs) {
    StepAlong(bullet, bullet->GetAngle(), kBurstSpeed * dt);
  } else if (age > kHangEndMs) {
    // Turns once, toward where the player is at that moment.
    if (bullet->GetUserValue(kPropAimPending) == 1) {
      float heading = bullet->GetAngle();
      // If AimAt returns false, the bullet keeps the heading it burst out on.
      if (AimAt(bullet->GetX(), bullet->GetY(), g_playerX, g_playerY, heading)) bullet->SetAngle(heading);
      // The flag is cleared even when the aim fails, so the bullet never tries again.
      bullet->SetUserValue(kPropAimPending, 0);
    }
    StepAlong(bullet, bullet->GetAngle(), kAimedSpeed * dt);
  }
  return bullet->IsOffScreen() == 0;
}

// ---- divers ---------------------------------------------------------------------

void RingDiver::Spawn(float x, float y) {
  EnginePtr<Sprite> diver = g_engine->CreateSprite(kind_.image, kDiverLayer);
  diver->SetX(x);
  diver->SetY(y);
  diver->SetCollisionKind(kCollideEnemyBody);
  diver->SetUserValue(kPropHitPoints, kind_.hitPoints);
  diver->SetUserValue(kPropDropValue, kind_.worth);
  diver->SetUserValue(kPropDamage, kDiverDamage);
  diver->SetTag(g_engine->GetTimeMs());  // its last ring: none yet
  Enlist(diver.Get());
}

bool RingDiver::Update(Sprite* diver, float dt) {
  // Only y changes: the diver's angle scales the sinking speed through the sine.
  diver->SetY(diver->GetY() + std::sin(diver->GetAngle() + kQuarterTurn) * kSinkSpeed * dt);

  const int now = g_engine->GetTimeMs();
  // Rings come 1500 ms plus 800 ms per difficulty step apart, for example 2300 ms at difficulty 1.
  // The clock starts at spawn, so the first ring also waits that long.
  if (now - diver->GetTag() > 1500 + 800 * g_difficulty) {
    // Each difficulty step takes 8 bullets off the ring: at difficulty 1 it fires 12 bullets,
    // spaced a twelfth of a turn apart.
    const int bullets = 20 - 8 * g_difficulty;
    float heading = 0;
    for (int i = 0; i < bullets; ++i) {
      m_shots->Spawn(diver->GetX(), diver->GetY(), heading);
      heading += kFullTurn / static_cast<float>(bullets);
    }
    diver->SetTag(now);
  }

  if (diver->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + diver->GetHeight()) return false;
  if (kind_.leavesBesideScreen) {
    const float halfWidth = diver->GetWidth() / 2;
    const float x = diver->GetScreenX();
    // The diver is wholly beside the screen when its right half-width ends left of 0 or its left
    // half-width starts past the screen width.
    if (x + halfWidth < 0 || x - halfWidth > static_cast<float>(g_engine->GetScreenWidth())) return false;
  }

  const int pictures = diver->GetFrameCount();
  // With no frames, the diver still lives, and skipping the rest avoids taking a modulo by zero.
  if (pictures < 1) return true;
  const float seconds = static_cast<float>(now) / 1000.0f;
  // The Random() term offsets the starting frame, and the time term moves on five frames each
  // second. For example, 4 frames, Random() 0.5 and a time of 2.3 s give 2 + 11.5 = 13.5, which
  // becomes 13, and 13 % 4 = 1.
  diver->SetFrame(static_cast<int>(static_cast<float>(pictures) * diver->Random() + seconds * kPicturesPerSecond) %
                  pictures);
  return true;
}
