// Stage vessa's beamers: the kit's beamer with vessa's row.
#pragma once

#include "stages/kit/enemies/beamer.h"

using VessaBeamerEnemy = Beamer;

EnginePtr<VessaBeamerEnemy> CreateVessaBeamerEnemy();
