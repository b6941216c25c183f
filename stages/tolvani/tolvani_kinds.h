// Stage tolvani's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/edge_slider.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/heading_roller.h"
#include "stages/kit/enemies/vertical_sinker.h"
#include "stages/tolvani/tolvani_star_shot.h"

// Enemies of the waves.
extern const EnemyKind kTolvaniFlyBy;
extern const EnemyKind kTolvaniTwist;
extern const EnemyKind kTolvaniSide;
extern const EnemyKind kTolvaniStar;
extern const EnemyKind kTolvaniMerik;
extern const VerticalSinkerRow kTolvaniTwistFall;
extern const EdgeSlideRow kTolvaniSideSlide;
extern const RollerRow kTolvaniStarRoll;
extern const FormationRow kTolvaniMerikRoute;
extern const TwoPartBeamKind kTolvaniSideBeam;

// Their bullets.
extern const ShotRow kTolvaniTwistShot;
extern const ShotRow kTolvaniStarEnemyShot;
extern const ShotRow kTolvaniMerikShot;

// The boss's bullets, beams and circles.
extern const StarFlight kTolvaniStarShot;
extern const StarFlight kTolvaniStarShot2;
extern const StarFlight kTolvaniStarShot3;
extern const ShotRow kTolvaniMagicShot2;
extern const ShotRow kTolvaniBigStarShot;
extern const ShotRow kTolvaniLongGrayShot;
extern const TwoPartBeamKind kTolvaniYellowBeam;
