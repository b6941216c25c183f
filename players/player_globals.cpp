/*
 * Defines the player state that player_globals.h declares, all starting off or zero; each new
 * PlayerShip sets most of it again.
 */
#include "players/player_globals.h"

int32_t g_mp = 0;
int32_t g_mpMax = 0;
bool g_controlsEnabled = false;
bool g_playerHit = false;
bool g_statusSuper = false;
bool g_statusReverse = false;
bool g_statusNoShot = false;
bool g_statusNoGraze = false;
bool g_statusWeak = false;
float g_homingAngle = 0;
bool g_homingSide = false;
bool g_radarActive = false;
bool g_lineBeamMode = false;
bool g_moneyShotMode = false;
int32_t g_specialVariant = 0;
