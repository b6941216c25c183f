// The one owning smart pointer of the program: engine objects and game
// objects alike. When set, it owns exactly one reference.
#pragma once

#include <utility>

template <class T>
class EnginePtr {
 public:
  // Takes over a reference the caller owns (adds none).
  EnginePtr(T* raw = nullptr) : ptr_(raw) {}  // NOLINT(google-explicit-constructor)
  EnginePtr(T* raw, bool addRef) : ptr_(raw) {
    if (addRef) AddRefIfNotNull(raw);
  }
  EnginePtr(const EnginePtr& other) : ptr_(AddRefIfNotNull(other.ptr_)) {}
  EnginePtr(EnginePtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ~EnginePtr() { ReleaseAndClear(); }

  // Both hold the other's object afterwards, each with its own reference.
  EnginePtr& operator=(const EnginePtr& other) {
    T* incoming = AddRefIfNotNull(other.ptr_);
    if (incoming != ptr_) {
      ReleaseAndClear();
      ptr_ = incoming;
    } else if (incoming != nullptr) {
      incoming->Release();  // same object: count unchanged
    }
    return *this;
  }
  EnginePtr& operator=(EnginePtr&& other) noexcept {
    if (this != &other) {
      T* incoming = std::exchange(other.ptr_, nullptr);
      if (incoming == ptr_) {
        if (incoming != nullptr) incoming->Release();
      } else {
        ReleaseAndClear();
        ptr_ = incoming;
      }
    }
    return *this;
  }

  T* Get() const { return ptr_; }
  T*& GetInterfacePtr() { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  // Stores p without adding a reference; releases the held one if p differs.
  void Reset(T* p = nullptr) {
    if (p != ptr_) {
      ReleaseAndClear();
      ptr_ = p;
    }
  }
  void Release() { Reset(nullptr); }

  static T* AddRefIfNotNull(T* p) {
    if (p != nullptr) p->AddRef();
    return p;
  }

  void ReleaseAndClear() {
    if (ptr_ != nullptr) {
      T* p = std::exchange(ptr_, nullptr);
      p->Release();
    }
  }

 private:
  T* ptr_;
};
