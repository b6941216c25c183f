/*
 * Builds and frees the engine string's data block. The constructor converts narrow text to a wide
 * string in the active code page and turns every failure into _com_error. The block starts with
 * one reference and deletes itself when Release brings the count to zero.
 */
#include "engine/engine_string.h"

#include <new>

namespace {

// Packs the low 16 bits of the thread's last error into a failure status, so error 5 gives
// 0x80070005.
[[noreturn]] void RaiseLastError() { throw _com_error(static_cast<HRESULT>(0x80070000u | (GetLastError() & 0xFFFFu))); }

}  // namespace

// A throwing Data constructor makes the new-expression free the block again.
EngineString::EngineString(const char* text) : data_(new (std::nothrow) Data(text)) {
  if (data_ == nullptr) throw _com_error(E_OUTOFMEMORY);
}

void EngineString::Free() {
  if (data_ != nullptr) {
    data_->Release();
    data_ = nullptr;
  }
}

EngineString::Data::Data(const char* text) {
  if (text == nullptr) return;
  int chars = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (chars == 0) RaiseLastError();
  // The count includes the terminating zero, which the string adds itself.
  wide_ = SysAllocStringLen(nullptr, static_cast<UINT>(chars - 1));
  if (wide_ == nullptr) throw _com_error(E_OUTOFMEMORY);
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide_, chars) == 0) {
    Free();
    RaiseLastError();
  }
}

EngineString::Data::~Data() { Free(); }

LONG EngineString::Data::Release() {
  LONG left = InterlockedDecrement(&count_);
  if (left == 0) delete this;
  return left;
}

void EngineString::Data::Free() {
  SysFreeString(wide_);
  wide_ = nullptr;
  delete[] narrow_;
  narrow_ = nullptr;
}
