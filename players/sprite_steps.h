// Steps that the player's components apply to the sprites of their lists.
#pragma once

#include <cmath>

#include "engine/tavrenix.h"
#include "game/sprite_walk.h"

// Straight flight along a player-side angle: 0 up the screen, positive to the
// left. The quarter turn is 1.57 as the game has always used it.
inline void TravelUp(Sprite* sprite, float speed, float dt) {
  const float a = sprite->GetAngle();
  sprite->MoveBy(std::cos(a + 1.57f) * speed * dt, -(std::sin(a + 1.57f) * speed * dt));
}

// Flight in the radar's convention (angle 0 down the screen): the side says
// on which quarter turn the angle was taken, so that (side, angle) from the
// radar points at its target.
inline void TravelAimed(Sprite* sprite, bool side, float speed, float dt) {
  const float a = sprite->GetAngle();
  if (!side) {
    sprite->MoveBy(std::cos(a - 1.57f) * speed * dt, std::sin(a + 1.57f) * speed * dt);
  } else {
    sprite->MoveBy(std::cos(a + 1.57f) * speed * dt, std::sin(a - 1.57f) * speed * dt);
  }
}

// Out of the scene unless the offscreen test says otherwise.
inline SpriteFate DisposeIfOffScreen(Sprite* sprite) {
  return sprite->IsOffScreen() != 0 ? SpriteFate::kDispose : SpriteFate::kKeep;
}
