// Stage vessa's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/fan_ball.h"
#include "stages/kit/enemies/ring_diver.h"

// Enemies.
extern const RingDiverKind kVessaAirplane;
extern const EnemyKind kVessaSurfer;
extern const FanBallKind kVessaBall;
extern const EnemyKind kVessaBeamer;
extern const EnemyKind kVessaCatTroupe;

// Their bullets.
extern const ShotRow kVessaSurferShot;
extern const ShotRow kVessaBallShot;
extern const ShotRow kVessaArcShot;
extern const TwoPartBeamKind kVessaBeamerBeam;

// The boss's bullets.
extern const ShotRow kVessaStormedgeShot;
extern const ShotRow kVessaPlasmaShot;
extern const ShotRow kVessaArrowShot;
extern const ShotRow kVessaYellowFlashShot;
