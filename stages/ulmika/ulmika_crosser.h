// Ulmika's crosser: the kit's crossing flyer, slowing on easy both ways.
#pragma once

#include "stages/kit/enemies/crossing_flyer.h"

using UlmikaCrosser = CrossingFlyer;

EnginePtr<UlmikaCrosser> CreateUlmikaCrosser();
