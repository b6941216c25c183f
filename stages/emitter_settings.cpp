/*
 * Turns one EmitterSettings record into a running particle emitter at (x, y) that reports to
 * `listener`. It creates the emitter from the effect, image and layer, applies each field, and
 * switches emitting on only after everything is set. Three settings can be skipped: a negative
 * colour keeps the effect's own colour, a zero value skips SetEmitterValue, and the rotation range
 * is applied only when `rotation` is true.
 */
#include "stages/emitter_settings.h"

EnginePtr<ParticleEmitter> StartEmitter(const EmitterSettings& settings, float x, float y, IUnknown* listener) {
  EnginePtr<ParticleEmitter> emitter = g_engine->CreateParticleEmitter(settings.effect, settings.image, settings.layer);
  emitter->SetX(x);
  emitter->SetY(y);
  emitter->SetAngle(settings.angle);
  // Gravity is always zero, because no field controls it.
  emitter->SetGravity(0);
  if (settings.colour >= 0) emitter->GetColor()->SetColor(settings.colour);
  if (settings.value != 0) emitter->SetEmitterValue(settings.value);
  emitter->SetListener(listener);
  emitter->SetParticlesPerEmit(settings.perEmit);
  emitter->SetEmitInterval(settings.interval);
  emitter->SetParticleCount(settings.count);
  emitter->SetGrowthRate(settings.growth);
  emitter->SetIntensity(settings.intensity);
  emitter->SetFadeRate(settings.fade);
  emitter->SetSpinRate(settings.spin);
  emitter->SetLifetime(settings.lifetime);
  emitter->SetEmitterFlag(VARIANT_FALSE);
  emitter->SetDirectionRange(settings.dirMin, settings.dirMax);
  if (settings.rotation) emitter->SetRotationRange(settings.rotMin, settings.rotMax);
  emitter->SetSizeRange(settings.sizeMin, settings.sizeMax);
  emitter->SetSpeedRange(settings.speedMin, settings.speedMax);
  emitter->SetEmitting(VARIANT_TRUE);
  return emitter;
}
