/*
 * Implements the scripting-facing side of a particle emitter. The raw setters and getters read and
 * write the ParticleSim's parameter block directly, and the scene drives the same object through
 * Advance, MarkRemoved and DropListener. Every raw operation opens with TVX_OPERATION, so an
 * injected failure returns before any state changes. The tint is kept in colour_ and copied into
 * the simulation's parameters at the start of each Advance. Removal is one-way: once alive_ is
 * false, SetEmitting and SetListener do nothing and Dispose returns at once.
 */
#include "emitter.h"

#include "core.h"

namespace tavrenix {

// Takes shared ownership of the Core and moves the strings in; alive_, finishReported_, the colour
// and the listener start from their member initialisers.
EmitterImpl::EmitterImpl(std::shared_ptr<Core> core, uint32_t id, std::string effect, std::string image, int layer)
    : core_(std::move(core)), id_(id), effect_(std::move(effect)), image_(std::move(image)), layer_(layer) {}

EmitterImpl::~EmitterImpl() = default;

// Stops emission as well as clearing alive_, so particles already in flight can finish while no
// new ones appear; raw_SetEmitting cannot restart it afterwards because it checks alive_.
void EmitterImpl::MarkRemoved() {
  alive_ = false;
  sim_.SetEmitting(false);
}

// Two ways of letting go of the listener, chosen by the caller: with leak set the stored pointer
// is overwritten in place, otherwise it is moved out and released.
void EmitterImpl::DropListener(bool leak) {
  if (leak) {
    // Writes null straight through the interface pointer reference and returns, without going
    // through the move-and-release path below.
    listener_.GetInterfacePtr() = nullptr;
    return;
  }
  // The release happens when `gone` leaves scope at the end of the function, after listener_ has
  // been handed over.
  EnginePtr<EmitterListener> gone = std::move(listener_);  // released last: game code may run
}

// Because the tint is copied here, a change made through the Tint handed out by raw_GetColor
// reaches the particles on the next Advance, not at once.
void EmitterImpl::Advance(int elapsedMs, std::mt19937& rng) {
  sim_.params.tint = colour_.Rgb();
  sim_.Advance(elapsedMs, rng);
}

// Each setter writes one value of the simulation's parameters.
#define TVX_EMITTER_SETTER(method, name, type, field) \
  HRESULT EmitterImpl::method(type value) {           \
    TVX_OPERATION(name);                              \
    sim_.params.field = value;                        \
    return S_OK;                                      \
  }

// Stores min into the low field and max into the high field exactly as given; for example
// SetSizeRange(4, 2) leaves sizeMin 4 and sizeMax 2.
#define TVX_EMITTER_RANGE(method, name, low, high)   \
  HRESULT EmitterImpl::method(float min, float max) { \
    TVX_OPERATION(name);                              \
    sim_.params.low = min;                            \
    sim_.params.high = max;                           \
    return S_OK;                                      \
  }

// Values are stored unconverted, so SetIntensity's percent lands in intensity and SetFadeRate's
// percent per second lands in fade as given.
TVX_EMITTER_SETTER(raw_SetParticleCount, "ParticleEmitter::SetParticleCount", int, count)
TVX_EMITTER_SETTER(raw_SetX, "ParticleEmitter::SetX", float, x)
TVX_EMITTER_SETTER(raw_SetY, "ParticleEmitter::SetY", float, y)
TVX_EMITTER_SETTER(raw_SetEmitterValue, "ParticleEmitter::SetEmitterValue", float, value)
TVX_EMITTER_SETTER(raw_SetAngle, "ParticleEmitter::SetAngle", float, angle)
TVX_EMITTER_SETTER(raw_SetIntensity, "ParticleEmitter::SetIntensity", float, intensity)
TVX_EMITTER_SETTER(raw_SetGravity, "ParticleEmitter::SetGravity", float, gravity)
TVX_EMITTER_SETTER(raw_SetEmitInterval, "ParticleEmitter::SetEmitInterval", int, intervalMs)
TVX_EMITTER_SETTER(raw_SetGrowthRate, "ParticleEmitter::SetGrowthRate", float, growth)
TVX_EMITTER_SETTER(raw_SetFadeRate, "ParticleEmitter::SetFadeRate", float, fade)
TVX_EMITTER_SETTER(raw_SetSpinRate, "ParticleEmitter::SetSpinRate", float, spin)
TVX_EMITTER_SETTER(raw_SetLifetime, "ParticleEmitter::SetLifetime", int, lifetimeMs)
TVX_EMITTER_SETTER(raw_SetParticlesPerEmit, "ParticleEmitter::SetParticlesPerEmit", int, perEmit)
TVX_EMITTER_RANGE(raw_SetSpeedRange, "ParticleEmitter::SetSpeedRange", speedMin, speedMax)
TVX_EMITTER_RANGE(raw_SetEmitterRange, "ParticleEmitter::SetEmitterRange", rangeA, rangeB)
TVX_EMITTER_RANGE(raw_SetSizeRange, "ParticleEmitter::SetSizeRange", sizeMin, sizeMax)
TVX_EMITTER_RANGE(raw_SetRotationRange, "ParticleEmitter::SetRotationRange", rotationMin, rotationMax)
TVX_EMITTER_RANGE(raw_SetDirectionRange, "ParticleEmitter::SetDirectionRange", directionMin, directionMax)

#undef TVX_EMITTER_SETTER
#undef TVX_EMITTER_RANGE

HRESULT EmitterImpl::raw_GetX(float* x) { TVX_GETTER("ParticleEmitter::GetX", x, sim_.params.x); }
HRESULT EmitterImpl::raw_GetY(float* y) { TVX_GETTER("ParticleEmitter::GetY", y, sim_.params.y); }
HRESULT EmitterImpl::raw_GetAngle(float* radians) { TVX_GETTER("ParticleEmitter::GetAngle", radians, sim_.params.angle); }
HRESULT EmitterImpl::raw_GetLifetime(int* ms) { TVX_GETTER("ParticleEmitter::GetLifetime", ms, sim_.params.lifetimeMs); }

// The tint object comes from the emitter's own Colour rather than from the simulation's
// parameters.
HRESULT EmitterImpl::raw_GetColor(Tint** tint) {
  TVX_OPERATION("ParticleEmitter::GetColor");
  TVX_REQUIRE(tint);
  return colour_.HandOut(tint);
}

// Returns S_OK even when the emitter is no longer alive and the request is ignored.
HRESULT EmitterImpl::raw_SetEmitting(VARIANT_BOOL emitting) {
  TVX_OPERATION("ParticleEmitter::SetEmitting");
  if (alive_) sim_.SetEmitting(emitting != 0);
  return S_OK;
}

// Any nonzero VARIANT_BOOL counts as true.
HRESULT EmitterImpl::raw_SetEmitterFlag(VARIANT_BOOL flag) {
  TVX_OPERATION("ParticleEmitter::SetEmitterFlag");
  sim_.params.flag = flag != 0;
  return S_OK;
}

HRESULT EmitterImpl::raw_SetListener(IUnknown* listener) {
  TVX_OPERATION("ParticleEmitter::SetListener");
  // A listener of an emitter out of the scene would never be told anything.
  if (!alive_ || core_->Down()) return S_OK;
  // The incoming IUnknown is queried for EmitterListener; its result replaces the current listener
  // even when it holds nothing.
  EnginePtr<EmitterListener> incoming = QueryListener<EmitterListener>(listener);
  std::swap(incoming, listener_);
  // Records how many frames the Core had begun when this listener was set, and the scene reads it
  // back through ListenerPass.
  listenerPass_ = core_->FramesBegun();
  return S_OK;  // the old listener is released here
}

// A second Dispose is a no-op, so the Core is told of a disposal only once per emitter.
HRESULT EmitterImpl::raw_Dispose() {
  TVX_OPERATION("ParticleEmitter::Dispose");
  if (!alive_) return S_OK;
  // The emitter is marked removed and the Core notified before the listener is dropped, so by the
  // time the release runs the emitter already counts as gone.
  MarkRemoved();
  core_->NoteDisposed();
  DropListener();
  return S_OK;
}

}  // namespace tavrenix
