// Stage lirune's kinds: every enemy, bullet and beam of the stage as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/fan_volley.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/crossing_flyer.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/fading_shooter.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kLiruneAirplane;
extern const EnemyKind kLiruneSideCat;
extern const EnemyKind kLiruneBigBall;
extern const EnemyKind kLiruneRooterCat;
extern const EnemyKind kLiruneOval;
extern const FormationRow kLiruneRooterRoute;
extern const FadingShooterRow kLiruneBigBallFades;
extern const FanVolleyRow kLiruneSideCatFans;
extern const CrossingFlyerRow kLiruneSideCatRow;
extern const CrossingFlyerRow kLiruneOvalRow;

// Their bullets and beams.
extern const ShotRow kLiruneGreenLineBeam;
extern const ShotRow kLiruneSideCatShot;
extern const ShotRow kLiruneRooterShot;
extern const ShotRow kLiruneOvalArrow;
extern const TwoPartBeamKind kLiruneBigBallBeam;

// The boss's bullets.
extern const ShotRow kLirunePinkLineBeam;
extern const ShotRow kLirunePinkShot;
extern const ShotRow kLirunePinkFlashShot;
extern const ShotRow kLirunePinkFlashShot2;
