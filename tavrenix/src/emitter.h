// A particle emitter of the scene: one particle simulation, its tint and the
// listener told once when the effect is over.
#pragma once

#include <memory>
#include <string>

#include "com_object.h"
#include "objects.h"
#include "particles.h"

namespace tavrenix {

class Core;

// Keeps one emitter's state: its identity and drawing placement, the particle simulation, its tint
// and its listener.
class EmitterImpl final : public ComObject<EmitterImpl, ParticleEmitter> {
 public:
  // A GUID for this implementation class, separate from the ParticleEmitter interface's own
  // identifier used in error information.
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B30}");

  // The id, effect, image and layer are fixed here; no method in the class changes them
  // afterwards.
  EmitterImpl(std::shared_ptr<Core> core, uint32_t id, std::string effect, std::string image, int layer);
  ~EmitterImpl();

  // The ParticleEmitter interface, in its declared order; each returns an HRESULT and writes
  // results through its pointer argument.
  HRESULT raw_SetParticleCount(int count) override;
  HRESULT raw_GetX(float* x) override;
  HRESULT raw_SetX(float x) override;
  HRESULT raw_GetY(float* y) override;
  HRESULT raw_SetY(float y) override;
  HRESULT raw_SetEmitterValue(float value) override;
  HRESULT raw_GetAngle(float* radians) override;
  HRESULT raw_SetAngle(float radians) override;
  HRESULT raw_SetIntensity(float percent) override;
  HRESULT raw_SetGravity(float gravity) override;
  HRESULT raw_GetColor(Tint** tint) override;
  HRESULT raw_SetEmitInterval(int ms) override;
  HRESULT raw_SetGrowthRate(float pixelsPerSecond) override;
  HRESULT raw_SetFadeRate(float percentPerSecond) override;
  HRESULT raw_SetSpinRate(float radiansPerSecond) override;
  HRESULT raw_GetLifetime(int* ms) override;
  HRESULT raw_SetLifetime(int ms) override;
  HRESULT raw_SetEmitting(VARIANT_BOOL emitting) override;
  HRESULT raw_SetEmitterFlag(VARIANT_BOOL flag) override;
  HRESULT raw_SetParticlesPerEmit(int count) override;
  HRESULT raw_SetListener(IUnknown* listener) override;
  HRESULT raw_SetSpeedRange(float min, float max) override;
  HRESULT raw_SetEmitterRange(float a, float b) override;
  HRESULT raw_SetSizeRange(float min, float max) override;
  HRESULT raw_SetRotationRange(float min, float max) override;
  HRESULT raw_Dispose() override;
  HRESULT raw_SetDirectionRange(float min, float max) override;

  // ---- the scene's side
  uint32_t Id() const { return id_; }
  // False once MarkRemoved has run, whether it was called by Dispose or by the scene.
  bool Alive() const { return alive_; }
  int Layer() const { return layer_; }
  const std::string& Effect() const { return effect_; }
  const std::string& Image() const { return image_; }
  // Read-only access for drawing; only the raw setters and Advance change the simulation.
  const ParticleSim& Sim() const { return sim_; }
  // The tint as a packed colour value, the same value Advance copies into the simulation.
  int TintRgb() const { return colour_.Rgb(); }

  // Called by raw_Dispose and open to the scene.
  void MarkRemoved();
  // Defaults to the releasing path; pass true to clear the pointer without going through the
  // move-and-release path.
  void DropListener(bool leak = false);
  // The listener's raw pointer, or null when none is set or it has been dropped.
  EmitterListener* Listener() const { return listener_.Get(); }
  // Zero until a listener has been set; after that, the Core's FramesBegun count at the last
  // raw_SetListener.
  int ListenerPass() const { return listenerPass_; }

  // Steps the simulation by the elapsed milliseconds, drawing random numbers from the caller's
  // generator.
  void Advance(int elapsedMs, std::mt19937& rng);
  bool Finished() const { return sim_.Finished(); }
  // A one-way flag: SetFinishReported sets it, and nothing in this class clears it.
  bool FinishReported() const { return finishReported_; }
  void SetFinishReported() { finishReported_ = true; }

 private:
  // Shared ownership keeps the Core alive for as long as any emitter refers to it.
  std::shared_ptr<Core> core_;
  uint32_t id_;
  std::string effect_;
  std::string image_;
  int layer_;
  // Cleared only by MarkRemoved.
  bool alive_ = true;
  bool finishReported_ = false;
  ParticleSim sim_;
  // The tint that Advance copies into the simulation on each step.
  Colour colour_{0xFFFFFF};
  // Replaced by raw_SetListener and emptied by DropListener.
  EnginePtr<EmitterListener> listener_;
  int listenerPass_ = 0;
};

}  // namespace tavrenix
