// How an engine operation fails: it leaves error information (description,
// source "tavrenix") for the calling thread and returns a negative status.
// Every raw operation starts with TVX_OPERATION, which names it and lets the
// testing harness make it fail on purpose.
#pragma once

#include <string>
#include <string_view>

#include "platform/com.h"

namespace tavrenix {

// Sets the thread's error information for a failure of an operation of the
// interface `iid` and returns `status`.
HRESULT Fail(REFIID iid, HRESULT status, std::string_view description);

// The failures of a named operation: "operation: text", and a null pointer
// argument. Kept out of line, so that the operations' usual path stays short.
[[gnu::cold]] HRESULT FailOperation(REFIID iid, HRESULT status, const char* operation, std::string_view text);
[[gnu::cold]] HRESULT FailNullArgument(REFIID iid, const char* operation, const char* argument);

// Failures the testing harness asked for, by operation name.
void InjectFailure(const std::string& operation, HRESULT status, int times);
void ClearInjectedFailures();

namespace detail {
extern bool g_failuresInjected;
HRESULT InjectedFailure(REFIID iid, const char* operation);
}  // namespace detail

// S_OK, or the injected failure of this operation. Costs one test of a flag
// while no failure is injected.
inline HRESULT CheckOperation(REFIID iid, const char* operation) {
  return detail::g_failuresInjected ? detail::InjectedFailure(iid, operation) : S_OK;
}

}  // namespace tavrenix

// Opens a raw operation of a class built on ComObject (which names the
// interface whose error information the failure carries).
#define TVX_OPERATION(name)                                                                     \
  static constexpr const char* kOperation_ = name;                                              \
  if (const HRESULT injected_ = ::tavrenix::CheckOperation(Interface::kIid, kOperation_);       \
      injected_ < 0)                                                                            \
  return injected_

// Fails the operation with E_POINTER when a required pointer argument is null.
#define TVX_REQUIRE(pointer) \
  if ((pointer) == nullptr) return ::tavrenix::FailNullArgument(Interface::kIid, kOperation_, #pointer)

// Fails the operation with `status` and a description following its name.
#define TVX_FAIL(status, text) ::tavrenix::FailOperation(Interface::kIid, (status), kOperation_, (text))

// The whole body of a getter: checks, then writes `value` into `out`.
#define TVX_GETTER(name, out, value) \
  TVX_OPERATION(name);               \
  TVX_REQUIRE(out);                  \
  *(out) = (value);                  \
  return S_OK
