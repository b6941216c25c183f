// Maid sprayers: they run in vertically at a corner of the screen, stop,
// spray bullets sideways toward the middle, then run on and leave by the far
// edge. A stage's kind is its enemy and bullet rows and the mover's numbers;
// a stage whose stopped enemy fires otherwise overrides Fire.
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
};

class MaidSprayer : public EnemyController<KitShot> {
 public:
  MaidSprayer(const EnemyKind& kind, const ShotRow& shot, const MaidRoute& route = MaidRoute{});

  // One maid with (x, y) folded into a corner: 0 top left, 1 top right,
  // 2 bottom left, 3 bottom right. It runs in vertically for `runInMs`, then
  // stops.
  // Returns the body for a stage that marks it further.
  Sprite* Spawn(float x, float y, int corner, int runInMs);

 protected:
  bool Update(Sprite* maid, float dt) final;
  // Once a frame while it stands and fires: by default the sideways spray.
  virtual void Fire(Sprite* maid, float dt);

 private:
  MaidRoute route_;
};

EnginePtr<MaidSprayer> CreateMaidSprayer(const EnemyKind& kind, const ShotRow& shot,
                                         const MaidRoute& route = MaidRoute{});
