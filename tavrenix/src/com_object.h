// The reference-counted object every engine interface is built on: answers its
// interface, the interfaces that one extends, IDispatch and IUnknown, and
// ISupportErrorInfo (error information is kept for its own interfaces).
#pragma once

#include "engine/tavrenix.h"
#include "errors.h"

namespace tavrenix {

inline constexpr IID kIidDispatch = ParseGuid("{00020400-0000-0000-C000-000000000046}");

// Derived: the implementing class, which declares `static constexpr IID
// kImplIid`, a private id through which the engine recognises its own objects.
// Itf: the engine interface; Bases: engine interfaces Itf extends.
template <class Derived, class Itf, class... Bases>
class ComObject : public Itf, public ISupportErrorInfo {
 public:
  using Interface = Itf;

  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == Derived::kImplIid) {
      // The engine's own question: the object itself, no reference added.
      *out = static_cast<Derived*>(this);
      return S_OK;
    }
    if (IsOwn(iid) || iid == kIidDispatch || iid == IUnknown::kIid) {
      *out = static_cast<Itf*>(this);
    } else if (iid == ISupportErrorInfo::kIid) {
      *out = static_cast<ISupportErrorInfo*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  // One thread: the engine and the game share the main loop's thread.
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

  HRESULT GetTypeInfoCount(UINT*) override { return NotImplemented("GetTypeInfoCount"); }
  HRESULT GetTypeInfo(UINT, DWORD, void**) override { return NotImplemented("GetTypeInfo"); }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, DWORD, LONG*) override { return NotImplemented("GetIDsOfNames"); }
  HRESULT Invoke(LONG, REFIID, DWORD, uint16_t, void*, void*, void*, UINT*) override {
    return NotImplemented("Invoke");
  }

  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return IsOwn(iid) ? S_OK : S_FALSE; }

  // The engine's object behind an interface pointer, or null when the pointer
  // is not one of ours of this class.
  static Derived* From(IUnknown* object) {
    void* self = nullptr;
    if (object == nullptr || Failed(object->QueryInterface(Derived::kImplIid, &self))) return nullptr;
    return static_cast<Derived*>(self);
  }

 protected:
  ~ComObject() = default;

 private:
  static bool IsOwn(REFIID iid) { return iid == Itf::kIid || ((iid == Bases::kIid) || ...); }
  static HRESULT NotImplemented(const char* slot) {
    return Fail(Itf::kIid, E_NOTIMPL, std::string("IDispatch::") + slot + " is not implemented");
  }

  ULONG refs_ = 1;
};

// A new object with its first reference, owned by the returned pointer.
template <class T, class... Args>
EnginePtr<T> Make(Args&&... args) {
  return EnginePtr<T>(new T(std::forward<Args>(args)...));
}

// Hands a reference to the caller through an out pointer.
template <class Out, class T>
void HandOut(const EnginePtr<T>& object, Out** out) {
  object->AddRef();
  *out = object.Get();
}

// Takes `Itf` from an object the game passed in, with its own reference
// (null when the object does not answer it).
template <class Itf>
EnginePtr<Itf> QueryListener(IUnknown* object) {
  void* raw = nullptr;
  if (object == nullptr || Failed(object->QueryInterface(Itf::kIid, &raw)) || raw == nullptr) return {};
  return EnginePtr<Itf>(static_cast<Itf*>(raw));
}

}  // namespace tavrenix
