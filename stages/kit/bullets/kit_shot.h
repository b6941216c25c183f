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
//   branch — every `branchMs` a bullet larger than `branchAbove` sends two
//            bullets `branchShrink` smaller off `branchTurn` either side of
//            its course, and flies on (SpawnBranching gives the first size).
// Two flights sit beside these: `fadeIn` shows it within 0.4 s (or at its
// `fadeRate`), and a nonzero `spin` turns the picture while the heading is
// kept apart. A bullet with `armMs` lies unseen and harmless until it is
// older than that, then arms (shown, with its collision kind) with one flash.
#pragma once

#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/enemies/enemy_controller.h"

// The two step formulas of the game (stages/aiming.h); each bullet keeps the
// one its kind was written with. kCrosswise and kRightward are two more:
// y by sin, x by −cos; and from the right (x by cos, y by sin), 1.57 pointing down.
// kUpward: 0 points up the screen (y by −cos, x by sin), 1.57 right.
// kBackward flies against its angle (y by −cos, x by −sin).
enum class ShotStep { kAlong, kTurned, kCrosswise, kRightward, kUpward, kBackward };
// Whom a bullet turns to at its release; kRandom: a heading drawn from its own random.
enum class ShotAim { kNone, kPlayer, kPoint, kRandom, kBack };  // kBack: it turns about (+3.14)
// What ends a bullet: leaving the screen, or only passing its bottom edge;
// kAge: only its age, `lifeMs`, whether on screen or not.
// kWhollyPastBottom: only once it is more than its own height below the
// bottom edge.
enum class ShotEnd { kOffScreen, kPastBottom, kAge, kWhollyPastBottom };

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
  float bottomMargin = 0;  // with ShotEnd::kPastBottom: it goes this far below the bottom edge
  bool mirrorCurlingBack = false;  // a bullet curling against curlRate is drawn mirrored
  // Nonzero: a bullet made by SpawnSquashed flies with one axis of its step
  // divided by this (its y for axis 0, its x for axis 1).
  float squash = 0;
  // The effect at a bullet as it turns to its aim (at its place, this row's
  // listener); nullptr: none.
  const EmitterSettings* aimFlash = nullptr;
  // Weaving: its heading turns weaveRate rad/s one way for weaveHalfMs, then
  // back as long, over and over (its tag holds the start of the swing).
  float weaveRate = 0;
  int weaveHalfMs = 0;
  // Older than fadeOutFromMs (nonzero) it fades at fadeOutRate and goes once
  // more than 95 transparent.
  int fadeOutFromMs = 0;
  float fadeOutRate = 0;
  float cruiseFactor = 1;  // after its hold it flies at this × its speed (negative: back the way it came)
  // Its picture lengthens by growYRate percent a second, while younger than
  // growUntilMs (0: at any age; a line hung from its root grows before it
  // flies) and while its y scale is below growYBelow (0: however long).
  float growYRate = 0;
  int growUntilMs = 0;
  float growYBelow = 0;
  int flashTint = kBlueShotFlash;    // the colour of its flash; -1: the effect's own
  int branchMs = 0;  // nonzero: it branches while its size is above branchAbove
  float branchTurn = 0;
  int branchShrink = 0;
  int branchAbove = 0;
  bool curlFirst = false;  // a windowed curl (curlFromMs ≤ age < curlMs) turns it before its step
  bool mirrorY = false;              // drawn upside down
  // A muzzle flash of its own set-up at its origin, in place of `flash`.
  const EmitterSettings* muzzleFlash = nullptr;
  // Nonzero: a bullet spawned in another look than `frame` cruises at this
  // factor instead (one kind whose two looks part after their hold).
  float otherLookCruiseFactor = 0;
};

// The blurred spark at a cat's or an airplane's muzzle, turned at random;
// pale blue, or pink.
inline constexpr EmitterSettings kTurnedShotFlash{
    .effect = "shot_flash", .image = "blur_flash", .layer = 15, .growth = 400, .fade = -30, .lifetime = 200,
    .sizeMin = 10, .sizeMax = 50, .colour = kBlueShotFlash, .rotation = true, .rotMin = -3.14f, .rotMax = 3.14f,
};
inline constexpr EmitterSettings kPinkTurnedShotFlash{
    .effect = "shot_flash", .image = "blur_flash", .layer = 15, .growth = 400, .fade = -30, .lifetime = 200,
    .sizeMin = 10, .sizeMax = 50, .colour = 0xFF9A9A, .rotation = true, .rotMin = -3.14f, .rotMax = 3.14f,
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
  // One that makes controllers of its own first calls Begin() after them.
  KitShot(const ShotRow& row, MadeLater later) : EnemyShotController(row.logs, later), row_(row) {}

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
  // A bullet whose step has one axis squashed (ShotRow::squash).
  void SpawnSquashed(float x, float y, float angle, float speed, int axis);
  // A bullet of an aiming row that keeps its heading at its release.
  void SpawnUnaimed(float x, float y, float angle, float speed);
  // A bullet of its own size: `scale` percent on both axes (its collision size).
  void SpawnScaled(float x, float y, float angle, float speed, float scale) {
    Make(x, y, angle, speed, row_.frame)->SetScale(scale);
  }
  void SpawnCurlingAtSpeed(float x, float y, float angle, float speed, int sense);
  // A branching bullet of `size` percent (its scale, and the size its
  // branches shrink from).
  void SpawnBranching(float x, float y, float angle, int size);

 protected:
  bool Update(Sprite* bullet, float dt) override;
  BulletHitForm HitForm() const override;

 private:
  EnginePtr<Sprite> Make(float x, float y, float angle, float speed, int frame);
  // Shows and arms a bullet past its armMs (the flash only the first time).
  void Arm(Sprite* bullet);
  // One frame of its swing.
  void Weave(Sprite* bullet, float dt);
  void Branch(Sprite* bullet);
  float CruiseFactor(Sprite* bullet) const;

  const ShotRow& row_;
};

EnginePtr<KitShot> CreateKitShot(const ShotRow& row);

// The rule of the kinds that are lasting attacks on standard only.
int32_t StandardLastingKind();
BulletHitForm StandardLastingForm();
