// Thread-local error information and the error information objects we make.
#include <atomic>
#include <new>
#include <string>
#include <utility>

#include "platform/com.h"

namespace {

// A reference-counted error object whose destructor is private, so only Release can delete it.
class ErrorInfo final : public IErrorInfo {
 public:
  // A null description or source is stored as an empty text, so the getters return an empty string
  // rather than null.
  ErrorInfo(REFIID iid, const OLECHAR* description, const OLECHAR* source)
      : guid_(iid),
        description_(description != nullptr ? description : u""),
        source_(source != nullptr ? source : u"") {}

  // Answers only IUnknown and IErrorInfo, with the same pointer for both, and adds a reference for
  // the caller.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IUnknown::kIid || iid == IErrorInfo::kIid) {
      *out = static_cast<IErrorInfo*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return count_.fetch_add(1) + 1; }
  // fetch_sub returns the count before the decrement, so left is the new count. After delete, only
  // the local left is used.
  ULONG Release() override {
    ULONG left = count_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetGUID(GUID* guid) override {
    if (guid == nullptr) return E_POINTER;
    *guid = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* source) override { return Copy(source_, source); }
  HRESULT GetDescription(BSTR* description) override { return Copy(description_, description); }
  HRESULT GetHelpFile(BSTR* file) override {
    if (file == nullptr) return E_POINTER;
    *file = nullptr;
    return S_OK;
  }
  HRESULT GetHelpContext(DWORD* context) override {
    if (context == nullptr) return E_POINTER;
    *context = 0;
    return S_OK;
  }

 private:
  ~ErrorInfo() = default;

  // Each call allocates a fresh string that the caller frees with SysFreeString. An empty text
  // still gives a non-null zero-length string unless allocation fails.
  static HRESULT Copy(const std::u16string& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  // The count starts at one, which is the reference CreateErrorInfoFor hands to its caller.
  std::atomic<ULONG> count_{1};
  GUID guid_;
  std::u16string description_;
  std::u16string source_;
};

// The calling thread's current error information (one reference held).
struct Slot {
  IErrorInfo* info = nullptr;
  // Releases the slot's reference when the thread ends.
  ~Slot() {
    if (info != nullptr) info->Release();
  }
};
thread_local Slot t_errorInfo;

}  // namespace

extern "C" {

// Hands the thread's error information over to the caller and clears it.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info) {
  // Ownership passes to the caller and the slot is emptied, so a second call returns S_FALSE with
  // null.
  if (reserved != 0 || info == nullptr) return E_INVALIDARG;
  *info = std::exchange(t_errorInfo.info, nullptr);
  return *info != nullptr ? S_OK : S_FALSE;
}

HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info) {
  if (reserved != 0) return E_INVALIDARG;
  // The AddRef comes before the old object's Release, so setting the object already in the slot
  // keeps it alive; null clears the slot.
  if (info != nullptr) info->AddRef();
  IErrorInfo* old = std::exchange(t_errorInfo.info, info);
  if (old != nullptr) old->Release();
  return S_OK;
}

// The caller gets the object's only reference. SetErrorInfo takes its own reference, so the caller
// still releases this one.
HRESULT CreateErrorInfoFor(REFIID iid, const OLECHAR* description, const OLECHAR* source, IErrorInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = new (std::nothrow) ErrorInfo(iid, description, source);
  return *info != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // extern "C"
