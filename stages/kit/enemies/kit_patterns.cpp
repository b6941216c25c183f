/*
 * Helpers that several enemy movers call on one sprite at a time. They place a sprite at a side of
 * the 800-wide field and record its heading in kPropDirection, test whether its bounds have left
 * the screen, and step a countdown kept in one of its user values. They keep no state of their
 * own: everything they read and write is on the sprite passed in.
 */
#include "stages/kit/enemies/kit_patterns.h"

#include "game/codes.h"

bool EnterFromSide(Sprite* sprite, float x, float y, int side) {
  // Side 2 takes the left when the sprite's Random() × 10 exceeds 5. Any side value other than 0
  // or 2 falls to the right.
  const bool fromLeft = side == 0 || (side == 2 && sprite->Random() * 10 > 5);
  if (fromLeft) {
    sprite->SetMirrorX(VARIANT_TRUE);
    sprite->SetX(x);
  } else {
    sprite->SetX(800 - x);
  }
  sprite->SetY(y);
  sprite->SetUserValue(kPropDirection, fromLeft ? 1 : 0);
  return fromLeft;
}

bool PastEdge(Sprite* sprite, ScreenEdge edge) {
  const float halfWidth = sprite->GetWidth() / 2;
  const float halfHeight = sprite->GetHeight() / 2;
  switch (edge) {
    case ScreenEdge::kLeft:
      // Half extents make the test "wholly beyond": a body 40 wide at screen x −21 gives −21 + 20
      // = −1 < 0, so it is past.
      return sprite->GetScreenX() + halfWidth < 0;
    case ScreenEdge::kRight:
      return sprite->GetScreenX() - halfWidth > static_cast<float>(g_engine->GetScreenWidth());
    case ScreenEdge::kTop:
      return sprite->GetScreenY() + halfHeight < 0;
    case ScreenEdge::kBottom:
      return sprite->GetScreenY() - halfHeight > static_cast<float>(g_engine->GetScreenHeight());
  }
  return false;
}

bool PastBottomBound(Sprite* sprite) {
  return sprite->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + sprite->GetHeight();
}

int32_t WindowedShot(Sprite* sprite, int32_t age, int32_t period, int32_t length, int32_t count, int counterProp) {
  int32_t fired = 0;
  for (int32_t k = 1; k <= count; ++k) {
    if (!(period * k < age && age < period * k + length)) continue;
    // The caller presets the counter to count + 1. With count 3 it starts at 4: window 1 needs 4
    // and sets 3, window 2 needs 3 and sets 2. If window 1 is missed, the counter stays 4 and no
    // later window matches. Within one window, only its first frame fires.
    if (sprite->GetUserValue(counterProp) != count + 2 - k) continue;
    sprite->SetUserValue(counterProp, count + 1 - k);
    fired = k;
  }
  return fired;
}
