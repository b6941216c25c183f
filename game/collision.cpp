/*
 * Registers each pair of kCollisionPairs with the engine, in table order.
 */
#include "game/collision.h"

#include "engine/tavrenix.h"

void SetCollisionPairs() {
  for (const auto& [first, second] : kCollisionPairs) g_engine->EnableCollision(first, second);
}
