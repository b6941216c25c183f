// The sprite engine's interfaces as the game binds them.
//
// Each interface starts with the three IUnknown and the four IDispatch slots,
// then its own operations in a fixed order. The engine library implements the
// raw_ operations (status in, results through the last pointer); the game calls
// the binding functions of the same name without the prefix (binding.cpp),
// which turn a negative status into _com_error and hand results back as values
// or as EnginePtr<T>.
#pragma once

#include "engine/engine_ptr.h"
#include "engine/engine_string.h"
#include "platform/com.h"

// Declared ahead so that each interface below can name the others by pointer.
struct SpriteEngine;
struct Sprite;
struct AnimatedSprite;
struct ParticleEmitter;
struct SpriteList;
struct RandomGenerator;
struct Tint;
struct ListenerRegistry;
struct FrameEvent;

// Where a sprite stands after a move.
struct SpritePoint {
  // Zero by default, so the binding's value-initialized slot starts at (0, 0).
  float x = 0, y = 0;
};

// A colour handed out by sprites, emitters and the scene. Its one operation sets it.
struct Tint : IDispatch {
  // constexpr, so the text is parsed at compile time. The binding passes this id to the error
  // lookup when a Tint call fails.
  static constexpr IID kIid = ParseGuid("{69B6A136-744F-42EE-8D3D-1F2DE865A28F}");
  // Returns a status only and has no slot, so the binding SetColor returns nothing.
  virtual HRESULT raw_SetColor(int rgb) = 0;

  void SetColor(int rgb);

 protected:
  // Protected and not virtual: no caller can delete through this pointer, the object ends through
  // Release, and no destructor slot is added to the table.
  ~Tint() = default;
};

struct FrameEvent : IDispatch {
  static constexpr IID kIid = ParseGuid("{EDB2D153-7408-4B23-A5B9-2578D5A3E125}");
  // The only parameter is the slot, so GetElapsedMs takes no argument and returns the int.
  virtual HRESULT raw_GetElapsedMs(int* ms) = 0;

  int GetElapsedMs();

 protected:
  ~FrameEvent() = default;
};

struct ListenerRegistry : IDispatch {
  static constexpr IID kIid = ParseGuid("{8E2A6682-4C9B-48A1-8D06-9FB1B13F3D28}");
  // listener goes in and an int answer comes out, and the binding Add returns that int.
  virtual HRESULT raw_Add(IUnknown* listener, int* result) = 0;

  int Add(IUnknown* listener);

 protected:
  ~ListenerRegistry() = default;
};

struct RandomGenerator : IDispatch {
  static constexpr IID kIid = ParseGuid("{CA718D26-B933-4480-A55E-17A390CADE10}");
  // Slot only, so NextFloat returns the float the engine writes.
  virtual HRESULT raw_NextFloat(float* value) = 0;

  float NextFloat();

 protected:
  ~RandomGenerator() = default;
};

