/*
 * Helpers for boss effects: flashes and blurs started on layer 15, plates that slide in from the
 * right to a stop x and then grow and fade out or burst, and per-axis scale growth. They keep no
 * state of their own; each call moves or grows a sprite by one step, so callers repeat them to
 * animate.
 */
#include "stages/kit/boss/boss_effects.h"

#include "game/emitter_setup.h"

namespace {

constexpr int kEffectLayer = 15;
constexpr float kPlateStopX = 700;
constexpr float kPlateBurstWidth = 350;
constexpr float kPlateGone = 95;

}  // namespace

void StartBlueShotFlash(const char* effect, float x, float y, IUnknown* listener, float sizeMin, float sizeMax,
                        const char* image, int colour) {
  StartEmitter({.effect = effect, .image = image, .layer = kEffectLayer, .growth = 400, .fade = -30,
                .lifetime = 200, .sizeMin = sizeMin, .sizeMax = sizeMax, .colour = colour},
               x, y, listener);
}

void SlidePlateIn(Sprite* plate, float step) { SlidePlateIn(plate, step, kPlateStopX); }

void StartBlurFlash(const char* effect, float x, float y, IUnknown* listener) {
  StartEmitter({.effect = effect, .image = "blur_flash", .layer = kEffectLayer, .perEmit = 5, .count = 5,
                .fade = 120, .lifetime = 1000, .sizeMin = 120, .sizeMax = 120, .colour = 0x99ADFA},
               x, y, listener);
}

// The plate moves left only while at or right of stopX. From 705 with step 10 it reaches 695,
// which is clamped to 700 unless overshoots is set. With overshoots it stays at 695, because the
// next call returns at once.
void SlidePlateIn(Sprite* plate, float step, float stopX, bool overshoots) {
  if (plate->GetX() < stopX) return;
  plate->SetX(plate->GetX() - step);
  if (!overshoots && plate->GetX() < stopX) plate->SetX(stopX);
}

// A plate at or right of stopX is shown before it moves, so one created by HiddenSprite appears on
// its first call.
void ShowAndSlidePlateIn(Sprite* plate, float step, float stopX, bool overshoots) {
  if (plate->GetX() >= stopX) plate->SetVisible(VARIANT_TRUE);
  SlidePlateIn(plate, step, stopX, overshoots);
}

EnginePtr<Sprite> HiddenSprite(const char* name, const char* image, int layer, int x, int y) {
  EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite(name, image, layer, x, y);
  sprite->SetVisible(VARIANT_FALSE);
  return sprite;
}

void GrowScale(Sprite* sprite, float x, float y) {
  sprite->SetScaleX(sprite->GetScaleX() + x);
  sprite->SetScaleY(sprite->GetScaleY() + y);
}

// Each axis is clamped separately: scale 98 with step 5 and most 100 gives 103, then 100.
void GrowScaleTo(Sprite* sprite, float step, float most) {
  GrowScale(sprite, step, step);
  if (sprite->GetScaleX() >= most) sprite->SetScaleX(most);
  if (sprite->GetScaleY() >= most) sprite->SetScaleY(most);
}

// Returns true once transparency passes 95; for example, 90 plus step 10 gives 100.
bool GrowPlateOut(Sprite* plate, float step) {
  if (plate->GetTransparency() < kPlateGone) {
    plate->SetTransparency(plate->GetTransparency() + step);
    GrowScale(plate, step, step);
  }
  return plate->GetTransparency() > kPlateGone;
}

void BurstPlate(Sprite* plate, float step) {
  if (plate->GetScaleX() > kPlateBurstWidth) return;
  GrowScale(plate, step, step);
  plate->SetTransparency(plate->GetTransparency() + 0.7f * step);
}
