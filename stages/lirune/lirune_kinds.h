// Stage lirune's kinds: every enemy, bullet and beam of the stage as a row.
#pragma once

#include "stages/beam.h"
#include "stages/crossing_flyer.h"
#include "stages/enemy_controller.h"
#include "stages/fading_shooter.h"
#include "stages/fan_volley.h"
#include "stages/formation_route.h"
#include "stages/kit_shot.h"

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
