// Ring divers: enemies that sink straight down the screen and every so often
// fire a ring of bullets that burst out, hang still, then each turn once
// toward the player and fly at her. Each stage's kind is a row of values.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

struct RingDiverKind {
  EnemyKind enemy;
  ShotRow bullets;
};

// The timings of bullets that burst out, hang still, then turn once toward
// the player and fly at her; burstMs 0: they only hang, then aim.
struct BurstHangAim {
  float burstSpeed;  // px/s
  int burstMs;
  int holdUntilMs;  // age at which it turns and flies
  float speed;      // px/s after the turn
};

// The ring divers' timing: out at 200 px/s for 350 ms, still until 1 s, then
// at 100 px/s.
inline constexpr BurstHangAim kRingDiverTiming{200, 350, 1000, 100};

// A row of such bullets with the given timing.
ShotRow BurstHangAimBullets(ShotKind logs, const char* image, int frame, float scale, int damage,
                            const BurstHangAim& timing);

// The ring bullets' row, with the ring divers' timing.
ShotRow RingDiverBullets(ShotKind logs, const char* image, int frame, float scale, int damage);

class RingDiver : public EnemyController<KitShot> {
 public:
  explicit RingDiver(const RingDiverKind& kind);
  // One diver at (x, y).
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* diver, float dt) override;
};

EnginePtr<RingDiver> CreateRingDiver(const RingDiverKind& kind);
