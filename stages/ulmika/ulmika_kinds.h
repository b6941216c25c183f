// Stage ulmika's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/enemy_controller.h"
#include "stages/formation_route.h"
#include "stages/kit_shot.h"

// Enemies.
extern const EnemyKind kUlmikaTrap;
extern const EnemyKind kUlmikaCrosser;
extern const EnemyKind kUlmikaSprayer;
extern const EnemyKind kUlmikaColumnTrio;
extern const EnemyKind kUlmikaRowTrio;
extern const FormationRow kUlmikaColumnRoute;
extern const FormationRow kUlmikaRowRoute;

// Their bullets.
extern const ShotRow kUlmikaTrapShot;
extern const ShotRow kUlmikaLineShot;
extern const ShotRow kUlmikaSprayShot;
extern const ShotRow kUlmikaSunShot;
