// Maid sprayers: they run in vertically at a corner of the screen, stop,
// spray bullets sideways toward the middle, then run on and leave by the far
// edge. A stage's kind is its enemy and bullet rows and the mover's numbers;
// a spinning one turns where it stands and fires a three-armed spiral instead.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

// Which bodies are drawn mirrored: the picture faces the other way.
enum class MaidMirror { kLeft, kRight, kNone };

struct MaidRoute {
  float runSpeed = 250;  // px/s
  int stopMs = 4000;     // it stands this long after its run-in
  int fireFromMs = 1000; // into the stop, the spray begins
  // The corners are folded on the game's fixed screen, not the engine's size.
  float foldWidth = 800;
  float foldHeight = 600;
  float bottomExit = 650;  // running down it goes past this screen y
  float topExit = -50;     // running up, above this one
  // A spray within half a radian of straight left or right.
  float leftSprayTop = 5.21f;
  float rightSprayTop = 2.07f;
  float sprayWidth = 1;
  float sprayHeight = 20;  // the muzzle jitters this much about the centre
  int sprayMs = 30;        // between bullets, + sprayEasyExtra × g_difficulty
  int sprayEasyExtra = 50;
  MaidMirror mirror = MaidMirror::kLeft;
  // Nonzero: it spins at this many rad/s (the way its spawn gave) and, on the
  // spray's clock, fires three bullets along its heading and `spiralArm` to
  // either side of it; it never pulses.
  float spinRate = 0;
  float spiralArm = 0;
};

// How a spinning one enters: from above moving down, from below moving up
// (turned about), or either way by one draw.
constexpr int kSpinDown = 0;
constexpr int kSpinUp = 1;
constexpr int kSpinEitherWay = 2;

class MaidSprayer : public EnemyController<KitShot> {
 public:
  MaidSprayer(const EnemyKind& kind, const ShotRow& shot, const MaidRoute& route = MaidRoute{});

  // One maid with (x, y) folded into a corner: 0 top left, 1 top right,
  // 2 bottom left, 3 bottom right. It runs in vertically for `runInMs`, then
  // stops.
  // Returns the body for a stage that marks it further.
  Sprite* Spawn(float x, float y, int corner, int runInMs);
  // One spinning one at (x, y) (y folded from below for kSpinUp);
  // `spinSide` 0 turns its spiral one way, any other value the other.
  void SpawnSpinning(float x, float y, int entry, int spinSide, int runInMs);

 protected:
  bool Update(Sprite* maid, float dt) final;

 private:
  // Once a frame while it stands and fires.
  void Fire(Sprite* maid, float dt);
  void Spin(Sprite* body, float dt);

  MaidRoute route_;
};

EnginePtr<MaidSprayer> CreateMaidSprayer(const EnemyKind& kind, const ShotRow& shot,
                                         const MaidRoute& route = MaidRoute{});
