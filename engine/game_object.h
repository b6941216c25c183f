// The reference-counted frame of every game object: one to three listener
// interfaces, query-interface along the chain, interlocked counts, and the
// guard that keeps exceptions of listener bodies away from the engine.
#pragma once

#include "engine/tavrenix.h"

// The identity of a game object: the sub-object that answers for IUnknown.
// Every sub-object's QueryInterface ends in its FindInterface.
class UnknownIdentity : public IUnknown {
 public:
  virtual HRESULT FindInterface(REFIID iid, void** out) = 0;

 protected:
  ~UnknownIdentity() = default;

  // The root of the chain: IUnknown is the identity itself.
  HRESULT FindIdentity(REFIID iid, void** out) {
    if (iid == IUnknown::kIid) {
      auto* identity = static_cast<IUnknown*>(this);
      *out = identity;
      identity->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
};

// One link of the chain: answers for Itf, then asks the next link. The links'
// tests are not virtual, so the primary table stays QueryInterface, AddRef,
// Release, I1's operation, Destroy and the destructor.
template <class Itf, class Next>
class ListenerImpl : public Itf, public Next {
 public:
  HRESULT FindLink(REFIID iid, void** out) {
    if (iid == Itf::kIid) {
      auto* sub = static_cast<Itf*>(this);
      *out = sub;
      sub->AddRef();
      return S_OK;
    }
    return Next::FindLink(iid, out);
  }

 protected:
  ~ListenerImpl() = default;
};

namespace game_object_detail {

// The identity of one class of object: its FindInterface asks the object's
// chain from the first link.
template <class Object>
class Identity : public UnknownIdentity {
 public:
  HRESULT FindInterface(REFIID iid, void** out) override { return static_cast<Object*>(this)->FindLink(iid, out); }
  HRESULT FindLink(REFIID iid, void** out) { return FindIdentity(iid, out); }

 protected:
  ~Identity() = default;
};

template <class Object, class... Itfs>
struct Chain;
template <class Object>
struct Chain<Object> {
  using Type = Identity<Object>;
};
template <class Object, class First, class... Rest>
struct Chain<Object, First, Rest...> {
  using Type = ListenerImpl<First, typename Chain<Object, Rest...>::Type>;
};

}  // namespace game_object_detail

// A game object over one to three listener interfaces. Its parts in order: the
// I1 sub-object (primary), the further listener sub-objects, the identity, the
// count, then the class's fields. Made by a factory with count 1.
template <class... Itfs>
class GameObject : public game_object_detail::Chain<GameObject<Itfs...>, Itfs...>::Type {
  static_assert(sizeof...(Itfs) >= 1 && sizeof...(Itfs) <= 3, "one to three listener interfaces");

 public:
  GameObject() = default;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  HRESULT QueryInterface(REFIID iid, void** out) override { return Identity()->FindInterface(iid, out); }
  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&count_)); }
  ULONG Release() override {
    LONG left = InterlockedDecrement(&count_);
    if (left == 0) Destroy();
    return static_cast<ULONG>(left);
  }

  // Runs the destructor and frees the memory.
  virtual void Destroy() { delete this; }
  virtual ~GameObject() = default;

  UnknownIdentity* Identity() { return this; }

 private:
  volatile LONG count_ = 1;
};

// The families in use; the order of the interfaces fixes the primary table.
using FamilyA = GameObject<FrameListener>;
using FamilyB = GameObject<FrameListener, EmitterListener>;
using FamilyC = GameObject<FrameListener, CollisionListener>;
using FamilyD = GameObject<FrameListener, EmitterListener, CollisionListener>;
using FamilyE = GameObject<CollisionListener, FrameListener, EmitterListener>;
using FamilyF = GameObject<CollisionListener, SpriteFrameListener, EmitterListener>;
using FamilyG = GameObject<FrameListener, CollisionListener, EmitterListener>;

// How a game object hands itself to the engine: the sub-object's own address,
// no reference added (the engine's query adds the one it keeps).
template <class Sub>
IUnknown* AsListenerPointer(Sub* subObject) {
  return subObject;
}

// Every listener body runs through this: whatever it throws (an engine failure
// or anything else) ends the body there and becomes E_FAIL for the engine.
template <class Body>
HRESULT RunListenerBody(Body&& body) noexcept {
  try {
    body();
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

// OnFrame's form: its result is always 0.
template <class Body>
HRESULT RunListenerBody(int* result, Body&& body) noexcept {
  *result = 0;
  return RunListenerBody(static_cast<Body&&>(body));
}
