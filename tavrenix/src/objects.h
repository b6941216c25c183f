// The engine's small objects: tints, random sources, sprite lists, the
// listener registry and the frame event handed to frame listeners.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "com_object.h"

namespace tavrenix {

class Core;

// 32 random bits to a float in [0, 1): 24 bits, so the result never rounds up to 1.
inline float UnitFloat(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

class TintImpl final : public ComObject<TintImpl, Tint> {
 public:
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B10}");
  explicit TintImpl(int rgb) : rgb_(rgb) {}
  ~TintImpl() = default;

  HRESULT raw_SetColor(int rgb) override;
  int Rgb() const { return rgb_; }

 private:
  int rgb_;
};

// A colour that makes its Tint object only when the game asks for it.
class Colour {
 public:
  explicit Colour(int initial) : initial_(initial) {}
  int Rgb() const { return tint_ ? tint_->Rgb() : initial_; }
  HRESULT HandOut(Tint** out);

 private:
  int initial_;
  EnginePtr<TintImpl> tint_;
};

class RandomImpl final : public ComObject<RandomImpl, RandomGenerator> {
 public:
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B11}");
  explicit RandomImpl(uint32_t seed) : rng_(seed) {}
  ~RandomImpl() = default;

  HRESULT raw_NextFloat(float* value) override;

 private:
  std::mt19937 rng_;
};

class FrameEventImpl final : public ComObject<FrameEventImpl, FrameEvent> {
 public:
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B12}");
  explicit FrameEventImpl(int elapsedMs) : elapsedMs_(elapsedMs) {}
  ~FrameEventImpl() = default;

  HRESULT raw_GetElapsedMs(int* ms) override;

 private:
  int elapsedMs_;
};

class RegistryImpl final : public ComObject<RegistryImpl, ListenerRegistry> {
 public:
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B13}");
  explicit RegistryImpl(std::weak_ptr<Core> core) : core_(std::move(core)) {}
  ~RegistryImpl() = default;

  HRESULT raw_Add(IUnknown* listener, int* result) override;

 private:
  std::weak_ptr<Core> core_;
};

// Sprites in the order added, with one cursor. Removing the current sprite
// leaves a hole that the walk steps over and the next Rewind closes, so a walk
// that removes as it goes stays linear.
class SpriteListImpl final : public ComObject<SpriteListImpl, SpriteList> {
 public:
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B14}");
  SpriteListImpl() = default;
  ~SpriteListImpl() = default;

  HRESULT raw_Rewind(VARIANT_BOOL* result) override;
  HRESULT raw_MoveNext(VARIANT_BOOL* more) override;
  HRESULT raw_GetCurrent(Sprite** sprite) override;
  HRESULT raw_RemoveCurrent() override;
  HRESULT raw_Add(Sprite* sprite) override;
  HRESULT raw_Next(Sprite** sprite) override;

 private:
  // Moves the cursor to the next sprite in place; false past the last.
  bool Advance();

  static constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<EnginePtr<Sprite>> items_;
  size_t next_ = 0;        // index the next MoveNext looks at first
  size_t current_ = kNone;
  size_t holes_ = 0;
};

}  // namespace tavrenix
