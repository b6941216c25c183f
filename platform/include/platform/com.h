// Our own small stand-ins for the Windows and COM pieces the game and the
// engine talk through: statuses, GUIDs, IUnknown, length-prefixed 16-bit
// strings, thread-local error information, _com_error, message boxes and
// library loading. They live in one shared library (libbvplatform.so) so the
// game and the engine library see the same thread-local error information.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#define PLATFORM_API __attribute__((visibility("default")))

// ---- basic types and statuses -------------------------------------------

using HRESULT = int32_t;
using ULONG = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using VARIANT_BOOL = int16_t;
using HMODULE = void*;
using HWND = void*;
using HINSTANCE = void*;
using FARPROC = void*;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }
// A Win32 error code as a status (0x8007xxxx).
constexpr HRESULT HresultFromWin32(DWORD error) {
  return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFFu) | 0x80070000u);
}

// ---- GUIDs ----------------------------------------------------------------

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using IID = GUID;
using REFIID = const IID&;

constexpr bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
constexpr bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

namespace platform_detail {
constexpr uint32_t HexDigit(char c) {
  return (c >= '0' && c <= '9')   ? static_cast<uint32_t>(c - '0')
         : (c >= 'a' && c <= 'f') ? static_cast<uint32_t>(c - 'a' + 10)
         : (c >= 'A' && c <= 'F') ? static_cast<uint32_t>(c - 'A' + 10)
                                  : throw "bad hex digit";
}
constexpr uint32_t Hex(const char* s, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v * 16 + HexDigit(s[i]);
  return v;
}
}  // namespace platform_detail

// "{F61B4F7C-9715-4023-B4CF-DDD90830252F}" as a GUID, at compile time.
constexpr GUID ParseGuid(const char* s) {
  using platform_detail::Hex;
  GUID g{Hex(s + 1, 8), static_cast<uint16_t>(Hex(s + 10, 4)), static_cast<uint16_t>(Hex(s + 15, 4)), {}};
  g.Data4[0] = static_cast<uint8_t>(Hex(s + 20, 2));
  g.Data4[1] = static_cast<uint8_t>(Hex(s + 22, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<uint8_t>(Hex(s + 25 + 2 * i, 2));
  return g;
}

// ---- the root interfaces --------------------------------------------------

struct IUnknown {
  static constexpr IID kIid = ParseGuid("{00000000-0000-0000-C000-000000000046}");
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

// The four dispatch slots every engine interface carries; the game never
// calls them and the engine answers E_NOTIMPL.
struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, DWORD locale, void** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, UINT count, DWORD locale, LONG* ids) = 0;
  virtual HRESULT Invoke(LONG id, REFIID iid, DWORD locale, uint16_t flags, void* params, void* result,
                         void* exception, UINT* argError) = 0;

 protected:
  ~IDispatch() = default;
};

struct IErrorInfo : IUnknown {
  static constexpr IID kIid = ParseGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* file) = 0;
  virtual HRESULT GetHelpContext(DWORD* context) = 0;

 protected:
  ~IErrorInfo() = default;
};

struct ISupportErrorInfo : IUnknown {
  static constexpr IID kIid = ParseGuid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

// ---- functions of the shared platform library -----------------------------

extern "C" {
// Length-prefixed 16-bit strings.
PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
PLATFORM_API void SysFreeString(BSTR text);
PLATFORM_API UINT SysStringLen(BSTR text);

// Text conversion (code page 0 and 65001 both read UTF-8).
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int bytes, OLECHAR* out,
                                     int outChars);
PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD error);
// The last-error codes this layer sets.
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// Thread-local error information.
PLATFORM_API HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);
PLATFORM_API HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Makes an error information object (one reference for the caller).
PLATFORM_API HRESULT CreateErrorInfoFor(REFIID iid, const OLECHAR* description, const OLECHAR* source,
                                        IErrorInfo** info);

// COM start and stop.
PLATFORM_API HRESULT CoInitialize(void* reserved);
PLATFORM_API void CoUninitialize();

// Interlocked counts.
PLATFORM_API LONG InterlockedIncrement(volatile LONG* value);
PLATFORM_API LONG InterlockedDecrement(volatile LONG* value);

// Library loading: "name.dll" stands for "libname.so".
PLATFORM_API HMODULE GetModuleHandleA(const char* name);
PLATFORM_API HMODULE LoadLibraryA(const char* name);
PLATFORM_API FARPROC GetProcAddress(HMODULE module, const char* name);

// System texts of statuses. With FORMAT_MESSAGE_ALLOCATE_BUFFER, `buffer` is a
// char** that receives text to give back with LocalFree. Returns the length,
// 0 when the system has no text.
constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
PLATFORM_API DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId,
                                  char* buffer, DWORD size, void* arguments);
PLATFORM_API void* LocalFree(void* memory);

// Message boxes: always written to standard error; shown as a window when a
// display is there and no hook is set. The window belongs to a helper process
// (bvmessagebox, beside this library) that ends with the program; while it is
// up, a quit request (SIGTERM, the game window closed) takes it down and
// stays queued for the engine, so the program then ends normally.
constexpr UINT MB_OK = 0x00000000;
constexpr int IDOK = 1;
PLATFORM_API int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
}

// Where message boxes go instead of a window (the testing harness sets one).
using MessageBoxHook = std::function<void(const std::string& text, const std::string& caption)>;
PLATFORM_API void SetMessageBoxHook(MessageBoxHook hook);
// The program that shows the window (empty: bvmessagebox beside this library).
PLATFORM_API void SetMessageBoxProgram(const std::string& path);

// UTF-16 to UTF-8 and back, for our own code.
PLATFORM_API std::string NarrowFromWide(const OLECHAR* text);
PLATFORM_API std::u16string WideFromNarrow(const char* text);
// UTF-16 to the C library's wide characters (for printf's %ls).
PLATFORM_API std::wstring WcharFromWide(const OLECHAR* text);

// ---- _com_error -------------------------------------------------------------

// The error every failed engine call throws: the status and the error
// information of the failure (or none).
class PLATFORM_API _com_error {
 public:
  explicit _com_error(HRESULT status, IErrorInfo* info = nullptr, bool addRef = false) noexcept;
  _com_error(const _com_error& other) noexcept;
  _com_error& operator=(const _com_error& other) noexcept;
  virtual ~_com_error();

  HRESULT Error() const noexcept { return status_; }
  IErrorInfo* ErrorInfo() const noexcept;  // adds a reference; null when none
  // The system's text for the status (see FormatComErrorText for the fallbacks).
  std::string ErrorMessage() const;
  // Description and source of the error information; empty when none.
  std::u16string Description() const;
  std::u16string Source() const;
  bool HasErrorInfo() const noexcept { return info_ != nullptr; }

 private:
  HRESULT status_;
  IErrorInfo* info_;
};
