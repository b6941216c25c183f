/*
 * Builds the ShotRow of creeping ring bullets, setting only the named fields and leaving the rest
 * at their defaults, with a fixed creep of 0.7 px.
 */
#include "stages/kit/bullets/coin_rings.h"

#include <utility>

namespace {

constexpr float kCreepPixels = 0.7f;

}  // namespace

ShotRow CreepingRingBullets(ShotKind logs, const char* image, int layer, int damage, float scale, int creepMs) {
  return {.logs = std::move(logs), .image = image, .layer = layer, .scaleX = scale, .scaleY = scale,
          .damage = damage, .creepMs = creepMs, .creepPixels = kCreepPixels};
}