struct Sprite : IDispatch {
  static constexpr IID kIid = ParseGuid("{D12DD292-9A31-449C-ABF1-7D067C7FBC49}");
  // The first of Sprite's own slots, right after the seven inherited ones.
  virtual HRESULT raw_Dispose() = 0;
  // Takes an id and writes the value through the slot. The setter below takes the same id and the
  // value.
  virtual HRESULT raw_GetUserValue(int id, int* value) = 0;
  virtual HRESULT raw_SetUserValue(int id, int value) = 0;
  virtual HRESULT raw_GetX(float* x) = 0;
  virtual HRESULT raw_SetX(float x) = 0;
  virtual HRESULT raw_GetY(float* y) = 0;
  virtual HRESULT raw_SetY(float y) = 0;
  virtual HRESULT raw_GetFrame(int* frame) = 0;
  virtual HRESULT raw_SetFrame(int frame) = 0;
  // VARIANT_BOOL through the slot, which the binding returns unchanged.
  virtual HRESULT raw_IsVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT raw_SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT raw_GetHeight(float* height) = 0;
  virtual HRESULT raw_GetWidth(float* width) = 0;
  virtual HRESULT raw_GetTransparency(float* percent) = 0;
  virtual HRESULT raw_SetTransparency(float percent) = 0;
  virtual HRESULT raw_GetIntensity(float* percent) = 0;
  virtual HRESULT raw_SetIntensity(float percent) = 0;
  virtual HRESULT raw_GetScaleX(float* percent) = 0;
  virtual HRESULT raw_SetScaleX(float percent) = 0;
  virtual HRESULT raw_GetScaleY(float* percent) = 0;
  virtual HRESULT raw_SetScaleY(float percent) = 0;
  virtual HRESULT raw_SetScale(float percent) = 0;  // both axes at once
  virtual HRESULT raw_SetAnchor(int anchor) = 0;
  // Writes a Tint pointer that carries one reference, which the binding's EnginePtr takes over.
  virtual HRESULT raw_GetColor(Tint** tint) = 0;
  virtual HRESULT raw_SetMirrorX(VARIANT_BOOL mirror) = 0;
  virtual HRESULT raw_SetMirrorY(VARIANT_BOOL mirror) = 0;
  // Receives an EngineString's wide text. The pointer is only valid for the length of the call.
  virtual HRESULT raw_SetText(const OLECHAR* text) = 0;
  virtual HRESULT raw_AttachTo(Sprite* parent) = 0;
  virtual HRESULT raw_GetAngle(float* radians) = 0;
  virtual HRESULT raw_SetAngle(float radians) = 0;
  // Takes any IUnknown. AsListenerPointer in game_object.h yields such a pointer without adding a
  // reference.
  virtual HRESULT raw_SetListener(IUnknown* listener) = 0;
  virtual HRESULT raw_GetScreenX(float* x) = 0;
  virtual HRESULT raw_GetScreenY(float* y) = 0;
  virtual HRESULT raw_GetCollisionKind(int* kind) = 0;
  virtual HRESULT raw_SetCollisionKind(int kind) = 0;
  virtual HRESULT raw_IsAlive(VARIANT_BOOL* alive) = 0;
  virtual HRESULT raw_Random(float* value) = 0;
  virtual HRESULT raw_GetFrameCount(int* count) = 0;
  virtual HRESULT raw_GetTag(int* tag) = 0;
  virtual HRESULT raw_SetTag(int tag) = 0;
  virtual HRESULT raw_IsOffScreen(VARIANT_BOOL* offScreen) = 0;
  virtual HRESULT raw_Pulse() = 0;
  // Two parameters: the other sprite, then the slot for the angle.
  virtual HRESULT raw_AngleTo(Sprite* other, float* radians) = 0;
  // Added after the game's own operations: one call for the step every mover
  // makes each frame (x += dx, y += dy), handing back the new place.
  virtual HRESULT raw_MoveBy(float dx, float dy, SpritePoint* at) = 0;

  // The bindings, in the raw operations' order, defined in binding.cpp. They are not virtual, so
  // they take no table slots.
  void Dispose();
  int GetUserValue(int id);
  void SetUserValue(int id, int value);
  float GetX();
  void SetX(float x);
  float GetY();
  void SetY(float y);
  int GetFrame();
  void SetFrame(int frame);
  VARIANT_BOOL IsVisible();
  void SetVisible(VARIANT_BOOL visible);
  float GetHeight();
  float GetWidth();
  float GetTransparency();
  void SetTransparency(float percent);
  float GetIntensity();
  void SetIntensity(float percent);
  float GetScaleX();
  void SetScaleX(float percent);
  float GetScaleY();
  void SetScaleY(float percent);
  void SetScale(float percent);
  void SetAnchor(int anchor);
  // Hands back an owning pointer, so the Tint stays referenced for as long as the EnginePtr holds
  // it.
  EnginePtr<Tint> GetColor();
  void SetMirrorX(VARIANT_BOOL mirror);
  void SetMirrorY(VARIANT_BOOL mirror);
  // Taken by value and not copyable, so a narrow text argument builds the EngineString in place at
  // the call.
  void SetText(EngineString text);
  void AttachTo(Sprite* parent);
  float GetAngle();
  void SetAngle(float radians);
  void SetListener(IUnknown* listener);
  float GetScreenX();
  float GetScreenY();
  int GetCollisionKind();
  void SetCollisionKind(int kind);
  VARIANT_BOOL IsAlive();
  float Random();
  int GetFrameCount();
  int GetTag();
  void SetTag(int tag);
  VARIANT_BOOL IsOffScreen();
  void Pulse();
  // Takes a raw Sprite pointer, which an EnginePtr's Get() supplies.
  float AngleTo(Sprite* other);
  // Returns the place by value, with no reference involved.
  SpritePoint MoveBy(float dx, float dy);

  // AnimatedSprite's two operations, called on a Sprite pointer as the game does.
  void PlayFrames(float framesPerSecond, int first, int last, int a, int b);
  // Both reach AnimatedSprite through a static_cast in binding.cpp, with no QueryInterface.
  void LoopFrames(float framesPerSecond, int first, int last, int a, int b);

