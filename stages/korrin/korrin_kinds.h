// Stage korrin's kinds: its enemies, their bullets and beams as rows.
#pragma once

#include "stages/kit/bullets/fan_volley.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/crossing_flyer.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kKorrinAirplane;
extern const EnemyKind kKorrinSurfingCat;
extern const EnemyKind kKorrinMetalBall;
extern const EnemyKind kKorrinCatSquad;
extern const EnemyKind kKorrinOval;
extern const EnemyKind kKorrinArrow;
extern const FanVolleyRow kKorrinAirplaneFans;
extern const CrossingFlyerRow kKorrinSurfingCatRow;
extern const FormationRow kKorrinSquadRoute;

// Their bullets and beams.
extern const ShotRow kKorrinAirplaneShot;
extern const ShotRow kKorrinSurfingShot;
extern const ShotRow kKorrinMetalBallShot;  // the ball's controller holds it, never fires it
extern const ShotRow kKorrinSquadShot;
extern const ShotRow kKorrinRedLineBeam;
extern const ShotRow kKorrinTrailArrow;
