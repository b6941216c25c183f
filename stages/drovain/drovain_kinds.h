// Stage drovain's kinds: every enemy, bullet and beam of the stage as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/fading_shooter.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kDrovainClown;
extern const EnemyKind kDrovainFizzal;
extern const EnemyKind kDrovainCat;
extern const EnemyKind kDrovainApple;
extern const EnemyKind kDrovainBzt;
extern const EnemyKind kDrovainNoxie;
extern const FadingShooterRow kDrovainFizzalFades;
extern const FormationRow kDrovainAppleRoute;

// Their bullets and beams.
extern const ShotRow kDrovainClownShot;
extern const TwoPartBeamKind kDrovainFizzalBeam;
extern const ShotRow kDrovainRectShot;
extern const ShotRow kDrovainAppleShot;
extern const ShotRow kDrovainNoxieShot;

// The boss's bullets and beams.
extern const ShotRow kDrovainSword;
extern const ShotRow kDrovainCurveFeather;
extern const ShotRow kDrovainBeamSpark;
extern const TwoPartBeamKind kDrovainYellowBeam;
extern const TwoPartBeamKind kDrovainReverseYellowBeam;
