// Stage brevalt's kinds: every enemy and bullet of the stage that is a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/fan_ball.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/singer.h"

// Enemies.
extern const SingerKind kBrevaltSinger;
extern const FanBallKind kBrevaltSailor;
extern const EnemyKind kBrevaltMaid;
extern const FormationRow kBrevaltMaidFile;
extern const EnemyKind kBrevaltSuitDiver;
extern const EnemyKind kBrevaltMossalt;

// Their bullets.
extern const ShotRow kBrevaltMaidArrowShot;
extern const ShotRow kBrevaltBlueLineShot;

// The boss's bullets and beam.
extern const ShotRow kBrevaltMoneyShot;
extern const ShotRow kBrevaltBareMoneyShot;
extern const ShotRow kBrevaltArrowShot;
extern const ShotRow kBrevaltCoinShot;
extern const ShotRow kBrevaltCoinRingShot;
extern const TwoPartBeamKind kBrevaltBeam;
