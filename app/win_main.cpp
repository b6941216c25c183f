/*
 * Starts the program under COM: it loads the engine library, runs the main routine, then reads the
 * engine's shutdown status. Failures thrown along the way become a message box and an exit status.
 * It also provides the printf-style helpers and the error texts the loader and the handlers use.
 */
#include "app/win_main.h"

#include <cstdarg>
#include <cstdio>

#include "app/run_game.h"

namespace {

// Both formatters share this size, so output is cut at 4095 characters plus the terminator.
constexpr size_t kFormatSize = 4096;

// A single static buffer, overwritten by every call to FormatToSharedBuffer, so its result must be
// used before the next call.
char g_sharedFormatBuffer[kFormatSize];

// A given text is used as it stands; without one the status alone is shown, %08x padding it to
// eight hex digits, so status 1 becomes "microcom_hresult 0x00000001".
std::string HresultText(HRESULT status, const char* text) {
  if (text != nullptr) return text;
  return FormatText("microcom_hresult 0x%08x", static_cast<unsigned>(status));
}

// The description the engine left with a failure, or empty.
std::string FailureDescription() {
  IErrorInfo* info = nullptr;
  // GetErrorInfo returns S_FALSE and no object when no error information is set; both cases give
  // an empty string.
  if (GetErrorInfo(0, &info) != S_OK || info == nullptr) return {};
  BSTR description = nullptr;
  std::string text;
  if (Succeeded(info->GetDescription(&description)) && description != nullptr) text = NarrowFromWide(description);
  // SysFreeString accepts null, so this runs even when GetDescription failed or gave no text.
  SysFreeString(description);
  info->Release();
  return text;
}

}  // namespace

namespace Tavrenix {

microcom_hresult::microcom_hresult(HRESULT status, const char* text)
    : microcom_error(HresultText(status, text).c_str()), status_(status) {}

}  // namespace Tavrenix

std::string FormatText(const char* format, ...) {
  char buffer[kFormatSize] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kFormatSize, format, args);
  va_end(args);
  buffer[kFormatSize - 1] = 0;
  return buffer;
}

const char* FormatToSharedBuffer(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_sharedFormatBuffer, kFormatSize, format, args);
  va_end(args);
  return g_sharedFormatBuffer;
}

EnginePtr<SpriteEngine> LoadEngine(const char* directory) {
  // A library already in the process is reused first; only otherwise is it loaded, from
  // `directory` when given.
  HMODULE module = GetModuleHandleA("tavrenix.dll");
  if (module == nullptr)
    module = LoadLibraryA(directory != nullptr ? FormatToSharedBuffer("%s\\tavrenix.dll", directory) : "tavrenix.dll");
  if (module == nullptr) throw Tavrenix::microcom_error("Could not find tavrenix.dll");

  auto acquire = reinterpret_cast<AcquireEngineFn>(GetProcAddress(module, "AcquireEngine"));
  if (acquire == nullptr) throw Tavrenix::microcom_error("Could not retrive AcquireEngine!tavrenix.dll");

  EnginePtr<SpriteEngine> engine;
  HRESULT status = acquire(&engine.GetInterfacePtr());
  if (Failed(status)) {
    // The status alone tells a player nothing: the engine's reason follows it.
    const std::string reason = FailureDescription();
    // With no engine description the message is the plain status text built by HresultText.
    if (reason.empty()) throw Tavrenix::microcom_hresult(status, nullptr);
    throw Tavrenix::microcom_hresult(
        status, FormatText("microcom_hresult 0x%08x: %s", static_cast<unsigned>(status), reason.c_str()).c_str());
  }
  return EnginePtr<SpriteEngine>(engine);
}

std::string FormatComErrorText(const _com_error& error) {
  std::string message = error.ErrorMessage();
  std::wstring reason;
  std::wstring source;
  if (error.HasErrorInfo()) {
    reason = WcharFromWide(error.Description().c_str());
    source = WcharFromWide(error.Source().c_str());
  }
  // Without error information both texts are null, as the failure carries none.
  return FormatText("ComError: 0x%08x (%s)\nReason: %ls\nSource: %ls\n", static_cast<unsigned>(error.Error()),
                    message.c_str(), error.HasErrorInfo() ? reason.c_str() : nullptr,
                    error.HasErrorInfo() ? source.c_str() : nullptr);
}

int WinMain(HINSTANCE, HINSTANCE, char*, int) {
  CoInitialize(nullptr);
  int status = kExitNormal;
  try {
    EnginePtr<SpriteEngine> engine;
    engine = LoadEngine(nullptr);
    g_engine = engine.Get();
    RunGame();
    engine.Release();
    // The engine reports what its shutdown could not do on standard error.
    HMODULE module = GetModuleHandleA("tavrenix.dll");
    auto shutdownStatus =
        module != nullptr ? reinterpret_cast<EngineShutdownStatusFn>(GetProcAddress(module, "EngineShutdownStatus"))
                          : nullptr;
    // A nonzero result or missing export is told apart: only a present function returning nonzero
    // turns the exit status to 2.
    if (shutdownStatus != nullptr && shutdownStatus() != 0) status = kExitShutdownFailed;
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), "exception", MB_OK);
    status = kExitFatal;
  } catch (const _com_error& error) {
    MessageBoxA(nullptr, FormatComErrorText(error).c_str(), "com_error", MB_OK);
    status = kExitFatal;
  }
  // Reached on every path, normal or caught, so it balances the CoInitialize call at the start.
  CoUninitialize();
  return status;
}
