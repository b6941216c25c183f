// The reference-counted engine string: every text reaches the engine as one,
// made right at the call from a narrow text and dropped when the call ends.
#pragma once

#include "platform/com.h"

class EngineString {
 public:
  // Makes a new data block; raises _com_error on failure (see engine_string.cpp).
  EngineString(const char* text);  // NOLINT(google-explicit-constructor)
  EngineString(const EngineString&) = delete;
  EngineString& operator=(const EngineString&) = delete;
  ~EngineString() { Free(); }

  // The block's wide text, or null when there is none.
  operator const OLECHAR*() const { return data_ != nullptr ? data_->GetWide() : nullptr; }

  class Data {
   public:
    explicit Data(const char* text);
    ~Data();
    const OLECHAR* GetWide() const { return wide_; }
    // Drops one reference; frees the block at 0. Returns the new count.
    LONG Release();
    void Free();

   private:
    BSTR wide_ = nullptr;
    char* narrow_ = nullptr;  // never asked for by this program
    volatile LONG count_ = 1;
  };

  void Free();

 private:
  Data* data_ = nullptr;
};
