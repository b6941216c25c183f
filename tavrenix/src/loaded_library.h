// A library opened when it is first needed rather than with the engine, so
// that only the runs that use it pay for loading it and everything it pulls
// in (the mixer's decoders and synthesizers, the font renderer).
#pragma once

#include <dlfcn.h>

#include <string>

namespace tavrenix {

class LoadedLibrary {
 public:
  // Opens the library of that name; it stays loaded for the rest of the run
  // (its threads and callbacks may outlive any one user).
  explicit LoadedLibrary(const char* soname) : name_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error_ = Reason("cannot load " + name_);
  }

  bool IsOpen() const { return handle_ != nullptr; }
  // Why it did not open or lacked a function; empty when all went well.
  const std::string& Error() const { return error_; }

  // The library's function of that name as F; null (the reason kept) when
  // it is not open or has none.
  template <typename F>
  F* Find(const char* name) {
    if (handle_ == nullptr) return nullptr;
    auto* function = reinterpret_cast<F*>(dlsym(handle_, name));
    if (function == nullptr && error_.empty()) error_ = Reason(name_ + " has no " + name);
    return function;
  }

 private:
  static std::string Reason(const std::string& what) {
    const char* why = dlerror();
    return why != nullptr ? what + ": " + why : what;
  }

  std::string name_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace tavrenix

// A member of a table of a loaded library's functions, named and typed as the
// function its header declares: TAVRENIX_LOADED_FUNCTION(library, Mix_Volume).
#define TAVRENIX_LOADED_FUNCTION(library, function) \
  decltype(&::function) function = (library).Find<decltype(::function)>(#function)
