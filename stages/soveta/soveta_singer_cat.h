// Stage soveta's singer cats: the kit's singers with soveta's row.
#pragma once

#include "stages/kit/enemies/singer.h"

class SovetaSingerCat : public Singer {
 public:
  SovetaSingerCat();
};

EnginePtr<SovetaSingerCat> CreateSovetaSingerCat();