 protected:
  ~Sprite() = default;
};

// Every sprite the engine makes is also an AnimatedSprite.
struct AnimatedSprite : Sprite {
  // The id under which a PlayFrames or LoopFrames failure is looked up.
  static constexpr IID kIid = ParseGuid("{87D1FC52-6481-400D-84B7-5C68A48A9403}");
  // Derived from Sprite alone, so these two slots come right after raw_MoveBy in the same table.
  virtual HRESULT raw_PlayFrames(float framesPerSecond, int first, int last, int a, int b) = 0;
  virtual HRESULT raw_LoopFrames(float framesPerSecond, int first, int last, int a, int b) = 0;

 protected:
  ~AnimatedSprite() = default;
};

struct ParticleEmitter : IDispatch {
  static constexpr IID kIid = ParseGuid("{8595596D-FC2A-4482-83A5-5CA719B90068}");
  // ParticleEmitter derives from IDispatch, not Sprite, so its GetX and the like are separate
  // slots checked under their own kIid.
  virtual HRESULT raw_SetParticleCount(int count) = 0;
  virtual HRESULT raw_GetX(float* x) = 0;
  virtual HRESULT raw_SetX(float x) = 0;
  virtual HRESULT raw_GetY(float* y) = 0;
  virtual HRESULT raw_SetY(float y) = 0;
  virtual HRESULT raw_SetEmitterValue(float value) = 0;
  virtual HRESULT raw_GetAngle(float* radians) = 0;
  virtual HRESULT raw_SetAngle(float radians) = 0;
  virtual HRESULT raw_SetIntensity(float percent) = 0;
  virtual HRESULT raw_SetGravity(float gravity) = 0;
  // A Tint carrying one reference, as with Sprite's colour.
  virtual HRESULT raw_GetColor(Tint** tint) = 0;
  virtual HRESULT raw_SetEmitInterval(int ms) = 0;
  virtual HRESULT raw_SetGrowthRate(float pixelsPerSecond) = 0;
  virtual HRESULT raw_SetFadeRate(float percentPerSecond) = 0;
  virtual HRESULT raw_SetSpinRate(float radiansPerSecond) = 0;
  virtual HRESULT raw_GetLifetime(int* ms) = 0;
  virtual HRESULT raw_SetLifetime(int ms) = 0;
  virtual HRESULT raw_SetEmitting(VARIANT_BOOL emitting) = 0;
  virtual HRESULT raw_SetEmitterFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT raw_SetParticlesPerEmit(int count) = 0;
  // Same shape as Sprite's listener setter.
  virtual HRESULT raw_SetListener(IUnknown* listener) = 0;
  // Two values and no slot. The range setters below share this shape.
  virtual HRESULT raw_SetSpeedRange(float min, float max) = 0;
  virtual HRESULT raw_SetEmitterRange(float a, float b) = 0;
  virtual HRESULT raw_SetSizeRange(float min, float max) = 0;
  virtual HRESULT raw_SetRotationRange(float min, float max) = 0;
  // Dispose sits between two range setters. The table follows declaration order, so moving it
  // would shift every later slot.
  virtual HRESULT raw_Dispose() = 0;
  virtual HRESULT raw_SetDirectionRange(float min, float max) = 0;

  void SetParticleCount(int count);
  float GetX();
  void SetX(float x);
  float GetY();
  void SetY(float y);
  void SetEmitterValue(float value);
  float GetAngle();
  void SetAngle(float radians);
  void SetIntensity(float percent);
  void SetGravity(float gravity);
  // Owning EnginePtr<Tint>, which releases the colour when it goes out of scope.
  EnginePtr<Tint> GetColor();
  void SetEmitInterval(int ms);
  void SetGrowthRate(float pixelsPerSecond);
  void SetFadeRate(float percentPerSecond);
  void SetSpinRate(float radiansPerSecond);
  int GetLifetime();
  void SetLifetime(int ms);
  void SetEmitting(VARIANT_BOOL emitting);
  void SetEmitterFlag(VARIANT_BOOL flag);
  void SetParticlesPerEmit(int count);
  void SetListener(IUnknown* listener);
  void SetSpeedRange(float min, float max);
  void SetEmitterRange(float a, float b);
  void SetSizeRange(float min, float max);
  void SetRotationRange(float min, float max);
  void Dispose();
  void SetDirectionRange(float min, float max);

 protected:
  ~ParticleEmitter() = default;
};

