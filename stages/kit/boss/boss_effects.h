// Looks that the bosses of several stages share: the blue flash that
// announces a bullet, the bullets' fade-in, and the name plate of a spell or
// a beam that slides in at the top right and bursts away.
#pragma once

#include "engine/tavrenix.h"
#include "game/sprite_walk.h"

constexpr int kBlueShotFlash = 0x99ADFA;

// The small blue flash that announces a bullet at its origin (some kinds
// flash bigger, or in another picture).
void StartBlueShotFlash(const char* effect, float x, float y, IUnknown* listener, float sizeMin = 10,
                        float sizeMax = 50, const char* image = "flash", int colour = kBlueShotFlash);
inline void StartBlueShotFlash(const char* effect, float x, float y, IUnknown* listener, const char* image) {
  StartBlueShotFlash(effect, x, y, listener, 10, 50, image);
}

// The bigger blue flash of blurred light at a shot's origin: five particles
// of 120, fading within a second.
void StartBlurFlash(const char* effect, float x, float y, IUnknown* listener);

// Bullets start unseen and show themselves within 0.4 s.
inline void FadeInBullet(Sprite* bullet, float dt) { FadeIn(bullet, 1, 250, dt); }

// A named sprite made hidden, for a boss to show when its spell calls it.
EnginePtr<Sprite> HiddenSprite(const char* name, const char* image, int layer, int x, int y);

// The sprite's scale grows by `x` and `y` percent (shrinks when negative).
void GrowScale(Sprite* sprite, float x, float y);
// Both axes grown by `step`, each then held at `most`.
void GrowScaleTo(Sprite* sprite, float step, float most);

// The plate moves left by `step` until it stands at x 700.
void SlidePlateIn(Sprite* plate, float step);
// The same with its own stop; one that `overshoots` is not held at the stop
// but halts where its last step left it.
void SlidePlateIn(Sprite* plate, float step, float stopX, bool overshoots = false);
// A plate that shows itself while it is still at or right of its stop, then
// slides in.
void ShowAndSlidePlateIn(Sprite* plate, float step, float stopX, bool overshoots = false);
// The plate fades and grows by `step` while less than 95 transparent; true
// once it has passed 95.
bool GrowPlateOut(Sprite* plate, float step);

// The plate grows by `step` percent and fades by 0.7 × `step` until it is
// wider than 350 %.
void BurstPlate(Sprite* plate, float step);
