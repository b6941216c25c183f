/*
 * Builds bullet rows for the burst, hang and aim timing, and moves each ring diver. A diver sinks,
 * fires a ring on an interval measured from its tag, leaves below the screen, and picks its
 * picture from the clock and its own random. Spawn sets the tag to the spawn time, so the first
 * ring waits a full interval.
 */
#include "stages/kit/enemies/ring_diver.h"

#include <cmath>

#include <utility>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

constexpr float kSinkSpeed = 200;
constexpr float kPicturesPerSecond = 5;

}  // namespace

ShotRow BurstHangAimBullets(ShotKind logs, const char* image, int frame, float scale, int damage,
                            const BurstHangAim& timing) {
  // Both scale axes take the one scale, and every bullet in the row is aimed at the player.
  return {.logs = std::move(logs), .image = image, .frame = frame, .scaleX = scale, .scaleY = scale,
          .damage = damage, .speed = timing.speed, .burstMs = timing.burstMs, .burstSpeed = timing.burstSpeed,
          .holdUntilMs = timing.holdUntilMs, .aim = ShotAim::kPlayer};
}

ShotRow RingDiverBullets(ShotKind logs, const char* image, int frame, float scale, int damage) {
  return BurstHangAimBullets(std::move(logs), image, frame, scale, damage, kRingDiverTiming);
}

RingDiver::RingDiver(const RingDiverKind& kind)
    : EnemyController(kind.enemy, CreateKitShot(kind.bullets)) {}

void RingDiver::Spawn(float x, float y) {
  EnginePtr<Sprite> diver = NewBody(x, y);
  diver->SetTag(g_engine->GetTimeMs());  // its last ring: none yet
  Enlist(diver.Get());
}

bool RingDiver::Update(Sprite* diver, float dt) {
  // An angle of 0 gives about the full 200 px/s straight down.
  diver->SetY(diver->GetY() + std::sin(diver->GetAngle() + kQuarterTurn) * kSinkSpeed * dt);

  const int now = g_engine->GetTimeMs();
  // The interval is 1500 + 800 × g_difficulty ms and the ring has 20 − 8 × g_difficulty bullets.
  // Difficulty 0 gives 20 bullets every 1500 ms; difficulty 1 gives 12 bullets every 2300 ms.
  if (now - diver->GetTag() > 1500 + 800 * g_difficulty) {
    FireRing(20 - 8 * g_difficulty, [&](float heading) { shots_->Spawn(diver->GetX(), diver->GetY(), heading); });
    diver->SetTag(now);
  }

  // Only the bottom edge ends it: one beside the screen sinks and fires out
  // of sight until it passes that edge too.
  if (diver->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + diver->GetHeight()) return false;

  const int pictures = diver->GetFrameCount();
  // This guard keeps the modulo below from dividing by zero.
  if (pictures < 1) return true;
  const float seconds = static_cast<float>(now) / 1000.0f;
  // Frame = (pictures × Random + seconds × 5) mod pictures, so the picture advances five times a
  // second from a per-sprite offset.
  diver->SetFrame(static_cast<int>(static_cast<float>(pictures) * diver->Random() + seconds * kPicturesPerSecond) %
                  pictures);
  return true;
}

EnginePtr<RingDiver> CreateRingDiver(const RingDiverKind& kind) { return CreateObject<RingDiver>(kind); }
