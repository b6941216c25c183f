// Ulmika's sprayer: the kit's band dropper.
#pragma once

#include "stages/band_dropper.h"

using UlmikaSprayer = BandDropper;

EnginePtr<UlmikaSprayer> CreateUlmikaSprayer();
