// Stage vexa's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kVexaMaid;
extern const EnemyKind kVexaFaller;
extern const EnemyKind kVexaWedgeCraft;
extern const EnemyKind kVexaSunTrio;
extern const FormationRow kVexaTrioRoute;

// Their bullets.
extern const ShotRow kVexaMaidShot;
extern const ShotRow kVexaLineBeam;
extern const ShotRow kVexaWedgeShot;
extern const ShotRow kVexaSunShot;

// The boss's, its clones' and its pizzas'.
extern const EnemyKind kVexaClone;
extern const EnemyKind kVexaPizza;
extern const ShotRow kVexaGreenArrowShot;
extern const ShotRow kVexaGreenShot;
extern const ShotRow kVexaGreenShot2;
extern const ShotRow kVexaGreenFlashShot;
extern const ShotRow kVexaAmmoShot;
extern const ShotRow kVexaPizzaArrowShot;
extern const ShotRow kVexaPizzaShot;
