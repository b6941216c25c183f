// The live state that every player class shares with its components, its
// cut-in and the stage: magic, control, status effects, homing and shot modes.
#pragma once

#include <cstdint>

extern int32_t g_mp;     // magic gauge, filled by grazing, spent by a special attack
extern int32_t g_mpMax;  // its maximum

extern bool g_controlsEnabled;  // the arrow keys move the ship
extern bool g_playerHit;        // a hit window runs: no damage, no graze
extern bool g_statusSuper;      // invulnerable: no damage, no graze

// Status effects brought by enemy attacks, each for 5000 ms.
extern bool g_statusReverse;  // left and right swapped
extern bool g_statusNoShot;   // no firing
extern bool g_statusNoGraze;  // no magic from grazing
extern bool g_statusWeak;     // damage doubled

// The radar's last find, taken by homing shots when they are fired.
extern float g_homingAngle;
extern bool g_homingSide;  // false: the target was lower on the screen than the player
extern bool g_radarActive;

// Shot modes that change every shot made while they are on.
extern bool g_lineBeamMode;
extern bool g_moneyShotMode;

extern int32_t g_specialVariant;  // which version of a special attack runs (0 or 1)
