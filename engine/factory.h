// The rule of every factory: allocate one object, construct it, and hand its
// first reference over in an EnginePtr. Each Create<Class> is this one call.
#pragma once

#include <new>

#include "engine/engine_ptr.h"

// A failed allocation gives an empty pointer and runs no constructor; a
// constructor that throws has its memory freed by the new-expression and the
// exception goes on to the caller.
template <class T, class... Args>
EnginePtr<T> CreateObject(Args&&... args) {
  return EnginePtr<T>(new (std::nothrow) T(static_cast<Args&&>(args)...), false);
}
