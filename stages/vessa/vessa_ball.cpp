/*
 * Adapts the kit's fan ball to vessa: a fixed kind, and every spawn passes kEitherSide to
 * FanBall::Spawn.
 */
#include "stages/vessa/vessa_ball.h"

#include "engine/factory.h"
#include "stages/vessa/vessa_kinds.h"

namespace {

constexpr int kEitherSide = 2;

}  // namespace

VessaBallEnemy::VessaBallEnemy() : FanBall(kVessaBall) {}

void VessaBallEnemy::Spawn(float x, float y) { FanBall::Spawn(x, y, kEitherSide); }

EnginePtr<VessaBallEnemy> CreateVessaBallEnemy() { return CreateObject<VessaBallEnemy>(); }
