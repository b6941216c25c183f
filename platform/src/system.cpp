// COM start and stop, interlocked counts, library loading and the system's
// texts of statuses.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/com.h"

namespace {

thread_local int t_comInitCount = 0;

// "dir\name.dll" -> "dir/libname.so"; other names are kept as they are.
std::string SharedObjectPath(const char* name) {
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file.size() > 4 && strcasecmp(file.c_str() + file.size() - 4, ".dll") == 0)
    file = "lib" + file.substr(0, file.size() - 4) + ".so";
  return dir + file;
}

// The directory of the running program, with a trailing slash; empty when unknown.
std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  std::string path(buffer, static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct SystemText {
  HRESULT status;
  const char* text;
};
constexpr SystemText kSystemTexts[] = {
    {E_FAIL, "Unspecified error\r\n"},
    {E_NOINTERFACE, "No such interface supported\r\n"},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation.\r\n"},
    {E_POINTER, "Invalid pointer\r\n"},
    {E_INVALIDARG, "The parameter is incorrect.\r\n"},
    {E_NOTIMPL, "Not implemented\r\n"},
    {E_UNEXPECTED, "Catastrophic failure\r\n"},
};

}  // namespace

extern "C" {

// Only counted: nothing here needs an apartment.
HRESULT CoInitialize(void*) { return t_comInitCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (t_comInitCount > 0) --t_comInitCount;
}

LONG InterlockedIncrement(volatile LONG* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(volatile LONG* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }

HMODULE GetModuleHandleA(const char* name) {
  if (name == nullptr) return dlopen(nullptr, RTLD_LAZY);
  void* module = dlopen(SharedObjectPath(name).c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (module == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // A module handle carries no reference of its own; the module stays loaded
  // through whoever loaded it.
  dlclose(module);
  return module;
}

HMODULE LoadLibraryA(const char* name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string path = SharedObjectPath(name);
  void* module = nullptr;
  // A bare name is looked for in the program's own directory first, as the
  // system does for DLLs; then the usual library search.
  if (path.find('/') == std::string::npos) {
    std::string own = ExecutableDirectory();
    if (!own.empty()) module = dlopen((own + path).c_str(), RTLD_NOW | RTLD_GLOBAL);
  }
  if (module == nullptr) module = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (module == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  void* symbol = module != nullptr && name != nullptr ? dlsym(module, name) : nullptr;
  if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
  return symbol;
}

DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, char* buffer, DWORD size, void*) {
  const char* text = nullptr;
  if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) != 0)
    for (const SystemText& entry : kSystemTexts)
      if (static_cast<DWORD>(entry.status) == messageId) text = entry.text;
  if (text == nullptr) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  size_t length = std::strlen(text);
  if ((flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
    if (buffer == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    std::memcpy(copy, text, length + 1);
    *reinterpret_cast<char**>(buffer) = copy;
  } else {
    if (buffer == nullptr || size <= length) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(buffer, text, length + 1);
  }
  return static_cast<DWORD>(length);
}

void* LocalFree(void* memory) {
  std::free(memory);
  return nullptr;
}

}  // extern "C"
