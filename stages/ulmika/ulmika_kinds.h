// Stage ulmika's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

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

// The boss's bullets; its drills and big red balls are classes of their own
// (ulmika_boss_shots.h) with these rows for what they spray and burst into.
extern const ShotRow kUlmikaStarShot;
extern const ShotRow kUlmikaChocoShot;
extern const ShotRow kUlmikaDrillSprayShot;
extern const ShotRow kUlmikaBallBurstShot;
