// The binding functions: one per engine operation. Each calls the raw
// operation, turns a negative status into _com_error and hands the result back
// as a value or as an EnginePtr that takes over the engine's reference.
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/tavrenix.h"

// Defined here and declared extern in tavrenix.h. It starts null and holds whatever engine the
// entry point stores in it.
SpriteEngine* g_engine = nullptr;

namespace {

// Throws the failure with the thread's error information, when the failing
// interface says it keeps some for calls through `iid`.
[[noreturn]] void RaiseFailure(IUnknown* itf, REFIID iid, HRESULT status) {
  // Both start null. info stays null whenever the interface keeps no error information, and
  // _com_error is then built with none.
  IErrorInfo* info = nullptr;
  ISupportErrorInfo* support = nullptr;
  // The success of this query adds a reference to support, and it is released right after the
  // check, before anything can throw.
  if (Succeeded(itf->QueryInterface(ISupportErrorInfo::kIid, reinterpret_cast<void**>(&support))) &&
      support != nullptr) {
    // Only S_OK counts. S_FALSE or a failure means no error information is kept for calls through
    // iid, so none is fetched.
    bool supported = support->InterfaceSupportsErrorInfo(iid) == S_OK;
    support->Release();
    // GetErrorInfo answers S_FALSE when the thread has no error object. Any answer other than S_OK
    // clears info, so the exception carries nothing left over.
    if (supported && GetErrorInfo(0, &info) != S_OK) info = nullptr;
  }
  // Thrown whether or not info was found, always with the raw operation's own status.
  throw _com_error(status, info);
}

// Maps the type of a raw operation's result slot to what the binding hands back.
template <class R>
struct Result {
  using Type = R;
  // Plain slot types such as int, float, VARIANT_BOOL and SpritePoint come back exactly as the
  // engine wrote them.
  static R From(R value) { return value; }
};
// Chosen for slots that hold a pointer to an engine interface, such as Tint* or Sprite*.
template <class T>
requires std::is_base_of_v<IUnknown, T>
struct Result<T*> {
  using Type = EnginePtr<T>;
  // The raw operation already wrote an owned reference into the slot, so false adds none. The
  // EnginePtr releases it when destroyed, and a null slot gives an empty pointer.
  static EnginePtr<T> From(T* object) { return EnginePtr<T>(object, false); }
};

// Calls `op` on `itf`. When the operation has one parameter more than the
// arguments given, that last one is the result slot.
template <class Itf, class... Params, class... Args>
auto CallEngine(Itf* itf, HRESULT (Itf::*op)(Params...), Args&&... args) {
  // Equal counts mean there is no slot. SetX(float) passes its one argument to raw_SetX(float),
  // this branch returns nothing, and auto deduces void.
  if constexpr (sizeof...(Params) == sizeof...(Args)) {
    // Arguments are forwarded as given. An EngineString argument meets a const OLECHAR* parameter
    // through its conversion operator, so its wide text stays alive until the binding returns.
    HRESULT status = (itf->*op)(std::forward<Args>(args)...);
    // Passes the called interface's own kIid, so the error lookup asks about exactly that
    // interface.
    if (Failed(status)) RaiseFailure(itf, Itf::kIid, status);
  } else {
    // Rejects at compile time any operation that leaves two or more parameters unfilled.
    static_assert(sizeof...(Params) == sizeof...(Args) + 1, "one result slot at most");
    using Slot = std::remove_pointer_t<std::tuple_element_t<sizeof...(Args), std::tuple<Params...>>>;
    // Value-initialized to 0 or null, so a raw call that succeeds without writing gives zero or an
    // empty EnginePtr.
    Slot slot{};
    // The slot's address fills the last parameter. For example, GetX() runs raw_GetX(&slot) with
    // slot a float.
    HRESULT status = (itf->*op)(std::forward<Args>(args)..., &slot);
    // The status is checked before the slot is used, so a failing call throws and hands back no
    // result.
    if (Failed(status)) RaiseFailure(itf, Itf::kIid, status);
    // Result picks a plain value or an owning EnginePtr by the slot's type.
    return Result<Slot>::From(slot);
  }
}

}  // namespace

// ---- Tint, FrameEvent, ListenerRegistry, RandomGenerator -------------------

