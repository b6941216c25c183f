// Stage dorvia's kinds: every enemy, bullet and beam of the stage as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kDorviaBottle;
extern const EnemyKind kDorviaOval;
extern const EnemyKind kDorviaAirplane;
extern const EnemyKind kDorviaColumnTrio;
extern const EnemyKind kDorviaRowTrio;
extern const EnemyKind kDorviaBigBall;
extern const FormationRow kDorviaColumnRoute;
extern const FormationRow kDorviaRowRoute;

// Their bullets and beams.
extern const ShotRow kDorviaStrike;
extern const ShotRow kDorviaRedShot;
extern const ShotRow kDorviaAirplaneShot;
extern const ShotRow kDorviaColumnShot;
extern const ShotRow kDorviaRowShot;
extern const ShotRow kDorviaBigBallShot;
extern const TwoPartBeamKind kDorviaBigBallBeam;

// The boss's bullets.
extern const ShotRow kDorviaTrackPiece;
extern const ShotRow kDorviaArrow;
extern const ShotRow kDorviaSmallShot;
extern const ShotRow kDorviaShedShot;
extern const ShotRow kDorviaBigBlueShot;
