// Stage kirrow's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/vertical_sinker.h"

// Enemies.
extern const EnemyKind kKirrowCurse;
extern const EnemyKind kKirrowWall;
extern const EnemyKind kKirrowNeko;
extern const EnemyKind kKirrowApple;
extern const EnemyKind kKirrowClown;
extern const FormationRow kKirrowAppleRoute;
extern const VerticalSinkerRow kKirrowClownFall;

// Their bullets.
extern const ShotRow kKirrowCurseArrow;
extern const ShotRow kKirrowWallAmmo;
extern const ShotRow kKirrowNekoRect;
extern const ShotRow kKirrowAppleAmmo;
extern const ShotRow kKirrowClownAmmo;

// The two bosses' bullets: kirrow's look, then tamberl's.
extern const ShotRow kKirrowArrowShot;
extern const ShotRow kKirrowFanShot;
extern const ShotRow kKirrowBurstShot;
extern const ShotRow kTamberlArrowShot;
extern const ShotRow kTamberlFanShot;
extern const ShotRow kTamberlSlashShot;
