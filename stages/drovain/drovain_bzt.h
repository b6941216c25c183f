// Drovain's bzt rows: the kit's sun-train run; only the rows from the left
// fire fewer on easy.
#pragma once

#include "stages/kit/enemies/sun_train.h"

using DrovainBzt = SunTrainRun;

EnginePtr<DrovainBzt> CreateDrovainBzt();
