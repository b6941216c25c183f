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
// Two flights sit beside these: `fadeIn` shows it within 0.4 s (or at its
// `fadeRate`), and a nonzero `spin` turns the picture while the heading is
// kept apart. A bullet with `armMs` lies unseen and harmless until it is
// older than that, then arms (shown, with its collision kind) with one flash.
#pragma once

#include "game/codes.h"
#include "game/collision.h"
#include "stages/enemy_controller.h"

// The two step formulas of the game (stages/aiming.h); each bullet keeps the
// one its kind was written with. kCrosswise and kRightward are two more:
// y by sin, x by −cos; and from the right (x by cos, y by sin), 1.57 pointing down.
// kBackward flies against its angle (y by −cos, x by −sin).
enum class ShotStep { kAlong, kTurned, kCrosswise, kRightward, kBackward };
// Whom a bullet turns to at its release.
enum class ShotAim { kNone, kPlayer, kPoint };
// What ends a bullet: leaving the screen, or only passing its bottom edge;
// kAge: only its age, `lifeMs`, whether on screen or not.
enum class ShotEnd { kOffScreen, kPastBottom, kAge };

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
  float fadeRate = 250;  // percent per second of a fadeIn bullet
  int armMs = 0;
  const char* armFlash = nullptr;  // the blue flash as it arms, of this size
  float armFlashMin = 10, armFlashMax = 50;
  int anchor = 0;  // Sprite::SetAnchor; 0 keeps the centre
  float burstFactor = 0;    // with no burstSpeed: the burst flies at this × its own speed
  int curlFromMs = 0;       // nonzero: it curls only while curlFromMs < age < curlMs, after its step
  bool randomStartAngle = false;  // a spinning picture starts at a random turn
  bool hidden = false;      // made unseen (SetVisible 0); it still strikes
  int keepOffScreenMs = 0;  // younger than this it is kept off screen (made outside, it flies in)
  int lifeMs = 0;  // with ShotEnd::kAge
  const char* flashImage = "flash";  // the picture of its blue flash
  float scale = 0;                   // percent on both axes at once (its collision size); 0: not set
  bool mirrorY = false;              // drawn upside down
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
  // A curling bullet: its heading turns by sense × curlRate (sense ±1; the
  // other spawns turn it by +curlRate).
  void SpawnCurling(float x, float y, float angle, int sense);
  void SpawnCurling(float x, float y, float angle, int sense, int frame);

 protected:
  bool Update(Sprite* bullet, float dt) override;
  BulletHitForm HitForm() const override;

 private:
  EnginePtr<Sprite> Make(float x, float y, float angle, float speed, int frame);
  // Shows and arms a bullet past its armMs (the flash only the first time).
  void Arm(Sprite* bullet);

  const ShotRow& row_;
};

EnginePtr<KitShot> CreateKitShot(const ShotRow& row);

// The rule of the kinds that are lasting attacks on standard only.
int32_t StandardLastingKind();
BulletHitForm StandardLastingForm();
