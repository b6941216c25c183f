// Stage piskel's kinds: every enemy and bullet of the stage as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/boss/time_bomb.h"
#include "stages/kit/bullets/arc_pair.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/edge_slider.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/formation_route.h"

// Enemies.
extern const EnemyKind kPiskelTrapBox;
// Together with kPiskelTrapBox above, this and kPiskelTrapFlag are the kinds that the three trap
// controllers hand to EnemyController when they are built.
extern const EnemyKind kPiskelTrapShooter;
extern const EnemyKind kPiskelTrapFlag;
extern const EnemyKind kPiskelCatColumn;
extern const EnemyKind kPiskelCatRow;
extern const FormationRow kPiskelColumnRoute;
extern const FormationRow kPiskelRowRoute;
extern const ArcPairRow kPiskelArcPairs;
// The box controller arms each new box with this row through ArmDropper and checks it each frame
// through DropPastLine.
extern const DropRow kPiskelBoxDrop;
// SlideAtEdge reads this row each frame to decide whether a shooter is firing, still sliding or
// gone.
extern const EdgeSlideRow kPiskelShooterSlide;

// Their bullets.
extern const ShotRow kPiskelHammerBall;
extern const ShotRow kPiskelShooterAmmo;
// This is the shooter's first shot controller, a beam that a variant 0 shooter opens once.
// kPiskelShooterAmmo above feeds the fan that the other variants spray.
extern const TwoPartBeamKind kPiskelShooterBeam;
extern const ShotRow kPiskelArcShot;

// The boss's bullets.
extern const ShotRow kPiskelNeedleShot;
extern const ShotRow kPiskelFlashAmmoShot;
extern const ShotRow kPiskelSpiralAmmoShot;
extern const ShotRow kPiskelRedFlashShot;
extern const SplitRingRow kPiskelSplitAmmo;
extern const TimeBombRow kPiskelTimeBomb;
