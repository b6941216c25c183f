// Stage pirela's kinds: every enemy and bullet of its waves, and the boss's
// bullets, as rows.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/boss/shot_shield.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/beamer.h"
#include "stages/kit/enemies/side_entry.h"

// Enemies.
extern const EnemyKind kPirelaGunship;
extern const EnemyKind kPirelaLiner;
extern const SideEntryRow kPirelaLinerRoute;
extern const EnemyKind kPirelaMarker;
extern const EnemyKind kPirelaBeamerKind;
extern const BeamerRow kPirelaBeamer;
extern const EnemyKind kPirelaTrain;

// Their bullets and beams.
extern const ShotRow kPirelaGunshipShot;
extern const ShotRow kPirelaLineBeam;
extern const ShotRow kPirelaMarkerArrow;
extern const ShotRow kPirelaTrainShot;

// The boss's bullets that are rows, and its shield.
extern const ShotRow kPirelaSpreadShot;
extern const ShotRow kPirelaLongGrayShot;
extern const ShotRow kPirelaBookShot;
extern const ShotRow kPirelaBigGrayShot;
extern const ShotRow kPirelaSpeedShot;
extern const ShotRow kPirelaArrowShot;
extern const ShotShieldRow kPirelaShield;
