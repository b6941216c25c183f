// Stage quilla's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kQuillaSlime;
extern const EnemyKind kQuillaWalker;
extern const EnemyKind kQuillaCraft;
extern const EnemyKind kQuillaCornerFlyer;
extern const EnemyKind kQuillaSlimeTrio;
extern const EnemyKind kQuillaCooler;
extern const FormationRow kQuillaTrioRoute;

// Their bullets.
extern const ShotRow kQuillaSlimeRingShot;
extern const ShotRow kQuillaWalkerArrow;
extern const ShotRow kQuillaCraftShot;
extern const ShotRow kQuillaWedgeShot;
extern const ShotRow kQuillaTrailShot;
extern const ShotRow kQuillaCoolerShot;

// The boss's bullets; its slime bullets and hands are classes of their own
// (quilla_boss_shots.h).
extern const ShotRow kQuillaMosaicShot;
extern const ShotRow kQuillaWeavingArrow;
extern const ShotRow kQuillaRingShot;
extern const ShotRow kQuillaWallShot;
extern const ShotRow kQuillaLongShot;
