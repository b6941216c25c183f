// The one bullet class for the bullets that are only numbers: a row of the
// table below names the picture, the values, and which of the shared flights
// it takes. The flights, in the order a bullet lives them:
//   burst  — for `burstMs` it flies out at `burstSpeed`;
//   hold   — it then stands still until it is older than `holdUntilMs`;
//   aim    — at its release it turns once (at the player or a fixed point);
//   creep  — for its first `creepMs` it moves `creepPixels` a frame;
//   curl   — for its first `curlMs` its heading turns `curlRate` rad/s, the
//            way its spawn gave (SpawnCurling);
//   cruise — then it flies at its speed (the row's, or the one it was given).
// Two flights sit beside these: `fadeIn` shows it within 0.4 s, and a
// nonzero `spin` turns the picture while the heading is kept apart.
#pragma once

#include "game/codes.h"
#include "game/collision.h"
#include "stages/enemy_controller.h"

// The two step formulas of the game (stages/aiming.h); each bullet keeps the
// one its kind was written with. kRightward bullets count their angle from
// the right (x by cos, y by sin), 1.57 pointing down.
enum class ShotStep { kAlong, kTurned, kRightward };
// Whom a bullet turns to at its release.
enum class ShotAim { kNone, kPlayer, kPoint };
// What ends a bullet: leaving the screen, or only passing its bottom edge.
enum class ShotEnd { kOffScreen, kPastBottom };

struct ShotRow {
  ShotKind logs;
  const char* image;
  int layer = 40;
  int frame = 0;
  int randomLooks = 0;  // more than 0: the frame is drawn among this many (one draw)
  float scaleX = 0;     // percent; 0 keeps the picture's own size
  float scaleY = 0;
  int damage = 0;
  int collision = kCollideEnemyShot;
  int status = 0;                  // kPropStatusEffect
  bool lastingOnStandard = false;  // standard: a lasting beam-kind attack; easy: a plain bullet
  const char* flash = nullptr;     // the blue flash at its origin
  bool fadeIn = false;
  ShotStep step = ShotStep::kAlong;
  float speed = 0;  // px/s
  int burstMs = 0;
  float burstSpeed = 0;
  int holdUntilMs = -1;
  ShotAim aim = ShotAim::kNone;
  float aimX = 0, aimY = 0;
  int releaseFrame = -1;  // the frame it shows from its release on
  int creepMs = 0;
  float creepPixels = 0;
  float curlRate = 0;  // rad/s while younger than curlMs
  int curlMs = 0;
  float spin = 0;       // rad/s of the picture; nonzero keeps the heading in thousandths
  int headingBias = 0;  // added to the kept heading, in thousandths (some kinds keep it above 0)
  ShotEnd end = ShotEnd::kOffScreen;
  float fadeInRate = 250;            // transparency per second while it fades in
  const char* flashImage = "flash";  // the picture of its blue flash
  float scale = 0;                   // percent on both axes at once (its collision size); 0: not set
};

// The log lines that the bullets of many bosses share.
inline ShotKind BossSpreadAmmo(BulletHitForm form = BulletHitForm::kBurst) {
  return {"boss computer shot02:spread_ammo initialized and started", "boss computer shot02:spread_ammo terminated",
          form};
}
inline ShotKind BossNormalAmmo(BulletHitForm form = BulletHitForm::kBurst) {
  return {"boss computer shot03:normal_ammo initialized and started", "boss computer shot03:normal_ammo terminated",
          form};
}

class KitShot : public EnemyShotController {
 public:
  explicit KitShot(const ShotRow& row);

  // One bullet at (x, y) along the angle (0 down the screen) at the row's
  // speed, or at `speed`; `SpawnLook` also picks its frame.
  void Spawn(float x, float y, float angle) { Make(x, y, angle, row_.speed, row_.frame); }
  void Spawn(float x, float y, float angle, float speed) { Make(x, y, angle, speed, row_.frame); }
  void SpawnLook(float x, float y, float angle, int frame) { Make(x, y, angle, row_.speed, frame); }
  void SpawnLook(float x, float y, float angle, int frame, float speed) { Make(x, y, angle, speed, frame); }
  // A curling bullet: its heading turns by sense × curlRate (sense ±1).
  void SpawnCurling(float x, float y, float angle, int sense);

 protected:
  bool Update(Sprite* bullet, float dt) override;
  BulletHitForm HitForm() const override;

 private:
  EnginePtr<Sprite> Make(float x, float y, float angle, float speed, int frame);

  const ShotRow& row_;
};

EnginePtr<KitShot> CreateKitShot(const ShotRow& row);

// The rule of the kinds that are lasting attacks on standard only.
int32_t StandardLastingKind();
BulletHitForm StandardLastingForm();