struct SpriteList : IDispatch {
  static constexpr IID kIid = ParseGuid("{688C4D09-D4A5-421B-9CDB-4B2AF52ED036}");
  // Restarts the walk, and the engine's VARIANT_BOOL answer comes back through the slot.
  virtual HRESULT raw_Rewind(VARIANT_BOOL* result) = 0;
  virtual HRESULT raw_MoveNext(VARIANT_BOOL* more) = 0;
  // Writes the current sprite with one reference for the caller.
  virtual HRESULT raw_GetCurrent(Sprite** sprite) = 0;
  virtual HRESULT raw_RemoveCurrent() = 0;
  // The sprite goes in as a raw pointer.
  virtual HRESULT raw_Add(Sprite* sprite) = 0;
  // Added after the game's own operations: MoveNext and GetCurrent in one
  // call; null once the walk is past the last sprite.
  virtual HRESULT raw_Next(Sprite** sprite) = 0;

  VARIANT_BOOL Rewind();
  VARIANT_BOOL MoveNext();
  // Each call returns a new owning EnginePtr.
  EnginePtr<Sprite> GetCurrent();
  void RemoveCurrent();
  void Add(Sprite* sprite);
  // An empty EnginePtr when the slot comes back null.
  EnginePtr<Sprite> Next();

 protected:
  ~SpriteList() = default;
};

struct SpriteEngine : IDispatch {
  static constexpr IID kIid = ParseGuid("{F61B4F7C-9715-4023-B4CF-DDD90830252F}");
  virtual HRESULT raw_SetStartupSettingA(int value) = 0;
  virtual HRESULT raw_SetStartupSettingC(int value) = 0;
  virtual HRESULT raw_EndFrame() = 0;
  // The frame operation with a result: a VARIANT_BOOL through the slot, where EndFrame has none.
  virtual HRESULT raw_BeginFrame(VARIANT_BOOL* result) = 0;
  virtual HRESULT raw_TriggerBlastEffect(int strength) = 0;
  virtual HRESULT raw_PauseScene() = 0;
  virtual HRESULT raw_ResumeScene() = 0;
  virtual HRESULT raw_ClearScene() = 0;
  // Wide text from an EngineString, valid only during the call.
  virtual HRESULT raw_Log(const OLECHAR* line) = 0;
  virtual HRESULT raw_IsClosed(VARIANT_BOOL* closed) = 0;
  virtual HRESULT raw_IsQuitRequested(VARIANT_BOOL* quit) = 0;
  virtual HRESULT raw_HasKeyEvent(VARIANT_BOOL* has) = 0;
  virtual HRESULT raw_GetEventKey(int* code) = 0;
  // A key code goes in, and its state comes out through the slot.
  virtual HRESULT raw_IsKeyDown(int code, VARIANT_BOOL* down) = 0;
  virtual HRESULT raw_SetStartupFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT raw_SetTitle(const OLECHAR* title) = 0;
  virtual HRESULT raw_SetResourceFile(const OLECHAR* file) = 0;
  virtual HRESULT raw_GetScreenWidth(int* width) = 0;
  virtual HRESULT raw_GetScreenHeight(int* height) = 0;
  virtual HRESULT raw_SetStartupSettingB(int value) = 0;
  // Writes the registry with one reference, which the binding's EnginePtr takes over.
  virtual HRESULT raw_GetListenerRegistry(ListenerRegistry** registry) = 0;
  virtual HRESULT raw_GetTimeMs(int* ms) = 0;
  virtual HRESULT raw_GetSceneTint(Tint** tint) = 0;
  // Two texts, a layer and a position, then the slot for the new sprite.
  virtual HRESULT raw_CreateNamedSprite(const OLECHAR* name, const OLECHAR* image, int layer, int x, int y,
                                        Sprite** sprite) = 0;
  // The shorter form, with only the image and the layer.
  virtual HRESULT raw_CreateSprite(const OLECHAR* image, int layer, Sprite** sprite) = 0;
  virtual HRESULT raw_CreateParticleEmitter(const OLECHAR* effect, const OLECHAR* image, int layer,
                                            ParticleEmitter** emitter) = 0;
  // Four parameters and no slot, so PlaySound returns nothing.
  virtual HRESULT raw_PlaySound(const OLECHAR* sound, int channel, int a, int b) = 0;
  virtual HRESULT raw_CreateSpriteList(SpriteList** list) = 0;
  virtual HRESULT raw_CreateRandom(RandomGenerator** random) = 0;
  virtual HRESULT raw_EnableCollision(int kindA, int kindB) = 0;
  // layer goes in and a float offset comes out. The setter below takes both.
  virtual HRESULT raw_GetLayerOffsetY(int layer, float* offset) = 0;
  virtual HRESULT raw_SetLayerOffsetY(int layer, float offset) = 0;
  virtual HRESULT raw_SetChannelVolume(int channel, int volume) = 0;
  virtual HRESULT raw_SetChannelPan(int channel, int pan) = 0;

