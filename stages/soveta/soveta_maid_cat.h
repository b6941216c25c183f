// Stage soveta's maid cats: the kit's maid sprayers with soveta's rows.
#pragma once

#include "stages/kit/enemies/maid_sprayer.h"

using SovetaMaidCat = MaidSprayer;

EnginePtr<SovetaMaidCat> CreateSovetaMaidCat();
