// Stage zeltana's kinds: every enemy and bullet of the stage that is a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/diving_craft.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kZeltanaSideCat;
extern const EnemyKind kZeltanaDiveCraft;
extern const DivingCraftRow kZeltanaDiveCraftRoute;
extern const EnemyKind kZeltanaSpinCraft;
extern const EnemyKind kZeltanaCatParade;
extern const FormationRow kZeltanaParadeRoute;
extern const EnemyKind kZeltanaBlueSphere;

// Their bullets.
extern const ShotRow kZeltanaSideCatShot;
extern const ShotRow kZeltanaArcShot;
extern const ShotRow kZeltanaDAmmoShot;
extern const ShotRow kZeltanaParadeShot;
extern const ShotKind kZeltanaSphereArrowKind;

// The boss's bullets and beams.
extern const ShotRow kZeltanaBossAmmoShot;
extern const ShotRow kZeltanaCrossAmmoShot;
extern const ShotRow kZeltanaBigRedShot;
extern const ShotRow kZeltanaRectShot;
extern const TwoPartBeamKind kZeltanaWideBeam;
extern const TwoPartBeamKind kZeltanaThinBeam;
