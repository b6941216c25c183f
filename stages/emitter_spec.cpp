/*
 * Builds a running particle emitter at (x, y) from an EmitterSpec, with `listener` attached. The
 * effect, image and layer decide what is created. Every spec field is then applied, gravity is
 * forced to zero, and emitting starts only at the end. A negative colour, a zero value and a false
 * rotation flag each leave their setting untouched.
 */
#include "stages/emitter_spec.h"

EnginePtr<ParticleEmitter> StartEmitter(const EmitterSpec& spec, float x, float y, IUnknown* listener) {
  EnginePtr<ParticleEmitter> emitter = g_engine->CreateParticleEmitter(spec.effect, spec.image, spec.layer);
  emitter->SetX(x);
  emitter->SetY(y);
  emitter->SetAngle(spec.angle);
  emitter->SetGravity(0);
  if (spec.colour >= 0) emitter->GetColor()->SetColor(spec.colour);
  if (spec.value != 0) emitter->SetEmitterValue(spec.value);
  emitter->SetListener(listener);
  emitter->SetParticlesPerEmit(spec.perEmit);
  emitter->SetEmitInterval(spec.interval);
  emitter->SetParticleCount(spec.count);
  emitter->SetGrowthRate(spec.growth);
  emitter->SetIntensity(spec.intensity);
  emitter->SetFadeRate(spec.fade);
  emitter->SetSpinRate(spec.spin);
  emitter->SetLifetime(spec.lifetime);
  emitter->SetEmitterFlag(VARIANT_FALSE);
  emitter->SetDirectionRange(spec.dirMin, spec.dirMax);
  if (spec.rotation) emitter->SetRotationRange(spec.rotMin, spec.rotMax);
  emitter->SetSizeRange(spec.sizeMin, spec.sizeMax);
  emitter->SetSpeedRange(spec.speedMin, spec.speedMax);
  emitter->SetEmitting(VARIANT_TRUE);
  return emitter;
}
