// Stage sarvel's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/heading_flyer.h"
#include "stages/kit/enemies/side_walker.h"

// Enemies of the waves, and the boss's companion orbs.
extern const EnemyKind kSarvelSideCat;
extern const EnemyKind kSarvelTwist;
extern const EnemyKind kSarvelMerik;
extern const EnemyKind kSarvelSuitCat;
extern const EnemyKind kSarvelSecondTaigi;
extern const EnemyKind kSarvelTaigi;
extern const SideWalkerRow kSarvelSideCatWalk;
extern const HeadingFlyerRow kSarvelTwistFlight;
extern const FormationRow kSarvelMerikRoute;

// Their bullets.
extern const ShotRow kSarvelSideCatShot;
extern const ShotRow kSarvelTwistShot;
extern const ShotRow kSarvelMerikShot;
extern const ShotRow kSarvelSuitCatShot;
extern const ShotRow kSarvelSecondTaigiShot;
extern const ShotRow kSarvelTaigiCard;

// The boss's bullets.
extern const ShotRow kSarvelCard;
extern const ShotRow kSarvelFadingCard;
extern const ShotRow kSarvelRedMine;
extern const ShotRow kSarvelRedFlash;
extern const ShotRow kSarvelTaigiShot;
