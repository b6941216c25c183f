// Ulmika's sprayer: the kit's band dropper.
#pragma once

#include "stages/kit/enemies/band_dropper.h"

using UlmikaSprayer = BandDropper;

EnginePtr<UlmikaSprayer> CreateUlmikaSprayer();
