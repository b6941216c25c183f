// Stage vessa's beamers: the kit's beamer with vessa's row.
#pragma once

#include "stages/beamer.h"

using VessaBeamerEnemy = Beamer;

EnginePtr<VessaBeamerEnemy> CreateVessaBeamerEnemy();