void Tint::SetColor(int rgb) { CallEngine(this, &Tint::raw_SetColor, rgb); }
// One parameter and no argument, so the int that raw_GetElapsedMs writes to the slot is the return
// value.
int FrameEvent::GetElapsedMs() { return CallEngine(this, &FrameEvent::raw_GetElapsedMs); }
// The listener goes on as is, with no reference added here. The registry's int answer comes back
// through the slot.
int ListenerRegistry::Add(IUnknown* listener) { return CallEngine(this, &ListenerRegistry::raw_Add, listener); }
float RandomGenerator::NextFloat() { return CallEngine(this, &RandomGenerator::raw_NextFloat); }

// ---- Sprite ----------------------------------------------------------------

void Sprite::Dispose() { CallEngine(this, &Sprite::raw_Dispose); }
// The id fills the first parameter and the slot the second. For example, GetUserValue(3) runs
// raw_GetUserValue(3, &slot).
int Sprite::GetUserValue(int id) { return CallEngine(this, &Sprite::raw_GetUserValue, id); }
// Two arguments for two parameters, so there is no slot and nothing is returned.
void Sprite::SetUserValue(int id, int value) { CallEngine(this, &Sprite::raw_SetUserValue, id, value); }
float Sprite::GetX() { return CallEngine(this, &Sprite::raw_GetX); }
void Sprite::SetX(float x) { CallEngine(this, &Sprite::raw_SetX, x); }
float Sprite::GetY() { return CallEngine(this, &Sprite::raw_GetY); }
void Sprite::SetY(float y) { CallEngine(this, &Sprite::raw_SetY, y); }
int Sprite::GetFrame() { return CallEngine(this, &Sprite::raw_GetFrame); }
void Sprite::SetFrame(int frame) { CallEngine(this, &Sprite::raw_SetFrame, frame); }
// Returned as the engine wrote it, not turned into bool.
VARIANT_BOOL Sprite::IsVisible() { return CallEngine(this, &Sprite::raw_IsVisible); }
void Sprite::SetVisible(VARIANT_BOOL visible) { CallEngine(this, &Sprite::raw_SetVisible, visible); }
float Sprite::GetHeight() { return CallEngine(this, &Sprite::raw_GetHeight); }
float Sprite::GetWidth() { return CallEngine(this, &Sprite::raw_GetWidth); }
float Sprite::GetTransparency() { return CallEngine(this, &Sprite::raw_GetTransparency); }
void Sprite::SetTransparency(float percent) { CallEngine(this, &Sprite::raw_SetTransparency, percent); }
float Sprite::GetIntensity() { return CallEngine(this, &Sprite::raw_GetIntensity); }
void Sprite::SetIntensity(float percent) { CallEngine(this, &Sprite::raw_SetIntensity, percent); }
float Sprite::GetScaleX() { return CallEngine(this, &Sprite::raw_GetScaleX); }
void Sprite::SetScaleX(float percent) { CallEngine(this, &Sprite::raw_SetScaleX, percent); }
float Sprite::GetScaleY() { return CallEngine(this, &Sprite::raw_GetScaleY); }
void Sprite::SetScaleY(float percent) { CallEngine(this, &Sprite::raw_SetScaleY, percent); }
void Sprite::SetScale(float percent) { CallEngine(this, &Sprite::raw_SetScale, percent); }
void Sprite::SetAnchor(int anchor) { CallEngine(this, &Sprite::raw_SetAnchor, anchor); }
// The returned EnginePtr takes over the Tint reference the engine hands out and releases it when
// it goes.
EnginePtr<Tint> Sprite::GetColor() { return CallEngine(this, &Sprite::raw_GetColor); }
void Sprite::SetMirrorX(VARIANT_BOOL mirror) { CallEngine(this, &Sprite::raw_SetMirrorX, mirror); }
void Sprite::SetMirrorY(VARIANT_BOOL mirror) { CallEngine(this, &Sprite::raw_SetMirrorY, mirror); }
// text is an EngineString made from the caller's narrow text. It frees its block when this
// function returns, after the raw call.
void Sprite::SetText(EngineString text) { CallEngine(this, &Sprite::raw_SetText, text); }
// parent goes through as a raw pointer. This binding neither adds nor drops a reference.
void Sprite::AttachTo(Sprite* parent) { CallEngine(this, &Sprite::raw_AttachTo, parent); }
float Sprite::GetAngle() { return CallEngine(this, &Sprite::raw_GetAngle); }
void Sprite::SetAngle(float radians) { CallEngine(this, &Sprite::raw_SetAngle, radians); }
// The listener pointer reaches the engine unchanged, with no reference added by this binding.
void Sprite::SetListener(IUnknown* listener) { CallEngine(this, &Sprite::raw_SetListener, listener); }
float Sprite::GetScreenX() { return CallEngine(this, &Sprite::raw_GetScreenX); }
float Sprite::GetScreenY() { return CallEngine(this, &Sprite::raw_GetScreenY); }
int Sprite::GetCollisionKind() { return CallEngine(this, &Sprite::raw_GetCollisionKind); }
void Sprite::SetCollisionKind(int kind) { CallEngine(this, &Sprite::raw_SetCollisionKind, kind); }
VARIANT_BOOL Sprite::IsAlive() { return CallEngine(this, &Sprite::raw_IsAlive); }
float Sprite::Random() { return CallEngine(this, &Sprite::raw_Random); }
int Sprite::GetFrameCount() { return CallEngine(this, &Sprite::raw_GetFrameCount); }
int Sprite::GetTag() { return CallEngine(this, &Sprite::raw_GetTag); }
void Sprite::SetTag(int tag) { CallEngine(this, &Sprite::raw_SetTag, tag); }
VARIANT_BOOL Sprite::IsOffScreen() { return CallEngine(this, &Sprite::raw_IsOffScreen); }
void Sprite::Pulse() { CallEngine(this, &Sprite::raw_Pulse); }
// other and the result slot fill raw_AngleTo's two parameters, and the angle comes back as a
// float.
float Sprite::AngleTo(Sprite* other) { return CallEngine(this, &Sprite::raw_AngleTo, other); }
// The slot is a SpritePoint, so the new place comes back as a plain value. It starts from (0, 0)
// if the engine writes nothing.
SpritePoint Sprite::MoveBy(float dx, float dy) { return CallEngine(this, &Sprite::raw_MoveBy, dx, dy); }