  void SetStartupSettingA(int value);
  void SetStartupSettingC(int value);
  void EndFrame();
  VARIANT_BOOL BeginFrame();
  void TriggerBlastEffect(int strength);
  void PauseScene();
  void ResumeScene();
  void ClearScene();
  // Each EngineString parameter here is made from narrow text at the call and dropped when the
  // binding returns.
  void Log(EngineString line);
  VARIANT_BOOL IsClosed();
  VARIANT_BOOL IsQuitRequested();
  VARIANT_BOOL HasKeyEvent();
  int GetEventKey();
  VARIANT_BOOL IsKeyDown(int code);
  void SetStartupFlag(VARIANT_BOOL flag);
  void SetTitle(EngineString title);
  void SetResourceFile(EngineString file);
  int GetScreenWidth();
  int GetScreenHeight();
  void SetStartupSettingB(int value);
  // Each owning pointer from here on holds one reference taken over from the engine.
  EnginePtr<ListenerRegistry> GetListenerRegistry();
  int GetTimeMs();
  EnginePtr<Tint> GetSceneTint();
  EnginePtr<Sprite> CreateNamedSprite(EngineString name, EngineString image, int layer, int x, int y);
  EnginePtr<Sprite> CreateSprite(EngineString image, int layer);
  EnginePtr<ParticleEmitter> CreateParticleEmitter(EngineString effect, EngineString image, int layer);
  void PlaySound(EngineString sound, int channel, int a, int b);
  EnginePtr<SpriteList> CreateSpriteList();
  EnginePtr<RandomGenerator> CreateRandom();
  void EnableCollision(int kindA, int kindB);
  float GetLayerOffsetY(int layer);
  void SetLayerOffsetY(int layer, float offset);
  void SetChannelVolume(int channel, int volume);
  void SetChannelPan(int channel, int pan);

 protected:
  ~SpriteEngine() = default;
};

// ---- the listener interfaces the game implements -------------------------

struct FrameListener : IUnknown {
  // The engine calls this and the game implements it. A game object's QueryInterface matches this
  // kIid.
  static constexpr IID kIid = ParseGuid("{5E9B1763-5EC2-4A5C-9DF2-A4F763FD6A90}");
  // result is written through the pointer. RunListenerBody in game_object.h sets it to 0 before
  // the body runs.
  virtual HRESULT OnFrame(FrameEvent* event, int* result) = 0;

 protected:
  ~FrameListener() = default;
};

struct EmitterListener : IUnknown {
  static constexpr IID kIid = ParseGuid("{21CD2B05-0885-45AC-901F-9D52D2979B51}");
  // Called with the emitter concerned, and has no result slot.
  virtual HRESULT OnEmitterFinished(ParticleEmitter* emitter) = 0;

 protected:
  ~EmitterListener() = default;
};

struct CollisionListener : IUnknown {
  static constexpr IID kIid = ParseGuid("{131F8B37-ABD7-4101-BFA6-67D7C89857E4}");
  // Called with two sprites, own first and other second, and returns only a status.
  virtual HRESULT OnHit(Sprite* own, Sprite* other) = 0;

 protected:
  ~CollisionListener() = default;
};

struct SpriteFrameListener : IUnknown {
  static constexpr IID kIid = ParseGuid("{2C020C73-6DD5-4FB1-9FFF-6C4B66E9622C}");
  // Called with the sprite and the elapsed milliseconds as a plain int.
  virtual HRESULT OnSpriteFrame(Sprite* sprite, int elapsedMs) = 0;

 protected:
  ~SpriteFrameListener() = default;
};

// The engine library's exports. AcquireEngine fills *engine with one
// reference; EngineShutdownStatus is 1 when the last engine's shutdown could
// not do what its settings asked (write the screenshot), else 0.
using AcquireEngineFn = HRESULT (*)(SpriteEngine** engine);
// Declared extern "C", so the name carries no C++ mangling. The alias above has the same shape,
// for a call through a pointer.
extern "C" HRESULT AcquireEngine(SpriteEngine** engine);
using EngineShutdownStatusFn = int (*)();
// Takes no arguments and returns a plain int rather than a status.
extern "C" int EngineShutdownStatus();

// The engine every call goes through; set once by the entry point.
extern SpriteEngine* g_engine;
