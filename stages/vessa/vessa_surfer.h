// Stage vessa's surfers: the kit's crossing flyers at 250 px/s, scattering
// single bullets in random directions, each shot marked by a ripple.
#pragma once

#include "stages/kit/enemies/crossing_flyer.h"

using VessaSurferEnemy = CrossingFlyer;

EnginePtr<VessaSurferEnemy> CreateVessaSurferEnemy();
