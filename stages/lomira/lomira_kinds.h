// Stage lomira's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/boss/spark_beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/diving_craft.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/side_entry.h"
#include "stages/kit/enemies/space_cat_route.h"

// Enemies.
extern const EnemyKind kLomiraSpaceCat;
// Each enemy kind is followed by the route row its spawner takes.
extern const SpaceCatRow kLomiraSpaceCatRoute;
extern const EnemyKind kLomiraSideCat;
extern const SideEntryRow kLomiraSideCatRoute;
// The craft's kind, route and shot go to the kit's diving craft, with no lomira-specific class.
extern const EnemyKind kLomiraCraft;
extern const DivingCraftRow kLomiraCraftRoute;
extern const EnemyKind kLomiraCatColumn;
extern const FormationRow kLomiraColumnRoute;
extern const EnemyKind kLomiraCatRow;
extern const FormationRow kLomiraRowRoute;

// Their bullets.
extern const ShotRow kLomiraSpaceCatShot;
// The side cat's shot is the one kind here with a muzzle flash.
extern const ShotRow kLomiraSideCatShot;
extern const ShotRow kLomiraCraftShot;
// Both formation shots log under the same names as the space cats' shot.
extern const ShotRow kLomiraColumnArrowShot;
extern const ShotRow kLomiraRowShot;

// The boss's bullets and beam.
extern const ShotRow kLomiraSlashShot;
extern const ShotRow kLomiraAmmoShot;
extern const ShotRow kLomiraKyabetsuShot;
// LomiraKyabetsuTrailShot is built on this kind; the next row is the arrow it lays.
extern const ShotRow kLomiraKyabetsuTrailShot;
extern const ShotRow kLomiraTrailArrowShot;
// Only the boss spawns this beam, through SparkBeam.
extern const SparkBeamKind kLomiraBeam;
