// Stage soveta's swimming cats: ring divers that sink down the screen and
// release rings of hearts that spread, hang, then turn once at the player.
#pragma once

#include "stages/ring_diver.h"

class SovetaSwimCatShot : public RingDiverShot {
 public:
  SovetaSwimCatShot();
};

class SovetaSwimCat : public RingDiver {
 public:
  SovetaSwimCat();
};

EnginePtr<SovetaSwimCat> CreateSovetaSwimCat();
EnginePtr<SovetaSwimCatShot> CreateSovetaSwimCatShot();
