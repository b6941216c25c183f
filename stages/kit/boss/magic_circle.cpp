#include "stages/kit/boss/magic_circle.h"

#include "stages/kit/boss/boss_effects.h"

void OpenMagicCircle(Sprite* circle, Sprite* glow, float dt, const MagicCircleSize& size) {
  if (circle->GetScaleX() < size.width) {
    circle->SetVisible(VARIANT_TRUE);
    GrowScale(circle, 400 * dt, 100 * dt);
    glow->SetVisible(VARIANT_TRUE);
    GrowScale(glow, 400 * dt, 400 * dt);
  }
  // Each axis is capped on its own: the step that opens it may overshoot.
  if (circle->GetScaleX() > size.width) circle->SetScaleX(size.width);
  if (circle->GetScaleY() > size.height) circle->SetScaleY(size.height);
  if (glow->GetScaleX() > size.width) glow->SetScaleX(size.width);
  if (glow->GetScaleY() > size.width) glow->SetScaleY(size.width);
}
