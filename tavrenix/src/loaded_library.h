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

  // Sets `function` to the library's function of that name; false (the
  // reason kept) when it is not open or has none.
  template <typename F>
  bool Find(const char* name, F*& function) {
    function = nullptr;
    if (handle_ == nullptr) return false;
    function = reinterpret_cast<F*>(dlsym(handle_, name));
    if (function == nullptr) error_ = Reason(name_ + " has no " + name);
    return function != nullptr;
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
