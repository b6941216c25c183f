// The bytes and positions through which stage zeltana's classes meet.
#pragma once

#include <cstdint>

// 1 once the boss has died; the clear starts on it.
extern uint8_t g_zeltanaBossDead;
// 1 from dreffin's death on: the world is being remade, the boss stands idle
// and takes no hit points.
extern uint8_t g_zeltanaWorldRemake;
// 1 once a blue sphere is seven seconds old: its arrows turn and fly.
extern uint8_t g_zeltanaArrowRelease;
// The boss sprite's place, kept every frame for dreffin, who follows it.
extern float g_zeltanaBossX;
extern float g_zeltanaBossY;
