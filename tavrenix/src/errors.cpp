/*
 * Backs the failure path declared in errors.h. Fail builds COM error information for the calling
 * thread, and the injection table lets the testing harness make named operations fail on purpose.
 * InjectFailure and ClearInjectedFailures edit the table and keep detail::g_failuresInjected in
 * step with whether it has entries, because CheckOperation looks at the table only while that flag
 * is set. InjectedFailure counts an entry down on each hit and removes it when its count runs out.
 */
#include "errors.h"

#include <map>

namespace tavrenix {

namespace {

// The source name attached to every error information object.
const std::u16string kSource = u"tavrenix";

struct Injected {
  HRESULT status;
  // A positive count of failures still to give; -1 is never counted down.
  int times;  // -1: until cleared
};

// A function-local static, built on first use; std::less<> lets lookups use a string_view without
// building a std::string.
std::map<std::string, Injected, std::less<>>& InjectedTable() {
  static std::map<std::string, Injected, std::less<>> table;
  return table;
}

}  // namespace

HRESULT Fail(REFIID iid, HRESULT status, std::string_view description) {
  // The description is copied into a std::string first because string_view need not be
  // null-terminated.
  const std::u16string wide = WideFromNarrow(std::string(description).c_str());
  IErrorInfo* info = nullptr;
  // If creating the error information fails, the status is still returned, just without a
  // description for the thread.
  if (Succeeded(CreateErrorInfoFor(iid, wide.c_str(), kSource.c_str(), &info)) && info != nullptr) {
    SetErrorInfo(0, info);
    // SetErrorInfo has taken the information for the thread, so this function's own reference is
    // given back.
    info->Release();
  }
  return status;
}

HRESULT FailOperation(REFIID iid, HRESULT status, const char* operation, std::string_view text) {
  // Produces "operation: text".
  return Fail(iid, status, std::string(operation) + ": " + std::string(text));
}

HRESULT FailNullArgument(REFIID iid, const char* operation, const char* argument) {
  return Fail(iid, E_POINTER, std::string(operation) + ": null pointer argument '" + argument + "'");
}

namespace detail {

// Kept in a plain global so the check in CheckOperation stays a single test.
bool g_failuresInjected = false;

HRESULT InjectedFailure(REFIID iid, const char* operation) {
  auto& table = InjectedTable();
  auto it = table.find(std::string_view(operation));
  if (it == table.end()) return S_OK;
  const HRESULT status = it->second.status;
  // For example, times 2 makes two calls fail: the first leaves 1, the second reaches 0 and erases
  // the entry; -1 skips this branch and fails until cleared.
  if (it->second.times > 0 && --it->second.times == 0) {
    table.erase(it);
    // The flag stays set while any other operation still has an entry.
    g_failuresInjected = !table.empty();
  }
  // The failing call still gets error information, describing it as injected.
  return Fail(iid, status, std::string("injected failure of ") + operation);
}

}  // namespace detail

void InjectFailure(const std::string& operation, HRESULT status, int times) {
  // A count of zero adds nothing and leaves any existing entry untouched.
  if (times == 0) return;
  // Replaces any earlier entry for the same operation; every negative count becomes -1.
  InjectedTable()[operation] = Injected{status, times < 0 ? -1 : times};
  detail::g_failuresInjected = true;
}

void ClearInjectedFailures() {
  InjectedTable().clear();
  detail::g_failuresInjected = false;
}

}  // namespace tavrenix