// Every engine sprite is an AnimatedSprite; the game calls these on its Sprite
// pointers without asking for the interface.
void Sprite::PlayFrames(float framesPerSecond, int first, int last, int a, int b) {
  // Itf is AnimatedSprite here, so a failure's error lookup uses AnimatedSprite's kIid, not
  // Sprite's.
  CallEngine(static_cast<AnimatedSprite*>(this), &AnimatedSprite::raw_PlayFrames, framesPerSecond, first, last, a, b);
}
void Sprite::LoopFrames(float framesPerSecond, int first, int last, int a, int b) {
  // Same cast and error lookup as PlayFrames, through the looping operation.
  CallEngine(static_cast<AnimatedSprite*>(this), &AnimatedSprite::raw_LoopFrames, framesPerSecond, first, last, a, b);
}

// ---- ParticleEmitter -------------------------------------------------------

void ParticleEmitter::SetParticleCount(int count) { CallEngine(this, &ParticleEmitter::raw_SetParticleCount, count); }
// Same getter shape as Sprite's, but through ParticleEmitter's own table and its own kIid.
float ParticleEmitter::GetX() { return CallEngine(this, &ParticleEmitter::raw_GetX); }
void ParticleEmitter::SetX(float x) { CallEngine(this, &ParticleEmitter::raw_SetX, x); }
float ParticleEmitter::GetY() { return CallEngine(this, &ParticleEmitter::raw_GetY); }
void ParticleEmitter::SetY(float y) { CallEngine(this, &ParticleEmitter::raw_SetY, y); }
void ParticleEmitter::SetEmitterValue(float value) { CallEngine(this, &ParticleEmitter::raw_SetEmitterValue, value); }
float ParticleEmitter::GetAngle() { return CallEngine(this, &ParticleEmitter::raw_GetAngle); }
void ParticleEmitter::SetAngle(float radians) { CallEngine(this, &ParticleEmitter::raw_SetAngle, radians); }
void ParticleEmitter::SetIntensity(float percent) { CallEngine(this, &ParticleEmitter::raw_SetIntensity, percent); }
void ParticleEmitter::SetGravity(float gravity) { CallEngine(this, &ParticleEmitter::raw_SetGravity, gravity); }
// An owning EnginePtr<Tint>, as Sprite::GetColor gives.
EnginePtr<Tint> ParticleEmitter::GetColor() { return CallEngine(this, &ParticleEmitter::raw_GetColor); }
void ParticleEmitter::SetEmitInterval(int ms) { CallEngine(this, &ParticleEmitter::raw_SetEmitInterval, ms); }
void ParticleEmitter::SetGrowthRate(float rate) { CallEngine(this, &ParticleEmitter::raw_SetGrowthRate, rate); }
void ParticleEmitter::SetFadeRate(float rate) { CallEngine(this, &ParticleEmitter::raw_SetFadeRate, rate); }
void ParticleEmitter::SetSpinRate(float rate) { CallEngine(this, &ParticleEmitter::raw_SetSpinRate, rate); }
int ParticleEmitter::GetLifetime() { return CallEngine(this, &ParticleEmitter::raw_GetLifetime); }
void ParticleEmitter::SetLifetime(int ms) { CallEngine(this, &ParticleEmitter::raw_SetLifetime, ms); }
void ParticleEmitter::SetEmitting(VARIANT_BOOL emitting) {
  CallEngine(this, &ParticleEmitter::raw_SetEmitting, emitting);
}
void ParticleEmitter::SetEmitterFlag(VARIANT_BOOL flag) {
  CallEngine(this, &ParticleEmitter::raw_SetEmitterFlag, flag);
}
void ParticleEmitter::SetParticlesPerEmit(int count) {
  CallEngine(this, &ParticleEmitter::raw_SetParticlesPerEmit, count);
}
void ParticleEmitter::SetListener(IUnknown* listener) { CallEngine(this, &ParticleEmitter::raw_SetListener, listener); }
// Both bounds go through in the order given. Nothing here compares them.
void ParticleEmitter::SetSpeedRange(float min, float max) {
  CallEngine(this, &ParticleEmitter::raw_SetSpeedRange, min, max);
}
void ParticleEmitter::SetEmitterRange(float a, float b) {
  CallEngine(this, &ParticleEmitter::raw_SetEmitterRange, a, b);
}
void ParticleEmitter::SetSizeRange(float min, float max) {
  CallEngine(this, &ParticleEmitter::raw_SetSizeRange, min, max);
}
void ParticleEmitter::SetRotationRange(float min, float max) {
  CallEngine(this, &ParticleEmitter::raw_SetRotationRange, min, max);
}
// Only forwards the call. The reference held by any EnginePtr to this emitter is left as it is.
void ParticleEmitter::Dispose() { CallEngine(this, &ParticleEmitter::raw_Dispose); }
void ParticleEmitter::SetDirectionRange(float min, float max) {
  CallEngine(this, &ParticleEmitter::raw_SetDirectionRange, min, max);
}

