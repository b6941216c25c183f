// _com_error: the status and error information of a failed engine call.
#include <cstdio>
#include <utility>

#include "platform/com.h"

namespace {

using BstrGetter = HRESULT (IErrorInfo::*)(BSTR*);

// Calls the chosen getter through the member pointer and copies exactly SysStringLen units, so
// embedded zero units survive. It then frees the returned string. It yields an empty string when
// there is no info, when the getter fails, or when it hands back null.
std::u16string ReadText(IErrorInfo* info, BstrGetter getter) {
  if (info == nullptr) return {};
  BSTR text = nullptr;
  if (Failed((info->*getter)(&text)) || text == nullptr) return {};
  std::u16string result(text, SysStringLen(text));
  SysFreeString(text);
  return result;
}

}  // namespace

// By default the error takes over the caller's reference to info; pass addRef to keep the caller's
// reference and take a new one.
_com_error::_com_error(HRESULT status, IErrorInfo* info, bool addRef) noexcept : status_(status), info_(info) {
  if (info_ != nullptr && addRef) info_->AddRef();
}

_com_error::_com_error(const _com_error& other) noexcept : status_(other.status_), info_(other.info_) {
  if (info_ != nullptr) info_->AddRef();
}

// The new info is AddRef'd before the old one is released, so assigning two errors that share one
// object never lets its count reach zero in between.
_com_error& _com_error::operator=(const _com_error& other) noexcept {
  if (this != &other) {
    if (other.info_ != nullptr) other.info_->AddRef();
    IErrorInfo* old = std::exchange(info_, other.info_);
    if (old != nullptr) old->Release();
    status_ = other.status_;
  }
  return *this;
}

_com_error::~_com_error() {
  if (info_ != nullptr) info_->Release();
}

// The caller owns the returned reference and must Release it.
IErrorInfo* _com_error::ErrorInfo() const noexcept {
  if (info_ != nullptr) info_->AddRef();
  return info_;
}

std::string _com_error::ErrorMessage() const {
  char* text = nullptr;
  DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(status_), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  if (length > 0) {
    std::string message(text, length);
    LocalFree(text);
    // The system's texts end in "\r\n"; the message is one line.
    if (!message.empty() && message.back() == '\n') {
      message.pop_back();
      if (!message.empty() && message.back() == '\r') message.pop_back();
    }
    return message;
  }
  char fallback[64];
  auto code = static_cast<uint32_t>(status_);
  // Without system text, statuses from 0x80040200 to 0x8004FFFF are numbered from that base, so
  // 0x80040205 gives "IDispatch error #5". Any other status prints in hex, so 0x80004005 gives
  // "Unknown error 0x80004005".
  if (code >= 0x80040200u && code <= 0x8004FFFFu)
    std::snprintf(fallback, sizeof fallback, "IDispatch error #%d", static_cast<int>(code - 0x80040200u));
  else
    std::snprintf(fallback, sizeof fallback, "Unknown error 0x%0lX", static_cast<unsigned long>(code));
  return fallback;
}

std::u16string _com_error::Description() const { return ReadText(info_, &IErrorInfo::GetDescription); }
std::u16string _com_error::Source() const { return ReadText(info_, &IErrorInfo::GetSource); }
