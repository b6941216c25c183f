// Stage vessa's airplanes: ring divers that fly straight down and fire rings
// of bullets that burst out, hover, then fly once at the player.
#pragma once

#include "stages/ring_diver.h"

class VessaAirplaneShot : public RingDiverShot {
 public:
  VessaAirplaneShot();
};

class VessaAirplaneEnemy : public RingDiver {
 public:
  VessaAirplaneEnemy();
};

EnginePtr<VessaAirplaneEnemy> CreateVessaAirplaneEnemy();
EnginePtr<VessaAirplaneShot> CreateVessaAirplaneShot();
