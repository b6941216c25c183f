// Stage soveta's kinds: the enemies and bullets of the stage that are rows.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/ring_diver.h"
#include "stages/kit/enemies/singer.h"

// Enemies.
extern const RingDiverKind kSovetaSwimCat;
extern const SingerKind kSovetaSinger;
extern const EnemyKind kSovetaMaidCat;
extern const EnemyKind kSovetaCrowdCat;
extern const FormationRow kSovetaCrowdFile;
extern const EnemyKind kSovetaSpaceCat;

// Their bullets.
extern const ShotRow kSovetaMaidShot;
extern const ShotRow kSovetaCrowdArrowShot;

// The boss's bullets.
extern const ShotRow kSovetaSpiralArrowShot;
extern const ShotRow kSovetaTrailArrowShot;
extern const ShotRow kSovetaFanArrowShot;
extern const ShotRow kSovetaPinkCrossShot;