// ---- SpriteList ------------------------------------------------------------

VARIANT_BOOL SpriteList::Rewind() { return CallEngine(this, &SpriteList::raw_Rewind); }
VARIANT_BOOL SpriteList::MoveNext() { return CallEngine(this, &SpriteList::raw_MoveNext); }
// Each call yields its own owned Sprite reference in a new EnginePtr.
EnginePtr<Sprite> SpriteList::GetCurrent() { return CallEngine(this, &SpriteList::raw_GetCurrent); }
void SpriteList::RemoveCurrent() { CallEngine(this, &SpriteList::raw_RemoveCurrent); }
void SpriteList::Add(Sprite* sprite) { CallEngine(this, &SpriteList::raw_Add, sprite); }
// A null slot becomes an empty EnginePtr, so a walk can go on for as long as the result tests
// true.
EnginePtr<Sprite> SpriteList::Next() { return CallEngine(this, &SpriteList::raw_Next); }

// ---- SpriteEngine ----------------------------------------------------------

void SpriteEngine::SetStartupSettingA(int value) { CallEngine(this, &SpriteEngine::raw_SetStartupSettingA, value); }
void SpriteEngine::SetStartupSettingC(int value) { CallEngine(this, &SpriteEngine::raw_SetStartupSettingC, value); }
void SpriteEngine::EndFrame() { CallEngine(this, &SpriteEngine::raw_EndFrame); }
// The VARIANT_BOOL comes back from the slot unchanged.
VARIANT_BOOL SpriteEngine::BeginFrame() { return CallEngine(this, &SpriteEngine::raw_BeginFrame); }
void SpriteEngine::TriggerBlastEffect(int strength) {
  CallEngine(this, &SpriteEngine::raw_TriggerBlastEffect, strength);
}
void SpriteEngine::PauseScene() { CallEngine(this, &SpriteEngine::raw_PauseScene); }
void SpriteEngine::ResumeScene() { CallEngine(this, &SpriteEngine::raw_ResumeScene); }
void SpriteEngine::ClearScene() { CallEngine(this, &SpriteEngine::raw_ClearScene); }
// line becomes an EngineString at the call. A failed conversion throws before the engine is
// reached.
void SpriteEngine::Log(EngineString line) { CallEngine(this, &SpriteEngine::raw_Log, line); }
VARIANT_BOOL SpriteEngine::IsClosed() { return CallEngine(this, &SpriteEngine::raw_IsClosed); }
VARIANT_BOOL SpriteEngine::IsQuitRequested() { return CallEngine(this, &SpriteEngine::raw_IsQuitRequested); }
VARIANT_BOOL SpriteEngine::HasKeyEvent() { return CallEngine(this, &SpriteEngine::raw_HasKeyEvent); }
int SpriteEngine::GetEventKey() { return CallEngine(this, &SpriteEngine::raw_GetEventKey); }
// code fills the first parameter, and the down state comes back through the slot.
VARIANT_BOOL SpriteEngine::IsKeyDown(int code) { return CallEngine(this, &SpriteEngine::raw_IsKeyDown, code); }
void SpriteEngine::SetStartupFlag(VARIANT_BOOL flag) { CallEngine(this, &SpriteEngine::raw_SetStartupFlag, flag); }
void SpriteEngine::SetTitle(EngineString title) { CallEngine(this, &SpriteEngine::raw_SetTitle, title); }
void SpriteEngine::SetResourceFile(EngineString file) { CallEngine(this, &SpriteEngine::raw_SetResourceFile, file); }
int SpriteEngine::GetScreenWidth() { return CallEngine(this, &SpriteEngine::raw_GetScreenWidth); }
int SpriteEngine::GetScreenHeight() { return CallEngine(this, &SpriteEngine::raw_GetScreenHeight); }
void SpriteEngine::SetStartupSettingB(int value) { CallEngine(this, &SpriteEngine::raw_SetStartupSettingB, value); }
// Takes over the registry reference the engine hands out.
EnginePtr<ListenerRegistry> SpriteEngine::GetListenerRegistry() {
  return CallEngine(this, &SpriteEngine::raw_GetListenerRegistry);
}
int SpriteEngine::GetTimeMs() { return CallEngine(this, &SpriteEngine::raw_GetTimeMs); }
EnginePtr<Tint> SpriteEngine::GetSceneTint() { return CallEngine(this, &SpriteEngine::raw_GetSceneTint); }
// Five arguments fill the first five parameters and the slot the sixth. Both strings stay alive
// until the call returns.
EnginePtr<Sprite> SpriteEngine::CreateNamedSprite(EngineString name, EngineString image, int layer, int x, int y) {
  return CallEngine(this, &SpriteEngine::raw_CreateNamedSprite, name, image, layer, x, y);
}
EnginePtr<Sprite> SpriteEngine::CreateSprite(EngineString image, int layer) {
  // Two arguments and the sprite slot third, with the new sprite's first reference in the returned
  // EnginePtr.
  return CallEngine(this, &SpriteEngine::raw_CreateSprite, image, layer);
}
EnginePtr<ParticleEmitter> SpriteEngine::CreateParticleEmitter(EngineString effect, EngineString image, int layer) {
  // The new emitter's reference arrives in the returned EnginePtr. The two texts are converted
  // before the call and freed after it.
  return CallEngine(this, &SpriteEngine::raw_CreateParticleEmitter, effect, image, layer);
}
void SpriteEngine::PlaySound(EngineString sound, int channel, int a, int b) {
  // Four arguments for four parameters: no slot and nothing returned.
  CallEngine(this, &SpriteEngine::raw_PlaySound, sound, channel, a, b);
}
EnginePtr<SpriteList> SpriteEngine::CreateSpriteList() { return CallEngine(this, &SpriteEngine::raw_CreateSpriteList); }
// Takes over the generator reference from the slot.
EnginePtr<RandomGenerator> SpriteEngine::CreateRandom() { return CallEngine(this, &SpriteEngine::raw_CreateRandom); }
void SpriteEngine::EnableCollision(int kindA, int kindB) {
  CallEngine(this, &SpriteEngine::raw_EnableCollision, kindA, kindB);
}
// layer goes in, and the offset comes out through the float slot.
float SpriteEngine::GetLayerOffsetY(int layer) { return CallEngine(this, &SpriteEngine::raw_GetLayerOffsetY, layer); }
void SpriteEngine::SetLayerOffsetY(int layer, float offset) {
  CallEngine(this, &SpriteEngine::raw_SetLayerOffsetY, layer, offset);
}
void SpriteEngine::SetChannelVolume(int channel, int volume) {
  CallEngine(this, &SpriteEngine::raw_SetChannelVolume, channel, volume);
}
void SpriteEngine::SetChannelPan(int channel, int pan) {
  // Two plain ints, forwarded in order.
  CallEngine(this, &SpriteEngine::raw_SetChannelPan, channel, pan);
}
