// Ulmika's sun trios: the kit's sun trios in columns and in rows.
#pragma once

#include "stages/kit/enemies/sun_trio.h"

using UlmikaSunTrio = SunTrio;

// The columns that come down or up and the rows that come across.
EnginePtr<UlmikaSunTrio> CreateUlmikaColumnTrio();
EnginePtr<UlmikaSunTrio> CreateUlmikaRowTrio();
