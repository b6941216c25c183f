// Collision kinds that sprites carry and the pairs the engine brings together.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

constexpr int32_t kCollideNone = 0;
constexpr int32_t kCollidePlayerShot = 0x1001;
constexpr int32_t kCollideEnemyShot = 0x1004;
constexpr int32_t kCollideRadar = 0x1005;
constexpr int32_t kCollideItem = 0x1010;
constexpr int32_t kCollideEnemyBeam = 0x2002;
constexpr int32_t kCollidePiercingShot = 0x2003;
constexpr int32_t kCollideEnemyBody = 0x2004;
constexpr int32_t kCollideClearFlash = 0x2006;
constexpr int32_t kCollideShield = 0x2008;
constexpr int32_t kCollidePlayerCore = 0x2009;
constexpr int32_t kCollideGraze = 0x200A;

// A value of 0x1000 or more names exactly that kind; a smaller one names
// every kind with those low twelve bits.
constexpr std::array<std::pair<int32_t, int32_t>, 12> kCollisionPairs = {{
    {1, 4},          // player shot with enemy bullet and body
    {9, 4},          // player core with enemy bullet and body
    {10, 0x1004},    // graze area with enemy bullet
    {10, 0x2002},    // graze area with lasting enemy attack
    {9, 2},          // player core with lasting enemy attack
    {3, 4},          // piercing attack with enemy bullet and body
    {6, 4},          // clear flash with enemy bullet and body
    {6, 2},          // clear flash with lasting enemy attack
    {0x1005, 0x2004},  // radar with enemy body
    {8, 0x1004},     // shield with enemy bullet
    {9, 0x1010},     // player core with item
    {9, 7},          // player core with kind 7 (no sprite carries it)
}};

// Enables the twelve pairs on g_engine, in order. Called at every start of play.
void SetCollisionPairs();
