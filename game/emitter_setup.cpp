/*
 * Builds a particle emitter at a point from one EmitterSettings record through EmitterSetup's
 * chained setters, with gravity fixed at zero, and returns it.
 */
#include "game/emitter_setup.h"

EnginePtr<ParticleEmitter> StartEmitter(const EmitterSettings& settings, float x, float y, IUnknown* listener) {
  EmitterSetup setup(settings.effect, settings.image, settings.layer);
  setup.At(x, y).Angle(settings.angle).Gravity(0);
  // A negative colour leaves the tint unset, and a zero value skips Value.
  if (settings.colour >= 0) setup.Tint(settings.colour);
  if (settings.value != 0) setup.Value(settings.value);
  setup.Listener(listener)
      .PerEmit(settings.perEmit)
      .Interval(settings.interval)
      .Count(settings.count)
      .Growth(settings.growth)
      .Intensity(settings.intensity)
      .Fade(settings.fade)
      .Spin(settings.spin)
      .Lifetime(settings.lifetime)
      .Flag(false)
      .Directions(settings.dirMin, settings.dirMax);
  // Rotation bounds are set only when the settings ask for rotation.
  if (settings.rotation) setup.Rotations(settings.rotMin, settings.rotMax);
  setup.Sizes(settings.sizeMin, settings.sizeMax).Speeds(settings.speedMin, settings.speedMax).Emitting();
  return setup.Emitter();
}
