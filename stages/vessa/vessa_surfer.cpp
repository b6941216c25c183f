/*
 * Sets up the surfers as a crossing flyer row, with the vessa surfer kind and shot, a speed of 250
 * and a volley setting of 150 ms.
 */
#include "stages/vessa/vessa_surfer.h"

#include "game/emitter_setup.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/vessa/vessa_kinds.h"

namespace {

const CrossingFlyerRow kVessaSurferRow{
    .kind = &kVessaSurfer,
    .shot = &kVessaSurferShot,
    .speed = 250,
    .volleyMs = 150,
    .easyExtraRight = 100,
    .easyExtraLeft = 100,
    .pairHeading = 0,
    .volley =
        [](KitShot& shots, Sprite* surfer, IUnknown* listener) {
          StartEmitter({.effect = "ripple", .image = "round", .layer = 79, .growth = 1000, .fade = 100,
                        .lifetime = 500, .sizeMin = 0, .sizeMax = 10, .colour = 0x9BC8FF, .value = 70},
                       surfer->GetX(), surfer->GetY(), listener);
          // Each volley is one bullet at a random angle within a full turn, marked by a ripple
          // emitter at the surfer.
          shots.Spawn(surfer->GetX(), surfer->GetY(), surfer->Random() * kFullTurn);
          surfer->Pulse();
        },
    .mirroredHeadingRight = true,
    .exit = FlyerExit::kPastFifty,
};

}  // namespace

EnginePtr<VessaSurferEnemy> CreateVessaSurferEnemy() { return CreateCrossingFlyer(kVessaSurferRow); }
