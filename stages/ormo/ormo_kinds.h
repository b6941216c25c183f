// Stage ormo's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/fading_shooter.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/heading_roller.h"

// Enemies of the waves.
extern const EnemyKind kOrmoSpider;
extern const EnemyKind kOrmoDoll;
extern const EnemyKind kOrmoEye;
extern const EnemyKind kOrmoWheel;
extern const EnemyKind kOrmoWheel2;
extern const FormationRow kOrmoDollRoute;
extern const FadingShooterRow kOrmoEyeFades;
extern const RollerRow kOrmoWheelRoll;
extern const RollerRow kOrmoWheel2Roll;
extern const TwoPartBeamKind kOrmoEyeBeam;

// Their bullets.
extern const ShotRow kOrmoSpiderBar;
extern const ShotRow kOrmoSpiderShot;
extern const ShotRow kOrmoDollShot;
extern const ShotRow kOrmoWheelShot;
extern const ShotRow kOrmoWheel2Shot;

// The boss's companions and bullets.
extern const EnemyKind kOrmoRedLineDoll;
extern const EnemyKind kOrmoCandle;
extern const ShotRow kOrmoAmmo2Shot;
extern const ShotRow kOrmoAmmoShot;
extern const ShotRow kOrmoFlowerShot;
extern const ShotRow kOrmoRedFlashShot;
