/*
 * Shared boss effects: two flashes in a fixed tint on layer 15, and two steps applied to a plate
 * once per call, one sliding it left to x 700, the other growing and fading it until it is wider
 * than 350.
 */
#include "stages/boss_effects.h"

#include "game/emitter_setup.h"

namespace {

constexpr int kEffectLayer = 15;
constexpr float kPlateStopX = 700;
constexpr float kPlateBurstWidth = 350;

}  // namespace

void StartBlueShotFlash(const char* effect, float x, float y, IUnknown* listener, float sizeMin, float sizeMax,
                        const char* image) {
  StartEmitter({.effect = effect, .image = image, .layer = kEffectLayer, .growth = 400, .fade = -30,
                .lifetime = 200, .sizeMin = sizeMin, .sizeMax = sizeMax, .colour = 0x99ADFA},
               x, y, listener);
}

void StartBlurFlash(const char* effect, float x, float y, IUnknown* listener) {
  StartEmitter({.effect = effect, .image = "blur_flash", .layer = kEffectLayer, .perEmit = 5, .count = 5,
                .fade = 120, .lifetime = 1000, .sizeMin = 120, .sizeMax = 120, .colour = 0x99ADFA},
               x, y, listener);
}

void SlidePlateIn(Sprite* plate, float step) {
  // At or right of 700 the plate steps left and is clamped: x 705 with a step of 10 gives 695,
  // then 700; left of 700 nothing moves.
  if (plate->GetX() < kPlateStopX) return;
  plate->SetX(plate->GetX() - step);
  if (plate->GetX() < kPlateStopX) plate->SetX(kPlateStopX);
}

void BurstPlate(Sprite* plate, float step) {
  if (plate->GetScaleX() > kPlateBurstWidth) return;
  plate->SetScaleX(plate->GetScaleX() + step);
  plate->SetScaleY(plate->GetScaleY() + step);
  plate->SetTransparency(plate->GetTransparency() + 0.7f * step);
}
