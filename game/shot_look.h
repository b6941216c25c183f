// How one character's shots look and which global shot modes they follow.
#pragma once

struct ShotLook {
  const char* key;  // picture of a normal shot
  int layer;
  int size;         // collision size of a normal shot in percent; 0 leaves the engine's
  int counterSize;  // the same for a counter shot of the shield
  bool moneyShots;  // g_moneyShotMode turns every new shot into a money shot
  bool lineBeams;   // g_lineBeamMode turns new shots into line beams and steers all
};

// The heroines' shots: both modes.
inline constexpr ShotLook kHeroineShots = {"p_pirela_shot", 42, 50, 75, true, true};
