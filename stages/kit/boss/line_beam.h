// Line beams: long thin bullets that fly along their heading. Those of one
// stage differ in their picture, speed, length (y scale), damage and status,
// whether they are hung from their root (anchor 1), and whether they are a
// lasting beam-kind attack that flies on through what it touches or an
// ordinary shot that bursts, and what ends it. Each stage's line beam is a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

struct LineBeamRow {
  ShotKind logs;  // its hit form says whether it bursts (kBurst) or lasts (kLasting)
  const char* image;
  float speed = 0;  // px/s; 0: each is given its own
  int damage;
  float scaleY = 0;  // percent; 0 keeps the picture's length
  int status = 0;
  bool hung = false;  // drawn from its root along its heading
  ShotStep step = ShotStep::kTurned;
  int layer = 40;
  ShotEnd end = ShotEnd::kOffScreen;
  float scale = 0;  // percent on both axes (its collision size); 0: not set
};

// The bullet row of such a beam: a lasting one is of the beam kind.
inline ShotRow LineBeam(const LineBeamRow& row) {
  constexpr int kAnchorRoot = 1;
  return {.logs = row.logs,
          .image = row.image,
          .layer = row.layer,
          .scaleY = row.scaleY,
          .damage = row.damage,
          .collision = row.logs.hitForm == BulletHitForm::kLasting ? kCollideEnemyBeam : kCollideEnemyShot,
          .status = row.status,
          .step = row.step,
          .speed = row.speed,
          .end = row.end,
          .anchor = row.hung ? kAnchorRoot : 0,
          .scale = row.scale};
}
